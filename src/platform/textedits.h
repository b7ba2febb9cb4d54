#pragma once
// TextEdits: the rich-edit control's edits of its text, and the glue that
// keeps the looks' lines in step with the document.
//
// It replaces the whole text, a selection or every match, gathers a colouring
// pass's same-length rewrites of one line into one edit, and follows the
// changes the document reports (typing, undo, redo, edit blocks that close)
// with the lines of the looks layer. The widget owns it and shares with it
// the state both read and write (EditState); what only the widget can do
// (show the selection, notify, repaint) goes through hooks.
#include <QString>
#include <QTextCursor>
#include <functional>

#include "platform/linelooks.h"
#include "platform/protection.h"
#include "platform/textstore.h"

class QTextDocument;

namespace platform {

// One level of a depth counter (EditState's ops, formatOp) for as long as it
// lives, or until end(): an early return cannot leave the counter raised.
class Depth
{
public:
    explicit Depth(int &counter) : m_counter(&counter) { ++counter; }
    ~Depth() { end(); }
    Depth(const Depth &) = delete;
    Depth &operator=(const Depth &) = delete;
    void end()
    {
        if (m_counter)
            --*m_counter;
        m_counter = nullptr;
    }

private:
    int *m_counter;
};

struct EditState
{
    long selStart = 0;               // logical selection (CR LF positions)
    long selEnd = 0;
    int batchDepth = 0;              // open batches, and their edit block
    QTextCursor batchCursor;
    int ops = 0;                     // > 0 while the control's own text operations run
    int formatOp = 0;                // > 0 while its own format operations run
    bool textChangePending = false;  // a Change notification is owed
    int stepDepth = 0;               // open undo steps,
    bool stepText = false;           // and whether text changed in them
    bool heldOwn = false;            // own edits the document has not reported yet
    bool singleLine = false;         // one-line field: no line breaks
};

class TextEdits
{
public:
    struct Hooks
    {
        std::function<bool()> deferred;       // the selection is kept, not shown
        std::function<void()> showSelection;  // shows the logical selection
        std::function<void()> notify;         // raises a pending Change
        std::function<void()> repaint;        // the looks changed
        std::function<void()> caretToStart;   // the visible caret to the text's start
        std::function<void()> release;        // a held text into the document
    };

    TextEdits(QTextDocument *doc, TextStore &store, LineLooks &looks, Protection &prot,
              EditState &state)
        : m_doc(doc), m_store(store), m_looks(looks), m_prot(prot), m_st(state)
    {
    }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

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
    void flushRewrites() const;

    // ---- the lines kept in step with the document (document positions) ----
    void rebuildLines();
    void applyTextChange(int pos, int removed, int added, int look, bool lookGiven);
    bool followChange(int pos, int removed, int added);
    bool linesInStep(int from, int to) const;
    void resyncLines(int pos);

private:
    QTextDocument *m_doc;
    TextStore &m_store;
    LineLooks &m_looks;
    Protection &m_prot;
    EditState &m_st;
    Hooks m_hooks;
};

} // namespace platform
