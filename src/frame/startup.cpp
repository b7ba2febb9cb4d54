#include "frame/startup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "engine/styles.h"
#include "frame/cregistry.h"
#include "platform/cregsettings.h"
#include "platform/vbtabcontrol.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmsplash.h"
#include "frame/frmtqxeditor.h"
#include "platform/accessibility.h"
#include "platform/globals.h"
#include "frame/instance.h"
#include "editing/modfunctions.h"
#include "platform/msgbox.h"
#include "platform/preload.h"
#include "platform/registry.h"
#include "platform/doevents.h"

namespace modVariables {

namespace {
// The hand-over's receiver, while this start is the one that listens.
QPointer<instance::HandOverServer> g_server;

const QString kFolderMark = QStringLiteral("/d:");
const QString kFolderRef = QStringLiteral("/d:/");

bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// Every "/d:/" in name replaced by the folder and one separator.
QString expandFolder(const QString &name, const QString &folder)
{
    QString out;
    qsizetype i = 0;
    for (;;) {
        const qsizetype at = name.indexOf(kFolderRef, i, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out += name.mid(i, at - i) + folder + QLatin1Char('/');
        i = at + kFolderRef.size();
        if (i < name.size() && isSeparator(name.at(i)))
            ++i;
    }
    return out + name.mid(i);
}

void yield() { platform::DoEvents(); }

// True when a window of the program shows, by Qt's own measure: one whose
// close may end the program (no splash window, menu or tool tip).
bool anyWindowOpen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose);
    });
}

void reportError(const cRegistryError &e)
{
    platform::MsgBox(QString::number(e.Number) + QStringLiteral(": ") + e.Description
                     + QStringLiteral("\r\n\r\n") + e.Source);
}
} // namespace

QString MakeAppVersion(int major, int minor, int revision)
{
    const QString v = QString::number(major) + QLatin1Char('.')
                      + QString::number(minor).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.')
                      + QString::number(revision).rightJustified(4, QLatin1Char('0'));
    return v.left(9).leftJustified(9, QLatin1Char(' '));
}

QStringList CommandLineNames(const QStringList &args, const QString &cwd)
{
    auto isFolderArgument = [](const QString &a) {
        return a.startsWith(kFolderMark, Qt::CaseInsensitive) && a.size() > kFolderMark.size()
               && isSeparator(a.back());
    };
    const QDir dir(cwd);
    QString folder;
    bool hasFolder = false;
    for (const QString &a : args) {
        if (isFolderArgument(a)) {
            folder = a.mid(kFolderMark.size());
            while (folder.size() > 1 && isSeparator(folder.back()))
                folder.chop(1);
            folder = QDir::cleanPath(dir.absoluteFilePath(folder));
            hasFolder = true;
            break;
        }
    }
    QStringList names;
    for (const QString &a : args) {
        if (isFolderArgument(a))
            continue;
        if (a.trimmed().isEmpty()) {
            names << a;
            continue;
        }
        const QString name = hasFolder ? expandFolder(a, folder) : a;
        names << QDir::cleanPath(dir.absoluteFilePath(name));
    }
    return names;
}

int ProcessCommandLine(const QStringList &names)
{
    int opened = 0;
    for (const QString &name : names) {
        if (OpenDataFile(name, true))
            ++opened;
        yield();
    }
    return opened;
}

bool ShowStartupTip()
{
    const QString flag = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                              QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
    bool number = false;
    if (flag.trimmed().toDouble(&number) != 1.0 || !number)
        return false;
    // The tip dialog belongs to the tools above this layer: opened by name.
    QPointer<QDialog> tip = modFunctions::CreateForm(QStringLiteral("frmTip"), nullptr);
    if (!tip)
        return false;
    // Shown above the main window, whose activation at the end of the opening
    // a window manager may carry out only after the tip has appeared.
    QTimer::singleShot(0, tip, [tip] {
        if (tip) {
            tip->raise();
            tip->activateWindow();
        }
    });
    tip->exec();
    if (tip)
        tip->deleteLater();
    return true;
}

bool EndWhenNoWindowIsOpen()
{
    if (!StartupDone || anyWindowOpen() || (g_server && g_server->HasWaiting()))
        return false;
    // No later start may hand its files to a program that shows nothing.
    if (g_server)
        g_server->Stop();
    QCoreApplication::quit();     // in the event loop; before it, Main returns
    return true;
}

int Main(QApplication &app)
{
    if (!StartUp(CommandLineNames(app.arguments().mid(1), QDir::currentPath())))
        return 0;
    // The program ends once the start-up is over and no window is open. Qt's
    // own rule sees only a last window closed while its loop runs, not one
    // closed during the start-up (in its waits for events or in a dialog's
    // loop): one check, now and at every last close, serves both.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] { EndWhenNoWindowIsOpen(); });
    if (EndWhenNoWindowIsOpen())
        return 0;
    return app.exec();
}

