#include "platform/editblocks.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace platform {

void EditBlocks::holdText(QString text)
{
    // A field's text, or one set inside a batch or an undo step, goes in now.
    if (m_st.singleLine || m_st.batchDepth > 0 || m_st.stepDepth > 0) {
        m_edits.setText(text);
        return;
    }
    Depth op(m_st.ops);
    m_store.forgetCopies();
    m_store.rewrite().line = -1;
    m_view->document()->setPlainText(QString());   // the document waits, empty
    m_store.hold(std::move(text));
    m_prot.forget();
    m_store.forgetPositions();
    m_st.selStart = m_st.selEnd = 0;
    m_view->setTextCursor(QTextCursor(m_view->document()));
    m_st.textChangePending = true;
    op.end();
    m_display.displayChanged();
    m_hooks.notify();
}

void EditBlocks::releaseText()
{
    if (!m_store.held())
        return;
    std::vector<std::pair<int, int>> protect;
    const QString text = m_store.takeHeld(protect);
    // The document receives what the control has shown all along: no change
    // of the text is reported, and the lines, with their looks, stay.
    // Nothing of it is recorded for undo (there was nothing to undo before).
    QTextDocument *doc = m_view->document();
    const bool undo = doc->isUndoRedoEnabled();
    if (undo)
        doc->setUndoRedoEnabled(false);
    {
        const Depth op(m_st.ops), format(m_st.formatOp);
        doc->setPlainText(text);
    }
    m_store.forgetPositions();
    m_store.forgetCopies();
    if (m_looks.lines().size() != size_t(doc->blockCount()))
        m_edits.rebuildLines();
    for (const auto &[a, b] : protect)
        m_hooks.protect(a, b);
    if (undo)
        doc->setUndoRedoEnabled(true);
    m_looks.setDirty();
    if (!m_hooks.deferred()) {
        const Depth op(m_st.ops);
        m_hooks.showSelection();
    }
    m_display.displayChanged();
}


void EditBlocks::beginStep()
{
    if (m_store.held())
        releaseText();   // a caller's edits go into the document
    m_store.forgetCopies();
    const bool outer = m_st.stepDepth++ == 0;
    updateRecording();
    if (!outer)
        return;
    m_st.stepText = false;
    m_looks.beginStep(m_view->document()->isUndoRedoEnabled() ? m_view->document()->availableUndoSteps() + 1 : 0);
    m_stepCursor = QTextCursor(m_view->document());
    m_stepCursor.beginEditBlock();
}

void EditBlocks::endStep()
{
    if (m_st.stepDepth == 0)
        return;
    --m_st.stepDepth;
    updateRecording();
    if (m_st.stepDepth > 0)
        return;
    m_looks.endStep(m_view->document()->availableUndoSteps());
    // The document reports everything the step changed now, merged into one
    // change.
    m_closingStep = true;
    m_stepCursor.endEditBlock();
    m_closingStep = false;
    m_stepCursor = QTextCursor();
    m_store.forgetCopies();
    m_st.stepText = false;
    m_store.forgetPositions();
    m_looks.setDirty();
    m_display.displayChanged();
    m_hooks.notify();
}

void EditBlocks::beginBatch()
{
    const bool outer = m_st.batchDepth++ == 0;
    updateRecording();
    if (!outer)
        return;
    m_store.forgetCopies();
    // Take over the visible selection as the logical one.
    if (!m_hooks.selectionHidden() && !m_store.held()) {
        const QTextCursor c = m_view->textCursor();
        m_st.selStart = m_store.FromDocPos(c.selectionStart());
        m_st.selEnd = m_store.FromDocPos(c.selectionEnd());
    }
    // Turning undo off empties its stacks: inside an undo step the batch's
    // changes join the step instead.
    m_undoWasEnabled = m_view->document()->isUndoRedoEnabled() && m_st.stepDepth == 0;
    if (m_undoWasEnabled)
        m_view->document()->setUndoRedoEnabled(false);
    m_st.batchCursor = QTextCursor(m_view->document());
    m_st.batchCursor.beginEditBlock();
}

void EditBlocks::endBatch()
{
    if (m_st.batchDepth == 0)
        return;
    if (m_st.batchDepth == 1 && !m_store.held())
        m_edits.flushRewrites();
    --m_st.batchDepth;
    updateRecording();
    if (m_st.batchDepth > 0)
        return;
    m_store.forgetCopies();
    // The coalesced change at the end of the block is ours, and so is any
    // move of the visible cursor it reports: the logical selection stays.
    {
        const Depth format(m_st.formatOp), op(m_st.ops);
        m_st.batchCursor.endEditBlock();
    }
    m_st.batchCursor = QTextCursor();
    // The pass is over: a text held for it goes into the document as the
    // pass left it (undo is still off).
    releaseText();
    if (m_undoWasEnabled)
        m_view->document()->setUndoRedoEnabled(true);
    m_store.forgetPositions();
    if (m_looks.dirty())
        m_hooks.relaidOut();   // the looks the batch gave are laid out once, when shown
    m_display.displayChanged();
    if (!m_hooks.selectionHidden())
        m_hooks.showSelection();
    m_hooks.notify();
}


void EditBlocks::flush()
{
    if (m_st.batchDepth != 1)
        return;
    endBatch();   // (a held text goes into the document)
    // What is done so far is shown now: a paint while the batch is open
    // again could not show the new looks.
    if (m_hooks.redraw())
        m_view->viewport()->repaint();
    beginBatch();
}

void EditBlocks::dropSteps()
{
    m_st.stepDepth = 0;
    m_stepCursor.endEditBlock();
}

} // namespace platform
