#pragma once
// EditBlocks: the rich-edit control's batches and undo steps.
//
// A batch is one edit block with undo off (inside an undo step undo stays on
// and the batch joins the step); an undo step is one edit block of the
// document whose looks undo with it. Both are counted; only the outermost
// acts, and the calls that open and close them say when that is, so that the
// widget shows the selection and raises Change then. A text held for a pass
// goes into the document when the outermost batch ends.
#include <QTextCursor>

#include "platform/controlhost.h"
#include "platform/linelooks.h"
#include "platform/textstore.h"

namespace platform {

class EditBlocks
{
public:
    EditBlocks(TextStore &store, LineLooks &looks, ControlHost &host)
        : m_store(store), m_looks(looks), m_host(host)
    {
    }

    // Each returns whether it opened or closed the outermost one; a stray end
    // does nothing.
    bool beginBatch();
    bool endBatch();
    int batchDepth() const { return m_batchDepth; }
    // continuing: the number of an outermost step that has closed (as
    // openStep() gave it while it was open). While that step is still the
    // document's last change, with nothing undone or added since, the new
    // step continues it: its work undoes with that step's. Otherwise, and
    // for 0, a step of its own.
    bool beginStep(int continuing = 0);
    bool endStep();
    // The number of the outermost step open now; 0 when none is open.
    int openStep() const { return m_stepDepth > 0 ? m_stepNumber : 0; }
    // Closes the open steps' edit block without the step's bookkeeping (the
    // control is going away).
    void dropSteps();
    bool inStep() const { return m_stepDepth > 0; }
    bool closingStep() const { return m_closingStep; }

private:
    // Paints note their lines for undo outside batches and inside undo steps;
    // the store keeps copies inside batches.
    void updateRecording()
    {
        m_looks.setRecording(m_stepDepth > 0 || m_batchDepth == 0);
        m_store.setBlocks(m_batchDepth > 0, m_stepDepth > 0);
    }

    TextStore &m_store;
    LineLooks &m_looks;
    ControlHost &m_host;

    int m_batchDepth = 0;
    int m_stepDepth = 0;
    bool m_undoWasEnabled = true;
    QTextCursor m_stepCursor;           // the edit block of the open undo steps
    int m_stepNumber = 0;                // of the open or the last closed outermost step
    int m_closedUndo = -1;               // the document's undo and redo items when it closed
    int m_closedRedo = -1;
    bool m_closingStep = false;          // while the outermost step closes
};

} // namespace platform
