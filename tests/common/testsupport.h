#pragma once
// Shared set-up for the Qt Test programs: a private settings folder (never the
// user's), and a message-box answerer that records every box.
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/msgbox.h"

namespace testsupport {

// Points the settings store at a fresh temporary folder for this test program.
void UseTemporarySettings();
// Empties the temporary settings folder between test functions.
void ClearSettings();

// Records message boxes and answers them with the queued buttons (vbOK, or
// the box's first button, when the queue is empty).
class MsgBoxRecorder
{
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    void answer(int button) { m_answers << button; }
    QList<platform::MsgBoxCall> calls;
private:
    QList<int> m_answers;
};

} // namespace testsupport