void DemandVynVersion()
{
    if (!platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"), QStringLiteral("VYN Version"))
             .isEmpty())
        return;
    QPointer<QDialog> options;
    {
        BusyGuard busy;
        options = modFunctions::CreateForm(QStringLiteral("frmOptions"), MainWindow.data());
        if (!options)
            return;
        options->show();
        options->repaint();
        if (auto *tabs = options->findChild<vbTabControl *>(QStringLiteral("vbTabControl1")))
            tabs->setSelectedTab(1);
    }
    // The message belongs to the dialog it speaks of; once it is closed the
    // dialog is the active window and its version list has the focus.
    platform::MsgBox(QStringLiteral("You MUST set your VYN version."), platform::vbOKOnly, QString(),
                     options.data());
    if (!options)
        return;
    options->raise();
    options->activateWindow();
    if (QWidget *combo = options->findChild<QWidget *>(QStringLiteral("Combo1")))
        combo->setFocus(Qt::OtherFocusReason);
}

bool StartUp(const QStringList &names)
{
    // Another instance running: hand it the file names and end. Without a
    // usable lock (read-only settings folder) only the socket can tell, so
    // it is tried once; no answer within 10 s: this start goes on in full.
    instance::LockState lock = instance::AcquireFirstInstanceLock();
    if (lock != instance::LockState::Acquired
        && instance::HandOverToFirstInstance(names, lock == instance::LockState::HeldByOther))
        return false;
    // The instance that held the lock ended while this start waited for it.
    if (instance::HoldsInstanceLock())
        lock = instance::LockState::Acquired;
    // The screen readers' bridge looks for its bus before any thread of
    // ours runs, and never waits for one to be launched.
    platform::StartAccessibility();
    // The font list, the splash window's Arial, the documents' face and the
    // image plug-ins load while the first windows are being built.
    platform::PreloadFontsAndImageReaders({QStringLiteral("Arial"), modTQXSyntaxHighlighter::DocumentFace},
                                          QStringLiteral(":/bitmaps/101.bmp"));
    platform::KeepToolkitSettingsInConfigDir();

    WindowsVersion = 0;
    AppVersion = MakeAppVersion(VersionMajor, VersionMinor, VersionRevision);
    FormatSettings.setCompany(QStringLiteral("VB and VBA Program Settings\\TQXEdit"));
    FormatSettings.setAppName(QStringLiteral("Editor Format"));
    MainWindowActive = false;
    modFunctions::RegisterForms();

    // The first instance listens; so does one whose settings folder allows no
    // lock, unless another instance already answers there.
    if (!g_server && lock != instance::LockState::HeldByOther) {
        g_server = new instance::HandOverServer(QCoreApplication::instance());
        QString why;
        if (!g_server->Listen(instance::HoldsInstanceLock(), &why))
            platform::MsgBox(QStringLiteral("Later starts of the editor cannot hand their files to this one: ")
                                 + why + QStringLiteral("."),
                             platform::vbExclamation);
    }

    frmSplash::Load();
    yield();

    try {
        BusyGuard busy;
        if (names.isEmpty())
            OpenDataFile(QString(), true);
        else
            ProcessCommandLine(names);
        // A command line that opened nothing still leaves one new document.
        frmMDITQXEditor *main = ExistingMainForm();
        if (!main || main->Documents().isEmpty())
            OpenDataFile(QString(), true);
        yield();
    } catch (const cRegistryError &e) {
        reportError(e);
    }
    yield();
    if (frmMDITQXEditor *main = ExistingMainForm())
        main->RestoreAndRaise();

    frmSplash::Unload();
    yield();
    yield();
    // The questions that end the start-up belong to the main window: when it
    // was closed as it appeared, none is asked and the program ends.
    if (frmMDITQXEditor *main = ExistingMainForm(); main && main->isVisible()) {
        ShowStartupTip();
        DemandVynVersion();
    }

    yield();
    yield();
    StartupDone = true;
    MainWindowActive = true;
    return true;
}

} // namespace modVariables

namespace modSubClassModule {

qint16 LoWord(qint32 value) { return qint16(quint16(quint32(value) & 0xFFFF)); }
qint16 HiWord(qint32 value) { return qint16(quint16(quint32(value) >> 16)); }
qint32 MakeDWord(qint16 high, qint16 low)
{
    return qint32((quint32(quint16(high)) << 16) | quint32(quint16(low)));
}

} // namespace modSubClassModule
