#include "testsupport.h"

#include <QDir>

#include "platform/registry.h"

namespace testsupport {

namespace {
std::unique_ptr<QTemporaryDir> g_dir;
}

void UseTemporarySettings()
{
    g_dir = std::make_unique<QTemporaryDir>();
    qputenv("TQXEDIT_CONFIG_DIR", g_dir->path().toLocal8Bit());
    platform::ResetRegistryStore();
}

void ClearSettings()
{
    if (!g_dir)
        UseTemporarySettings();
    platform::ResetRegistryStore();
    QDir(g_dir->path()).removeRecursively();
    QDir().mkpath(g_dir->path());
}

MsgBoxRecorder::MsgBoxRecorder()
{
    platform::SetMsgBoxAnswerer([this](const platform::MsgBoxCall &call) {
        calls << call;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        switch (call.buttons & 7) {
        case platform::vbYesNoCancel: case platform::vbYesNo: return int(platform::vbYes);
        case platform::vbRetryCancel: return int(platform::vbRetry);
        case platform::vbAbortRetryIgnore: return int(platform::vbAbort);
        default: return int(platform::vbOK);
        }
    });
}

MsgBoxRecorder::~MsgBoxRecorder() { platform::SetMsgBoxAnswerer({}); }

} // namespace testsupport
