#pragma once
// What Edit Line hands to the wizards it opens.
//
// - ItemLineLoader: the item-line loader (cuts a line into an item wizard's
//   fields and shows the wizard modally), installed by the composite wizards'
//   registration; the frame calls it without knowing the wizards.
// - EditLineRange: the document range that Edit Line selected for a wizard it
//   leaves open (package, bonus and group). It is kept as the document and a
//   text cursor over the range, so it moves with edits made elsewhere in the
//   document, and as the text that was loaded from it. Writing back replaces
//   exactly that range in that document, whichever document is active; it
//   refuses, with a message, when the document has closed, the range's text
//   is no longer the text that was loaded, or the document refuses the edit
//   (protected text).
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <functional>
#include "platform/hook.h"

class QDialog;
class QWidget;
class RichTextBox;

namespace modFunctions {

// (wizard, logical line, name control, second control or null). On return the
// line holds the text given to the name control.
inline Hook<void(QDialog *wizard, QString &line, QWidget *nameControl, QWidget *secondControl)>
    ItemLineLoader{"ItemLineLoader"};

class KeptRange
{
public:
    // Keeps length characters from start (CR LF positions) of the document.
    void Keep(RichTextBox *document, long start, long length);
    void Clear();

    // The document still exists and a range is kept.
    bool IsValid() const;
    RichTextBox *Document() const;
    // Where the range stands now (CR LF positions); -1 / 0 without a range.
    long Start() const;
    long Length() const;
    QString LoadedText() const { return m_loaded; }
    // The text the range now holds in its document.
    QString CurrentText() const;

    enum class Refusal { None, NoRange, DocumentClosed, TextChanged, Protected, Busy };
    // Why a write-back would be refused now.
    Refusal Check() const;
    // Gives the text just written its looks: (document, start of the text);
    // the text is selected when it is called.
    using Looks = std::function<void(RichTextBox *document, long start)>;
    // Replaces the range by text and selects the new text; looks, when given,
    // then give it its looks. A line break that ends the range stays, so
    // nothing after the entry changes: the text's own final line break
    // follows the range's. Text and looks are one undo step of the document. The range is then let go. On a refusal nothing changes, the
    // reason is shown in a message box and false is returned.
    bool Write(const QString &text, const Looks &looks = {});

private:
    QPointer<RichTextBox> m_document;
    QTextCursor m_cursor;          // anchor at the start, position at the end
    QString m_loaded;
    bool m_kept = false;
};

// The range of the wizard Edit Line left open.
inline KeptRange EditLineRange;

} // namespace modFunctions
