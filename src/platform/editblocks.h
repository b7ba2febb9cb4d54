#pragma once
// EditBlocks: the rich-edit control's batches and undo steps, and the text
// it holds for a colouring pass.
//
// A batch is one edit block with undo off (inside an undo step undo stays on
// and the batch joins the step); an undo step is one edit block of the
// document whose looks undo with it. Both are counted; only the outermost
// acts. A held text goes into the document when the outermost batch ends, or
// before anything else needs the document. The widget owns it; what only the
// widget can do (show the selection, notify, protect, count relayouts) goes
// through hooks.
#include <QString>
#include <QTextCursor>
#include <functional>

#include "platform/linelooks.h"
#include "platform/looksdisplay.h"
#include "platform/protection.h"
#include "platform/textedits.h"
#include "platform/textstore.h"

class QPlainTextEdit;

namespace platform {

class EditBlocks
{
public:
    struct Hooks
    {
        std::function<bool()> selectionHidden;   // the selection is hidden
        std::function<bool()> deferred;          // the selection is kept, not shown
        std::function<void()> showSelection;     // shows the logical selection
        std::function<void()> notify;            // raises a pending Change
        std::function<void(int, int)> protect;   // protects document range [a, b)
        std::function<void()> relaidOut;         // a layout pass is owed
        std::function<bool()> redraw;            // redraw is on
    };

    EditBlocks(QPlainTextEdit *view, TextStore &store, LineLooks &looks, Protection &prot,
               EditState &state, TextEdits &edits, LooksDisplay &display)
        : m_view(view), m_store(store), m_looks(looks), m_prot(prot), m_st(state),
          m_edits(edits), m_display(display)
    {
    }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    void beginBatch();
    void endBatch();                      // a stray end does nothing
    // Closes and reopens the outermost batch so that what was done so far shows.
    void flush();
    void beginStep();
    void endStep();                       // a stray end does nothing
    // Closes the open steps' edit block without the step's bookkeeping (the
    // control is going away).
    void dropSteps();
    bool closingStep() const { return m_closingStep; }

    void holdText(QString text);
    void releaseText();
    // Paints note their lines for undo outside batches and inside undo steps.
    void updateRecording()
    {
        m_looks.setRecording(m_st.stepDepth > 0 || m_st.batchDepth == 0);
        m_store.setInBatch(m_st.batchDepth > 0);
    }

private:
    QPlainTextEdit *m_view;
    TextStore &m_store;
    LineLooks &m_looks;
    Protection &m_prot;
    EditState &m_st;
    TextEdits &m_edits;
    LooksDisplay &m_display;
    Hooks m_hooks;

    bool m_undoWasEnabled = true;
    QTextCursor m_stepCursor;           // the edit block of the open undo steps
    bool m_closingStep = false;          // while the outermost step closes
};

} // namespace platform
