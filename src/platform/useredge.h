#pragma once
// UserEdge: the one way a person changes the rich-edit control's text.
//
// Keys (every binding the edit honours, as KeyEditFor tells them), the input
// method, paste by any route (Ctrl+V, Shift+Insert, the middle button), a
// drop and the removal at a drag's source, cut, Delete, the commands that
// write as the user does (the ")" typing "(" adds, a menu's text at the
// caret) and the accessible editable-text interface all come here.
//
// - The edge acts on the one selection the user sees: the edit's own cursor.
//   While a colouring pass runs, the pass keeps a selection of its own (the
//   token it reads); that one is the program's and no user command reads or
//   changes it.
// - Each change asks protection about exactly the range it then changes, and
//   changes exactly that range.
// - Everything is refused while the control is read-only or while its
//   document's own check runs (CheckRun): the text would change under the
//   check, outside every undo step and never coloured.
#include <QString>
#include <QStringView>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "platform/keyedit.h"
#include "platform/protection.h"
#include "platform/textedits.h"
#include "platform/textstore.h"

namespace platform {

// What the edge asks of the widget whose text it guards.
class UserView
{
public:
    // The selection on screen, which the edit's own handlers act on.
    virtual QTextCursor userCursor() const = 0;
    virtual bool userReadOnly() const = 0;
    // Puts a held text into the document and writes the rewrites that wait,
    // so that the edit's cursor stands in the text as it is.
    virtual void userNeedsDocument() = 0;

protected:
    ~UserView() = default;
};

class UserEdge
{
public:
    UserEdge(TextStore &store, Protection &prot, TextEdits &edits, UserView &view)
        : m_store(store), m_prot(prot), m_edits(edits), m_view(view)
    {
    }

    // ---- the state ----
    // The document's own check starts and ends on the control (nested ones
    // count; RichTextBox::CheckRun pairs them, also when the control goes
    // first).
    void beginCheck() { ++m_checks; }
    void endCheck() { m_checks = std::max(0, m_checks - 1); }
    bool checkRunning() const { return m_checks > 0; }
    // Whether the user may change the text at all now.
    bool writable() const { return !m_view.userReadOnly() && m_checks == 0; }
    // Before a user command reads the text: the document as it stands. Not
    // while the check runs, whose held text and rewrites are its own.
    void prepare();

    // ---- the one check ----
    // Whether the user may replace document range [a, b) by new text
    // (inserting) or remove it. text, when known, is what goes in.
    bool allows(int a, int b, bool inserting, QStringView text = {}) const;
    // The same for what a key does.
    bool allows(const KeyEdit &edit) const;

    // ---- the user's selection ----
    // Document positions, start <= end.
    std::pair<int, int> selection() const;
    // Its text, CR LF between lines.
    QString selectedText() const;

    // ---- changes (each false, changing nothing, when refused) ----
    // Document range [a, b) replaced by text, undoable; the caret after it.
    bool replace(int a, int b, const QString &text);
    bool replaceSelection(const QString &text);
    bool removeSelection();
    // The selection, or with none the character after the caret (a line
    // break is one), removed: Edit > Delete.
    bool removeSelectionOrNext();
    // The selection to the clipboard, then removed.
    bool cut();

private:
    TextStore &m_store;
    Protection &m_prot;
    TextEdits &m_edits;
    UserView &m_view;
    int m_checks = 0;
};

} // namespace platform
