#include "frame/startup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include "frame/cregistry.h"
#include "platform/cregsettings.h"
#include "platform/vbtabcontrol.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmsplash.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "frame/instance.h"
#include "editing/modfunctions.h"
#include "platform/utilityobject.h"
#include "platform/msgbox.h"
#include "platform/preload.h"
#include "platform/registry.h"

namespace modVariables {

namespace {
const QString kFolderMark = QStringLiteral("/d:");
const QString kFolderEnd = QStringLiteral("/ ");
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

void yield() { QCoreApplication::processEvents(); }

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

QString BuildCommandLine(const QStringList &args, const QString &cwd)
{
    QStringList parts;
    const QDir dir(cwd);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (i == 0 && a.startsWith(kFolderMark, Qt::CaseInsensitive)
            && a.size() > kFolderMark.size() && isSeparator(a.back())) {
            QString folder = a.mid(kFolderMark.size());
            while (!folder.isEmpty() && isSeparator(folder.back()) && folder.size() > 1)
                folder.chop(1);
            parts << kFolderMark + QDir::cleanPath(dir.absoluteFilePath(folder)) + QLatin1Char('/');
            continue;
        }
        QString name = a;
        if (!a.trimmed().isEmpty() && !a.startsWith(kFolderRef, Qt::CaseInsensitive))
            name = QDir::cleanPath(dir.absoluteFilePath(a));
        parts << QLatin1Char('"') + name + QLatin1Char('"');
    }
    return parts.join(QLatin1Char(' '));
}

QStringList ParseCommandLine(const QString &commandLine)
{
    QString cmd = UtilityObject::NormalizeCommandLine(commandLine);
    QString folder;
    const qsizetype p = cmd.indexOf(kFolderMark, 0, Qt::CaseInsensitive);
    const bool hasFolder = p >= 0;
    if (hasFolder) {
        const qsizetype q = cmd.indexOf(kFolderEnd, p + 1, Qt::CaseInsensitive);
        if (q < 0)
            return {};
        // The folder is what lies between "/d:" and "/ ", wherever they stand.
        folder = UtilityObject::NormalizeFolderPath(cmd.mid(p + kFolderMark.size(), q - p - kFolderMark.size()));
        while (folder.size() > 1 && isSeparator(folder.back()))
            folder.chop(1);
        // Names before the folder part are kept as well as those after it.
        const QString before = UtilityObject::NormalizeCommandLine(cmd.left(p));
        const QString after = UtilityObject::NormalizeCommandLine(cmd.mid(q + kFolderEnd.size()));
        cmd = before.isEmpty() ? after : after.isEmpty() ? before : before + QLatin1Char(' ') + after;
    }
    QStringList names = UtilityObject::SplitText(cmd, QStringLiteral("\" \""));
    for (QString &name : names) {
        if (hasFolder)
            name = expandFolder(name, folder);
        name = UtilityObject::NormalizeFolderPath(name);
    }
    return names;
}

int ProcessCommandLine(const QString &commandLine)
{
    int opened = 0;
    for (const QString &name : ParseCommandLine(commandLine)) {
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

int Main(QApplication &app)
{
    const QString cmd = BuildCommandLine(app.arguments().mid(1), QDir::currentPath());
    if (!StartUp(cmd))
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

bool StartUp(const QString &cmd)
{
    // Another instance running: hand it the command line and end. Without a
    // usable lock (read-only settings folder) only the socket can tell, so
    // it is tried once; no answer within 10 s: this start goes on in full.
    const instance::LockState lock = instance::AcquireFirstInstanceLock();
    if (lock != instance::LockState::Acquired
        && instance::HandOverToFirstInstance(cmd, lock == instance::LockState::HeldByOther))
        return false;
    // The font list, the splash window's Arial, the documents' Courier New
    // and the image plug-ins load while the first windows are being built.
    platform::PreloadFontsAndImageReaders({QStringLiteral("Arial"), QStringLiteral("Courier New")},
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
    static QPointer<instance::HandOverServer> server;
    if (!server && lock != instance::LockState::HeldByOther) {
        server = new instance::HandOverServer(QCoreApplication::instance());
        QString why;
        if (!server->Listen(instance::HoldsInstanceLock(), &why))
            platform::MsgBox(QStringLiteral("Later starts of the editor cannot hand their files to this one: ")
                                 + why + QStringLiteral("."),
                             platform::vbExclamation);
    }

    frmSplash::Load();
    yield();

    try {
        BusyGuard busy;
        if (cmd.trimmed().isEmpty())
            OpenDataFile(QString(), true);
        else
            ProcessCommandLine(cmd);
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
    ShowStartupTip();
    DemandVynVersion();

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
