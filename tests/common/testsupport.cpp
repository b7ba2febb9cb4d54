#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <optional>

#include "editing/dialogbase.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "wizards/items/registeritems.h"

namespace testsupport {

namespace {
std::unique_ptr<QTemporaryDir> g_dir;
}

void StandInForMainWindow()
{
    if (!modFunctions::StartRefocusTimer.Installed())
        modFunctions::StartRefocusTimer.Install([] {});
}

void UseTemporarySettings()
{
    StandInForMainWindow();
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

QByteArray ReadFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString JoinBrokenLine(const QString &text)
{
    QString s = text;
    return s.replace(QLatin1String("\r\n\t"), QString()).remove(QLatin1String("\r\n"));
}

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool HasFocus(QWidget *form, const QString &name)
{
    QWidget *expected = form->findChild<QWidget *>(name);
    QWidget *focused = form->focusWidget();
    return focused && expected && (focused == expected || focused->parentWidget() == expected);
}

namespace {
template<class HoldType> void hold(std::optional<HoldType> &kept, bool on)
{
    if (on && !kept)
        kept.emplace();
    else if (!on)
        kept.reset();
}
std::optional<LoadItemModeHold> testLoadItemMode;
std::optional<WizardBusyHold> testWizardBusy;
} // namespace

void HoldLoadItemMode(bool on) { hold(testLoadItemMode, on); }
void HoldWizardBusy(bool on) { hold(testWizardBusy, on); }

namespace {
void resetGlobals(RichTextBox *doc)
{
    ActiveRichEditHwnd = doc;
    WizardTarget = doc;
    HoldLoadItemMode(false);
    CallingWizard.clear();
    HoldWizardBusy(false);
    GivesDestination = nullptr;
}
} // namespace

void ResetWizardDocument(RichTextBox *doc, const QString &text)
{
    ClearSettings();
    doc->setText(text);
    resetGlobals(doc);
}

void ResetWizardGlobals(RichTextBox *doc)
{
    ClearSettings();
    resetGlobals(doc);
}

void SelectText(RichTextBox *box, const QString &text)
{
    const long at = box->Find(text);
    box->SetSel(at, at + long(text.size()));
}

void ItemWizardTest::initTestCase()
{
    UseTemporarySettings();
    RegisterItemWizards();
    doc = new RichTextBox();
}

void ItemWizardTest::init() { ResetWizardDocument(doc, m_text); }

void ItemWizardTest::cleanup() { FlushDeletes(); }

void ItemWizardTest::cleanupTestCase()
{
    delete doc;
    doc = nullptr;
}

} // namespace testsupport
