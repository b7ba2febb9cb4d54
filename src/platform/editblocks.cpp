#include "platform/editblocks.h"

#include <QTextDocument>

namespace platform {

bool EditBlocks::beginStep(int continuing)
{
    m_host.needDocument();   // a caller's edits go into the document
    m_store.forgetCopies();
    const bool outer = m_stepDepth++ == 0;
    updateRecording();
    if (!outer)
        return false;
    m_store.clearStepWritten();
    QTextDocument *doc = m_store.document();
    const bool join = continuing != 0 && continuing == m_stepNumber && doc->isUndoRedoEnabled()
                      && doc->availableUndoSteps() > 0
                      && doc->availableUndoSteps() == m_closedUndo
                      && doc->availableRedoSteps() == m_closedRedo;
    if (!join)
        ++m_stepNumber;
    // Looks given before the step's first edit are kept for a new item; when
    // the step makes none they go to the item before, which is the continued
    // step's last.
    m_looks.beginStep(doc->isUndoRedoEnabled() ? doc->availableUndoSteps() + 1 : 0);
    m_stepCursor = QTextCursor(doc);
    if (join)
        m_stepCursor.joinPreviousEditBlock();
    else
        m_stepCursor.beginEditBlock();
    return true;
}

bool EditBlocks::endStep()
{
    if (m_stepDepth == 0)
        return false;
    --m_stepDepth;
    updateRecording();
    if (m_stepDepth > 0)
        return false;
    m_looks.endStep(m_store.document()->availableUndoSteps());
    // The document reports everything the step changed now, merged into one
    // change.
    m_closingStep = true;
    m_stepCursor.endEditBlock();
    m_closingStep = false;
    m_stepCursor = QTextCursor();
    QTextDocument *doc = m_store.document();
    m_closedUndo = doc->isUndoRedoEnabled() ? doc->availableUndoSteps() : -1;
    m_closedRedo = doc->isUndoRedoEnabled() ? doc->availableRedoSteps() : -1;
    m_store.forgetCopies();
    m_store.clearStepWritten();
    m_store.forgetPositions();
    m_looks.setDirty();
    return true;
}

bool EditBlocks::beginBatch()
{
    const bool outer = m_batchDepth++ == 0;
    updateRecording();
    if (!outer)
        return false;
    m_store.forgetCopies();
    // Turning undo off empties its stacks: inside an undo step the batch's
    // changes join the step instead.
    QTextDocument *doc = m_store.document();
    m_undoWasEnabled = doc->isUndoRedoEnabled() && m_stepDepth == 0;
    if (m_undoWasEnabled)
        doc->setUndoRedoEnabled(false);
    m_store.openBatchBlock();
    return true;
}

bool EditBlocks::endBatch()
{
    if (m_batchDepth == 0)
        return false;
    if (m_batchDepth == 1 && !m_store.held())
        m_store.flushRewrites();
    --m_batchDepth;
    updateRecording();
    if (m_batchDepth > 0)
        return false;
    m_store.forgetCopies();
    m_store.closeBatchBlock();
    // The pass is over: a text held for it goes into the document as the
    // pass left it (undo is still off).
    m_host.needDocument();
    if (m_undoWasEnabled)
        m_store.document()->setUndoRedoEnabled(true);
    m_store.forgetPositions();
    return true;
}

void EditBlocks::dropSteps()
{
    m_stepDepth = 0;
    m_stepCursor.endEditBlock();
}

} // namespace platform
