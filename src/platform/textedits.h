#pragma once
// TextEdits: the rich-edit control's edits of its text.
//
// It replaces the whole text, a selection or every match, holds a text for a
// colouring pass and puts it into the document, and queues a pass's
// same-length rewrites of one line as one edit (the store writes them). The
// store keeps the lines in step; what only the widget can do (keep and show
// the selection, raise Change) goes through the host.
#include <QString>

#include "platform/controlhost.h"
#include "platform/linelooks.h"
#include "platform/protection.h"
#include "platform/textstore.h"

namespace platform {

class TextEdits
{
public:
    TextEdits(TextStore &store, LineLooks &looks, Protection &prot, ControlHost &host)
        : m_store(store), m_looks(looks), m_prot(prot), m_host(host)
    {
    }

    // A one-line field takes no line breaks.
    void setSingleLine(bool single) { m_singleLine = single; }
    bool singleLine() const { return m_singleLine; }
    // Text as the control puts it in: line breaks as the document's, and
    // none in a one-line field.
    QString insertable(const QString &text) const;

    // ---- edits (CR LF positions) ----
    void setText(const QString &text);
    // Replaces [s, e) with text; without canUndo the change is not recorded.
    void replaceSel(long s, long e, const QString &text, bool canUndo);
    // Every match of what in [start, end) replaced with `with`, as one edit.
    long replaceAll(const QString &what, const QString &with, long start, long end,
                    bool matchCase, bool wholeWord);
    // The held text's own replacement of [s, e); false: the document must take it.
    bool heldReplace(long s, long e, const QString &text);
    // A batch's same-length rewrite, gathered with the others of its line.
    bool queueRewrite(long s, long e, const QString &text);

    // ---- a held text ----
    // Holds text for the pass that colours it next (a field's text, or one
    // set inside a batch or an undo step, goes into the document at once).
    void holdText(QString text);
    // Puts a held text into the document, with the protection given to it.
    void releaseText();

private:
    TextStore &m_store;
    LineLooks &m_looks;
    Protection &m_prot;
    ControlHost &m_host;
    bool m_singleLine = false;
};

} // namespace platform
