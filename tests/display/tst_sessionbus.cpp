// The editor started on an X display where no session bus is named launches
// none: the D-Bus library's autolaunch forked and ran dbus-launch for the
// screen readers' bridge, and the start waited for it. strace shows what the
// editor runs. This program runs only on an X server of its own (see
// tests/CMakeLists.txt): there a missing display or strace is a failure.
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include "platform/registry.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;

class tst_SessionBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The editor started below reads these settings: no first-start
        // question, no tip of the day.
        testsupport::UseTemporarySettings();
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"VYN Version"_s, u"1"_s);
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"Show Tips at Startup"_s, u"0"_s);
        platform::ResetRegistryStore();   // written to the file now
    }

    void noSessionBusIsLaunched()
    {
        const QString display = qEnvironmentVariable("DISPLAY");
        QVERIFY2(display.startsWith(u':')
                     && QFileInfo::exists(u"/tmp/.X11-unix/X"_s + display.mid(1).section(u'.', 0, 0)),
                 "needs a local X display ($DISPLAY)");
        const QString strace = QStandardPaths::findExecutable(u"strace"_s);
        QVERIFY2(!strace.isEmpty(), "needs strace (scripts/setup.sh installs it)");
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.tqx"_s), trace = dir.filePath(u"trace"_s);
        QVERIFY(testsupport::WriteFileBytes(file, "Version=2\r\n"));

        // No bus named: neither an address nor a bus socket in the runtime
        // folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        env.remove(u"XDG_RUNTIME_DIR"_s);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(strace, {u"-f"_s, u"-qq"_s, u"-e"_s, u"trace=execve"_s, u"-o"_s, trace,
                         QStringLiteral(TQX_BIN_DIR "/tqxedit"), u"a.tqx"_s});
        QVERIFY(p.waitForStarted());
        // The editor, not strace, is ended: strace leaves the process it
        // traces running when it is stopped itself. The trace's lines start
        // with the process id, the editor's first.
        auto stop = qScopeGuard([&] {
            if (const qint64 pid = testsupport::ReadFileBytes(trace).split(' ').value(0).toLongLong(); pid > 0)
                ::kill(pid_t(pid), SIGKILL);
            p.waitForFinished();
            p.kill();
            p.waitForFinished();
        });
        // Opened once the file is in its recent files (its start may write
        // settings through to a disk that is still writing a build).
        TRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles(), QStringList{file}, 30000);
        const QByteArray log = testsupport::ReadFileBytes(trace);
        QVERIFY(log.contains("tqxedit"));
        QVERIFY2(!log.contains("dbus-launch"), log.constData());
    }
};

// The test itself shows nothing: the editor is the only program on the display.
QTEST_GUILESS_MAIN(tst_SessionBus)
#include "tst_sessionbus.moc"
