#pragma once
// Formats: the rich-edit control's character formats as its callers give and
// read them (CR LF positions).
//
// The look and protection of a range, in the document or in a held text; the
// look of the selection, read and set (on an empty selection it waits for the
// next text put there); the protection checks of user edits; the default, the
// whole-text and the reset format. Looks go to the looks layer, protection to
// the document's characters, only where it is given now or was given since
// the last reset. The widget owns it; the selection and the height of a
// one-line field are the widget's, reached through hooks.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>

#include "platform/editblocks.h"
#include "platform/linelooks.h"
#include "platform/looksdisplay.h"
#include "platform/protection.h"
#include "platform/textedits.h"
#include "platform/textstore.h"

class QPlainTextEdit;

namespace platform {

class Formats
{
public:
    struct Hooks
    {
        std::function<void(long &, long &)> selection;   // the selection, start and end
        std::function<void()> fitField;                  // a one-line field fits its new font
    };

    Formats(QPlainTextEdit *view, TextStore &store, LineLooks &looks, Protection &prot,
            EditState &state, TextEdits &edits, LooksDisplay &display, EditBlocks &blocks)
        : m_view(view), m_store(store), m_looks(looks), m_prot(prot), m_st(state),
          m_edits(edits), m_display(display), m_blocks(blocks)
    {
    }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // The font of a face and a size in twips, with fallbacks of its kind.
    static QFont makeFont(const QString &face, int twips);

    // ---- ranges ----
    // Gives [start, end) the look and sets or clears its protection.
    void setRangeLook(long start, long end, QRgb rgb, bool bold, bool italic, bool isProtected);
    // Sets or clears protection on document range [a, b).
    void protect(int a, int b, bool isProtected);
    QTextCharFormat formatAt(long pos) const;
    bool protectedAt(long pos) const;
    bool rangeProtected(long start, long end) const;
    // Whether a user edit that removes [start, end) and, when inserting, puts
    // text at start, may proceed.
    bool editAllowed(long start, long end, bool inserting) const;

    // ---- the selection ----
    // The look of its first character; on an empty selection, of the text
    // before the caret.
    QColor selColor() const;
    bool selBold() const;
    bool selItalic() const;
    // Each sets one property over the selection, the others stay.
    void setSelColor(const QColor &color);
    void setSelBold(bool bold);
    void setSelItalic(bool italic);

    // ---- the whole text ----
    // The view's font and the look of new text and of text outside every run.
    void setDefault(const QFont &font, const QColor &color, bool bold, bool italic);
    // The whole text to this look, runs dropped; protection stays.
    void setAll(const QFont &font, const QColor &color, bool bold, bool italic);
    // The same, and all protection cleared.
    void resetAll(const QFont &font, const QColor &color, bool bold, bool italic);

private:
    LineLooks::Look selLook() const;
    void mergeSel(const QTextCharFormat &f);
    // The cursor a format change goes through: inside a batch the batch's own
    // (a copy would detach and register a new cursor with the document on
    // every call), else own, made on the document.
    QTextCursor &cursor(QTextCursor &own);
    void fitField();

    QPlainTextEdit *m_view;
    TextStore &m_store;
    LineLooks &m_looks;
    Protection &m_prot;
    EditState &m_st;
    TextEdits &m_edits;
    LooksDisplay &m_display;
    EditBlocks &m_blocks;
    Hooks m_hooks;
};

} // namespace platform
