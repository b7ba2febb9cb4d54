#include <QAbstractButton>
#include <QFileDialog>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/modfunctions.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmsplash.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "frame/instance.h"
#include "frame/startup.h"
#include "platform/registry.h"
#include "testsupport.h"

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace modVariables;

namespace {

// How long a wait for another editor process may take: its start, and its
// settings, which it writes through to the disk (right after a build that
// can take seconds).
constexpr int EditorMs = 30000;

// The editor as a separate process, headless, on the given settings folder.
// handOverLimitMs: the start's hand-over limit when not 0, else the tests' own.
// program: another program than the editor (this test as the editor, see main).
void startEditor(QProcess &p, const QString &dir, const QString &config, const QStringList &args,
                 bool tipOfTheDay = false, int handOverLimitMs = 0, const QString &program = {})
{
    // A VYN version is set in that store and, unless asked for, no tip shows,
    // so the start asks nothing.
    const QByteArray own = qgetenv("TQXEDIT_CONFIG_DIR");
    qputenv("TQXEDIT_CONFIG_DIR", config.toLocal8Bit());
    platform::ResetRegistryStore();
    if (platform::GetSetting("TQXEdit", "Options", "VYN Version").isEmpty())
        platform::SaveSetting("TQXEdit", "Options", "VYN Version", "0");
    // The tip of the day is a modal box that holds hand-overs until closed.
    platform::SaveSetting("TQXEdit", "Options", "Show Tips at Startup", tipOfTheDay ? "1" : "0");
    qputenv("TQXEDIT_CONFIG_DIR", own);
    platform::ResetRegistryStore();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TQXEDIT_CONFIG_DIR"), config);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (handOverLimitMs > 0)
        env.insert(QStringLiteral("TQX_HANDOVER_LIMIT_MS"), QString::number(handOverLimitMs));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    p.start(program.isEmpty() ? QStringLiteral(TQX_BIN_DIR "/tqxedit") : program, args);
}

// A folder holding a.tqx and c.tqx, and the path of a settings folder in it.
struct HandOverFolder
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.tqx"));
    const QString c = dir.filePath(QStringLiteral("c.tqx"));
    const QString config = dir.filePath(QStringLiteral("config"));

    bool writeFiles() const
    {
        return testsupport::WriteFileBytes(a, "Version=2\r\n") && testsupport::WriteFileBytes(c, "Version=2\r\n");
    }
};

// Closes of a lock file by other processes, watched from construction on: a
// start that tried the lock and found it held (one that gets it keeps the
// file open).
class LockTries
{
public:
    explicit LockTries(const QString &lockFile)
        : m_name(QFile::encodeName(QFileInfo(lockFile).fileName())),
          m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0
            && ::inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(lockFile).absolutePath()).constData(),
                                   IN_CLOSE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~LockTries()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockTries(const LockTries &) = delete;
    LockTries &operator=(const LockTries &) = delete;

    // Whether a try ends within ms.
    bool waitForOne(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        alignas(inotify_event) char buf[4096];
        while (m_fd >= 0 && !clock.hasExpired(ms)) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, int(std::max<qint64>(1, ms - clock.elapsed()))) <= 0)
                continue;
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buf + at);
                if (e->len > 0 && QByteArray(e->name) == m_name)
                    return true;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return false;
    }

private:
    QByteArray m_name;
    int m_fd;
};

// Sends an empty hand-over, which only raises the window, to the editor of
// the settings folder that TQXEDIT_CONFIG_DIR names, as a later start would:
// whether the answer is wanted (Accepted: queued; Done: carried out).
bool emptyHandOverAnswered(char wanted)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");      // as the editors start without it
    const QString name = instance::ServerName();
    if (!runtime.isNull())
        qputenv("XDG_RUNTIME_DIR", runtime);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(5000))
        return false;
    socket.write(instance::EncodeHandOver({}));
    socket.flush();
    QByteArray answer;
    return QTest::qWaitFor([&] { return (answer += socket.readAll()).contains(wanted); }, EditorMs);
}

// The first instance started on a.tqx and waited for until it is open: it
// shows a.tqx in its recent files then. The settings are left on its folder.
void startFirst(QProcess &first, const HandOverFolder &f, bool tipOfTheDay = false)
{
    startEditor(first, f.dir.path(), f.config, {QStringLiteral("a.tqx")}, tipOfTheDay);
    QVERIFY(first.waitForStarted());
    qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
    TRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles(), QStringList{f.a}, EditorMs);
    // The start goes on writing its settings for a moment (each write locks
    // the settings file against other processes). An empty hand-over is
    // answered Done once the start has ended, so that a test stopping this
    // instance does not stop it holding that lock; under the modal tip it is
    // only queued (Accepted).
    QVERIFY(emptyHandOverAnswered(tipOfTheDay ? instance::Accepted : instance::Done));
}
// The hand-over has returned: connects a probe of our own to the server it
// must not have talked to. Connections are accepted in the order they were
// made, so the first one the server sees is the probe's unless the
// hand-over connected before it.
bool firstConnectionIsTheProbe(QLocalServer &server)
{
    QLocalSocket probe;
    probe.connectToServer(server.fullServerName());
    if (!probe.waitForConnected(5000))
        return false;
    probe.write("probe");
    probe.flush();
    if (!server.waitForNewConnection(5000))
        return false;
    QLocalSocket *first = server.nextPendingConnection();
    if (!first)
        return false;
    QByteArray got;
    while (got.size() < 5 && first->waitForReadyRead(5000))
        got += first->readAll();
    return got == "probe";
}
} // namespace

// This program run as the editor (main, below, when TQX_CLOSE_AS_SHOWN is
// set): the editor's own Main, whose main window is closed the moment it
// appears, as a user or a window manager may close it; the close arrives at
// the first moment events run after the window shows. With
// TQX_HAND_OVER_AS_SHOWN, a later start's hand-over of that file arrives at
// the same moment. Every later showing of a main window is written to the
// output as "main window shown".
class CloseMainWindowAsShown : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *main = qobject_cast<frmMDITQXEditor *>(watched);
        if (!main || event->type() != QEvent::Show || !main->windowHandle())
            return false;
        if (m_done) {
            std::fputs("main window shown\n", stdout);
            std::fflush(stdout);
            return false;
        }
        m_done = true;
        if (const QString file = qEnvironmentVariable("TQX_HAND_OVER_AS_SHOWN"); !file.isEmpty()) {
            m_sender.connectToServer(instance::ServerName());
            m_sender.write(instance::EncodeHandOver({file}));
            m_sender.flush();
        }
        QCoreApplication::postEvent(main->windowHandle(), new QCloseEvent);
        return false;
    }

private:
    bool m_done = false;
    QLocalSocket m_sender;
};

int runAsEditorClosedAsShown(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TQXEdit"));
    CloseMainWindowAsShown closer;
    app.installEventFilter(&closer);
    return Main(app);
}

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }

    // The names a start's arguments give arrive whole, as the system gave
    // them: nothing splits or trims them.
    void commandLineNames_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("relative and absolute")
            << QStringList{"a.tqx", "/abs/b c.tqx"} << QStringList{"/work/a.tqx", "/abs/b c.tqx"};
        QTest::newRow("quote, blank, quote in a name")
            << QStringList{"a\" \"b.tqx", "/d/x\" \"y\" \"z.tqx"}
            << QStringList{"/work/a\" \"b.tqx", "/d/x\" \"y\" \"z.tqx"};
        QTest::newRow("quotes, blanks and backslashes are the name's")
            << QStringList{"\"q.tqx\"", " lead.tqx", "back\\slash.tqx"}
            << QStringList{"/work/\"q.tqx\"", "/work/ lead.tqx", "/work/back\\slash.tqx"};
        QTest::newRow("blank argument: a new document") << QStringList{"  "} << QStringList{"  "};
        QTest::newRow("folder") << QStringList{"/d:/data/vyn/", "/d:/a.tqx", "/d:/b c.tqx"}
                                << QStringList{"/data/vyn/a.tqx", "/data/vyn/b c.tqx"};
        QTest::newRow("folder, relative, capitals") << QStringList{"/D:vyn/", "/D:/a.tqx"}
                                                    << QStringList{"/work/vyn/a.tqx"};
        QTest::newRow("folder not first") << QStringList{"/x/first.tqx", "/d:/data/", "/d:/a.tqx"}
                                          << QStringList{"/x/first.tqx", "/data/a.tqx"};
        QTest::newRow("no folder given") << QStringList{"/d:/a.tqx"} << QStringList{"/d:/a.tqx"};
    }
    void commandLineNames()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, names);
        QCOMPARE(CommandLineNames(args, QStringLiteral("/work")), names);
    }

    void appVersion_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("text");
        QTest::newRow("program") << VersionMajor << VersionMinor << VersionRevision << QString(tqxversion::Full);
        QTest::newRow("short") << 1 << 5 << 2 << "1.05.0002";
        QTest::newRow("long, cut") << 10 << 60 << 53 << "10.60.005";
    }
    void appVersion()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, text);
        QCOMPARE(MakeAppVersion(major, minor, revision), text);
        QCOMPARE(MakeAppVersion(major, minor, revision).size(), 9);
    }

    void words_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<qint16>("hi");
        QTest::addColumn<qint16>("lo");
        QTest::newRow("0x0001FFFF") << qint32(0x0001FFFF) << qint16(1) << qint16(-1);
        QTest::newRow("0xFFFF0000") << qint32(0xFFFF0000) << qint16(-1) << qint16(0);
        QTest::newRow("0x80007FFF") << qint32(0x80007FFF) << qint16(-32768) << qint16(32767);
    }
    void words()
    {
        QFETCH(qint32, value);
        QFETCH(qint16, hi);
        QFETCH(qint16, lo);
        QCOMPARE(modSubClassModule::HiWord(value), hi);
        QCOMPARE(modSubClassModule::LoWord(value), lo);
        QCOMPARE(modSubClassModule::MakeDWord(hi, lo), value);
    }

    // Two starts belong to one editor exactly when their displays' keys match.
    void displayKeys_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("X, another display") << "xcb" << ":45" << ":46" << false;
        QTest::newRow("X, another screen") << "xcb" << ":45" << ":45.1" << true;
        QTest::newRow("X, unix host") << "xcb" << "unix:45.0" << ":45" << true;
        QTest::newRow("X, forwarded display") << "xcb" << "localhost:10.0" << ":10" << false;
        QTest::newRow("X, another host") << "xcb" << "a:0" << "b:0" << false;
        QTest::newRow("Wayland, default socket") << "wayland" << "" << "wayland-0" << true;
        QTest::newRow("Wayland, another socket") << "wayland" << "wayland-0" << "wayland-1" << false;
        QTest::newRow("headless") << "offscreen" << ":1" << ":2" << true;
    }
    void displayKeys()
    {
        QFETCH(QString, platform);
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(bool, same);
        QCOMPARE(instance::DisplayKeyOf(platform, one) == instance::DisplayKeyOf(platform, other), same);
        QVERIFY(instance::DisplayKeyOf(platform, one) != instance::DisplayKeyOf("minimal", one));
    }

    void handOverMessages()
    {
        const QStringList names{"/d/K\u00F6nig.tqx", "/d/a\" \"b.tqx", "  "};
        const QByteArray msg = instance::EncodeHandOver(names);
        QCOMPARE(msg.size(), 4 + 2 * (names.join(QChar(0)).size() + 1));
        QStringList back;
        QVERIFY(instance::DecodeHandOver(msg, back));
        QCOMPARE(back, names);
        QVERIFY(instance::DecodeHandOver(instance::EncodeHandOver({}), back));
        QCOMPARE(back, QStringList{});
        QVERIFY(instance::DecodeHandOver(instance::EncodeHandOver({QString()}), back));
        QCOMPARE(back, QStringList{QString()});
        QByteArray odd = msg;
        odd[0] = char(odd[0] + 1);
        odd += 'x';
        QVERIFY(!instance::DecodeHandOver(odd, back));
        QByteArray huge(4, '\0');
        qToLittleEndian<quint32>(instance::MaxHandOverBytes + 2, huge.data());
        QVERIFY(!instance::DecodeHandOver(huge + QByteArray(int(instance::MaxHandOverBytes + 2), 'a'), back));
        QVERIFY(!instance::DecodeHandOver(msg.left(msg.size() - 2), back));
        // A last name without its end is refused.
        QByteArray unended = msg.left(msg.size() - 2);
        qToLittleEndian<quint32>(quint32(unended.size() - 4), unended.data());
        QVERIFY(!instance::DecodeHandOver(unended, back));
    }

    void splash()
    {
        frmSplash::FreezeMs = 0;
        frmSplash *s = frmSplash::Load();
        QCOMPARE(s->lblVersion->text(), QStringLiteral("Beta %1, build %2")
                                            .arg(tqxversion::Short, QString(tqxversion::Full).right(4)));
        QVERIFY(s->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(s->isVisible());
        // The logo: bitmap 101, its background colour left out.
        const QImage logo = s->Picture1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage bitmap = QImage(QStringLiteral(":/bitmaps/101.bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(logo.size(), QSize(79, 101));
        int shown = 0;
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x) {
                if (bitmap.pixel(x, y) == qRgb(136, 192, 184)) {
                    QCOMPARE(qAlpha(logo.pixel(x, y)), 0);
                } else {
                    QCOMPARE(logo.pixel(x, y), bitmap.pixel(x, y));
                    ++shown;
                }
            }
        }
        QVERIFY(shown > 1000);
        QTest::mouseDClick(s->Picture1, Qt::LeftButton);
        QCOMPARE(s->lblProductName->text(), QStringLiteral("Dragon Enabled..."));
        QCOMPARE(platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Special"),
                                      QStringLiteral("frmAboutBox Easter Egg")),
                 QStringLiteral("Enabled"));
        QPointer<frmSplash> guard(s);
        frmSplash::Unload();
        TRY_VERIFY(guard.isNull());
    }

    // Two real processes: the second start hands its file to the first and ends.
    void secondStartHandsOver()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        QProcess first;
        startFirst(first, f);
        if (QTest::currentTestFailed())
            return;

        QProcess second;
        startEditor(second, f.dir.path(), f.config, {QStringLiteral("c.tqx")});
        QVERIFY(second.waitForFinished(EditorMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The second start ends once the first has queued c; the first opens it.
        TRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles(), (QStringList{f.c, f.a}), EditorMs);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        first.waitForFinished();
        testsupport::UseTemporarySettings();
    }

    // The main window closed as it appears, while the start-up still runs:
    // the program ends (a program left without a window keeps the hand-over
    // socket), and a later start opens its file in a window of its own
    // instead of handing it to an editor that shows nothing.
    void windowClosedAsItAppears()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        QProcess first, later;
        auto stop = qScopeGuard([&] {
            for (QProcess *p : {&first, &later}) {
                p->kill();
                p->waitForFinished();
            }
            testsupport::UseTemporarySettings();
        });
        qputenv("TQX_CLOSE_AS_SHOWN", "1");
        startEditor(first, f.dir.path(), f.config, {QStringLiteral("a.tqx")}, false, 0,
                    QCoreApplication::applicationFilePath());
        qunsetenv("TQX_CLOSE_AS_SHOWN");
        QVERIFY(first.waitForStarted());
        const bool ended = first.waitForFinished(EditorMs);

        startEditor(later, f.dir.path(), f.config, {QStringLiteral("c.tqx")});
        QVERIFY(later.waitForStarted());
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        TRY_VERIFY_WITH_TIMEOUT(testsupport::RecentFiles().contains(f.c), EditorMs);
        // The later start opened c itself and runs as the program.
        QCOMPARE(later.state(), QProcess::Running);
        QVERIFY2(ended, "the start whose window was closed is still running");
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
    }

    // A file handed over while the start-up runs, and the main window closed
    // as it appears: the file still opens, in a main window that shows, and
    // the program goes on.
    void handOverWaitsWhileTheWindowCloses()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        QProcess first;
        auto stop = qScopeGuard([&] {
            first.kill();
            first.waitForFinished();
            testsupport::UseTemporarySettings();
        });
        qputenv("TQX_CLOSE_AS_SHOWN", "1");
        qputenv("TQX_HAND_OVER_AS_SHOWN", f.c.toLocal8Bit());
        startEditor(first, f.dir.path(), f.config, {QStringLiteral("a.tqx")}, false, 0,
                    QCoreApplication::applicationFilePath());
        qunsetenv("TQX_CLOSE_AS_SHOWN");
        qunsetenv("TQX_HAND_OVER_AS_SHOWN");
        QVERIFY(first.waitForStarted());
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        TRY_VERIFY_WITH_TIMEOUT(testsupport::RecentFiles().contains(f.c), EditorMs);
        QByteArray out;
        TRY_VERIFY_WITH_TIMEOUT((out += first.readAllStandardOutput()).contains("main window shown"), EditorMs);
        // A program that ends once the file is open stops listening and
        // quits at the end of that hand-over, before its loop takes anything
        // else: a later hand-over carried out (Done) shows that it goes on.
        QVERIFY2(emptyHandOverAnswered(instance::Done), "the program ends once the file is open");
        QCOMPARE(first.state(), QProcess::Running);
    }

    // A file name holding quote, blank, quote opens that one file: given to
    // a first start, and handed over by a second one.
    void namesWithQuotesArriveWhole()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        const QString first = f.dir.filePath(QStringLiteral("a\" \"b.tqx"));
        const QString handed = f.dir.filePath(QStringLiteral("c\" \"d.tqx"));
        QVERIFY(testsupport::WriteFileBytes(first, "Version=2\r\n"));
        QVERIFY(testsupport::WriteFileBytes(handed, "Version=2\r\n"));
        QProcess one;
        auto stop = qScopeGuard([&] {
            one.kill();
            one.waitForFinished();
            testsupport::UseTemporarySettings();
        });
        startEditor(one, f.dir.path(), f.config, {QStringLiteral("a\" \"b.tqx")});
        QVERIFY(one.waitForStarted());
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        TRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles(), QStringList{first}, EditorMs);

        QProcess two;
        startEditor(two, f.dir.path(), f.config, {QStringLiteral("c\" \"d.tqx"), f.c});
        QVERIFY(two.waitForFinished(EditorMs));
        QCOMPARE(two.exitCode(), 0);
        TRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles(), (QStringList{f.c, handed, first}), EditorMs);
        QCOMPARE(one.state(), QProcess::Running);
    }

    // An instance that is killed leaves its lock file and socket behind, but
    // no lock: the next start is the first instance at once, without trying
    // to hand over. A start that tried would poll the dead socket for its
    // whole hand-over limit, here far longer than the wait for its file.
    void killedInstanceLeavesNoLock()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        QProcess first;
        startFirst(first, f);
        if (QTest::currentTestFailed())
            return;
        first.kill();
        QVERIFY(first.waitForFinished());

        QProcess second;
        startEditor(second, f.dir.path(), f.config, {QStringLiteral("c.tqx")}, false, 600000);
        auto stop = qScopeGuard([&] {
            second.kill();
            second.waitForFinished();
            testsupport::UseTemporarySettings();
        });
        QVERIFY(second.waitForStarted());
        TRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles(), (QStringList{f.c, f.a}), EditorMs);
        QCOMPARE(second.state(), QProcess::Running);
    }

    // The first instance sits in its modal tip of the day: the second start's
    // file is queued there, and the second start ends on that answer instead
    // of waiting out the hand-over limit.
    void handOverWhileAModalDialogIsOpen()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        QProcess first;
        auto stop = qScopeGuard([&] {
            first.kill();
            first.waitForFinished();
            testsupport::UseTemporarySettings();
        });
        startFirst(first, f, true);
        if (QTest::currentTestFailed())
            return;

        QProcess second;
        startEditor(second, f.dir.path(), f.config, {QStringLiteral("c.tqx")}, true);
        // It ends (a start without an answer within the limit goes on in
        // full and does not end by itself): it had the answer Accepted.
        QVERIFY(second.waitForFinished(EditorMs));
        QCOMPARE(second.exitCode(), 0);
        // Not opened yet: it waits in the first instance for the tip to close.
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        QCOMPARE(testsupport::RecentFiles(), QStringList{f.a});
        QCOMPARE(first.state(), QProcess::Running);
    }

    // A first instance that does not answer (stopped, say): this process
    // plays it, holding its lock and listening on its socket without ever
    // answering. The second start sends its command line and waits for the
    // answer with nothing opened; at the hand-over limit it hangs up and
    // opens its file itself as a full instance.
    void unansweredFirstInstance()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        auto restore = qScopeGuard([] { testsupport::UseTemporarySettings(); });
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        platform::ResetRegistryStore();
        QVERIFY(QDir().mkpath(f.config));
        QLockFile lock(instance::LockFilePath());
        QVERIFY(lock.tryLock(0));
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");      // as the second start runs without it
        const QString name = instance::ServerName();
        if (!runtime.isNull())
            qputenv("XDG_RUNTIME_DIR", runtime);
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(name);
        QVERIFY2(server.listen(name), qPrintable(server.errorString()));

        QProcess second;
        startEditor(second, f.dir.path(), f.config, {QStringLiteral("c.tqx")});
        auto stop = qScopeGuard([&] {
            // What the start said, when it did not do what it should.
            if (QTest::currentTestFailed())
                qWarning("second start (%s): %s", second.state() == QProcess::Running ? "running" : "ended",
                         second.readAllStandardError().constData());
            second.kill();
            second.waitForFinished();
        });
        QVERIFY(second.waitForStarted());
        QVERIFY(server.waitForNewConnection(EditorMs));
        QLocalSocket *sender = server.nextPendingConnection();
        QVERIFY(sender);
        QByteArray message;
        QStringList names;
        TRY_VERIFY_WITH_TIMEOUT((message += sender->readAll(), instance::DecodeHandOver(message, names)),
                                EditorMs);
        QCOMPARE(names, QStringList{f.c});
        // While it waits for the answer, it has opened nothing.
        QVERIFY(!testsupport::RecentFiles().contains(f.c));
        TRY_COMPARE_WITH_TIMEOUT(sender->state(), QLocalSocket::UnconnectedState, EditorMs);
        TRY_VERIFY_WITH_TIMEOUT(testsupport::RecentFiles().contains(f.c), EditorMs);
        QCOMPARE(second.state(), QProcess::Running);     // a full instance
    }

    // An instance that is ending (this process plays it) closes a hand-over
    // unanswered and stops listening: the start waits for its lock and, once
    // it is free, opens its file as the first instance, so that a later start
    // hands its file to it instead of running as another first instance.
    void endingInstanceRefusesHandOver()
    {
        const HandOverFolder f;
        QVERIFY(f.writeFiles());
        QProcess second, third;
        auto restore = qScopeGuard([&] {
            for (QProcess *p : {&second, &third}) {
                p->kill();
                p->waitForFinished();
            }
            testsupport::UseTemporarySettings();
        });
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        platform::ResetRegistryStore();
        QVERIFY(QDir().mkpath(f.config));
        QLockFile lock(instance::LockFilePath());
        QVERIFY(lock.tryLock(0));
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");      // as the starts run without it
        const QString name = instance::ServerName();
        if (!runtime.isNull())
            qputenv("XDG_RUNTIME_DIR", runtime);
        QLocalServer server;
        QLocalServer::removeServer(name);
        QVERIFY2(server.listen(name), qPrintable(server.errorString()));

        startEditor(second, f.dir.path(), f.config, {QStringLiteral("c.tqx")}, false, 10000);
        QVERIFY(second.waitForStarted());
        QVERIFY(server.waitForNewConnection(EditorMs));
        QLocalSocket *sender = server.nextPendingConnection();
        QVERIFY(sender);
        QByteArray message;
        QStringList names;
        TRY_VERIFY_WITH_TIMEOUT((message += sender->readAll(), instance::DecodeHandOver(message, names)),
                                EditorMs);
        // Refused, the start tries the lock, finds it held here and waits
        // for it: freed once that try is over, the lock is one it waited for.
        LockTries tries(instance::LockFilePath());
        server.close();
        sender->abort();
        QVERIFY2(tries.waitForOne(EditorMs), "the refused start does not try the lock");
        lock.unlock();
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        TRY_VERIFY_WITH_TIMEOUT(testsupport::RecentFiles().contains(f.c), EditorMs);
        QCOMPARE(second.state(), QProcess::Running);

        startEditor(third, f.dir.path(), f.config, {QStringLiteral("a.tqx")});
        QVERIFY2(third.waitForFinished(EditorMs), "a later start runs as another first instance");
        QCOMPARE(third.exitCode(), 0);
        qputenv("TQXEDIT_CONFIG_DIR", f.config.toLocal8Bit());
        TRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles(), (QStringList{f.a, f.c}), EditorMs);
        QCOMPARE(second.state(), QProcess::Running);
    }

    // A settings folder the user cannot write allows no lock: the socket
    // still makes the second start hand over instead of starting in full.
    void readOnlySettingsFolder()
    {
        const passwd *pw = ::getpwnam("nobody");
        if (::geteuid() != 0 || !pw)
            QSKIP("a folder that the user cannot write needs another user than root (nobody)");
        const HandOverFolder f;
        QCOMPARE(::chmod(QFile::encodeName(f.dir.path()), 0755), 0);
        // That user starts the program and reads the files from this folder:
        // every folder above it must let others pass.
        for (QDir up(f.dir.path()); up.cdUp();) {
            struct stat st{};
            if (::stat(QFile::encodeName(up.absolutePath()), &st) != 0 || !(st.st_mode & S_IXOTH))
                QSKIP(qPrintable(QStringLiteral("the temporary folder lies in %1, which other users "
                                                "cannot enter; set TMPDIR to a folder they can")
                                     .arg(up.absolutePath())));
            if (up.isRoot())
                break;
        }
        QVERIFY(f.writeFiles());
        // The build folder may lie where that user cannot go (a home folder
        // of mode 0700): the program is started from a copy beside the files.
        const QString program = f.dir.filePath(QStringLiteral("tqxedit"));
        QVERIFY(QFile::copy(QStringLiteral(TQX_BIN_DIR "/tqxedit"), program));
        QCOMPARE(::chmod(QFile::encodeName(program), 0755), 0);
        const QString &config = f.config;
        const QString runtime = f.dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime), 0700), 0);
        QCOMPARE(::chown(QFile::encodeName(runtime), pw->pw_uid, pw->pw_gid), 0);
        const uid_t uid = pw->pw_uid;
        const gid_t gid = pw->pw_gid;
        auto asNobody = [&](QProcess &p, const QString &file) {
            p.setChildProcessModifier([uid, gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                    ::_exit(99);
            });
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("TQXEDIT_CONFIG_DIR"), config);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            env.insert(QStringLiteral("HOME"), runtime);
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(f.dir.path());
            p.start(program, {file});
        };
        QProcess first;
        asNobody(first, f.a);
        QVERIFY(first.waitForStarted());
        auto stop = qScopeGuard([&] {
            first.kill();
            first.waitForFinished();
        });
        TRY_VERIFY_WITH_TIMEOUT(
            !QDir(runtime).entryList({QStringLiteral("tqxedit-*")}, QDir::System).isEmpty(), EditorMs);
        QProcess second;
        asNobody(second, f.c);
        QVERIFY(second.waitForFinished(EditorMs));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(QDir(config).entryList({QStringLiteral("tqxedit*.lock")}, QDir::Files).isEmpty());
    }

    // The socket lives in a folder only the user reaches; a second start
    // never talks to an endpoint another user owns, nor to one in a shared
    // folder, and starts in full instead.
    void endpointOnlyForThisUser_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("used");
        QTest::newRow("private runtime folder") << "private" << true;
        QTest::newRow("shared runtime folder") << "shared" << false;
        QTest::newRow("another user's runtime folder") << "other" << false;
    }
    void endpointOnlyForThisUser()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, used);
        testsupport::UseTemporarySettings();
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray enc = QFile::encodeName(folder);
        QCOMPARE(::chmod(enc, runtime == QLatin1String("shared") ? 01777 : 0700), 0);
        if (runtime == QLatin1String("other")) {
            const passwd *pw = ::getpwnam("nobody");
            if (::geteuid() != 0 || !pw)
                QSKIP("giving a folder to another user needs root and the user nobody");
            QCOMPARE(::chown(enc, pw->pw_uid, pw->pw_gid), 0);
        }
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", enc);
        auto restore = qScopeGuard([&] {
            if (saved.isNull())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", saved);
        });
        const QString name = instance::ServerName();
        QCOMPARE(QFileInfo(name).absolutePath(),
                 used ? folder : platform::ConfigDir() + QStringLiteral("/run"));
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(name).absolutePath()), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QCOMPARE(st.st_uid, ::geteuid());

        if (used)
            return;
        // Someone listens under our name in the folder we do not trust.
        QLocalServer squatter;
        QVERIFY(squatter.listen(folder + QLatin1Char('/') + QFileInfo(name).fileName()));
        QVERIFY(!instance::HandOverToFirstInstance({QStringLiteral("/secret/path.tqx")}, false));
        QVERIFY(firstConnectionIsTheProbe(squatter));
    }

    // A socket in the user's own folder that another user owns gets nothing.
    void endpointOwnedByAnotherUser()
    {
        const passwd *pw = ::getpwnam("nobody");
        if (::geteuid() != 0 || !pw)
            QSKIP("giving a socket to another user needs root and the user nobody");
        testsupport::UseTemporarySettings();
        QLocalServer squatter;
        QVERIFY(squatter.listen(instance::ServerName()));
        QVERIFY(instance::EndpointIsTrusted(instance::ServerName()));
        QCOMPARE(::lchown(QFile::encodeName(instance::ServerName()), pw->pw_uid, pw->pw_gid), 0);
        QVERIFY(!instance::EndpointIsTrusted(instance::ServerName()));
        QVERIFY(!instance::HandOverToFirstInstance({QStringLiteral("/secret/path.tqx")}));
        QVERIFY(firstConnectionIsTheProbe(squatter));
    }

    void tipAtStartup_data()
    {
        QTest::addColumn<QString>("stored");     // "<none>": nothing stored
        QTest::addColumn<bool>("shown");
        QTest::newRow("default") << "<none>" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "True" << false;
    }
    void tipAtStartup()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        testsupport::ClearSettings();
        if (stored != QLatin1String("<none>"))
            platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                  QStringLiteral("Show Tips at Startup"), stored);
        QStringList opened;
        const auto saved = modFunctions::FormFactories.value(QStringLiteral("frmTip"));
        modFunctions::FormFactories.insert(QStringLiteral("frmTip"), [&opened](QWidget *owner) -> QDialog * {
            opened << (owner ? QStringLiteral("owned") : QStringLiteral("no owner"));
            auto *dlg = new QDialog;
            // A modal show that ends at once.
            QTimer::singleShot(0, dlg, &QDialog::reject);
            return dlg;
        });
        QCOMPARE(ShowStartupTip(), shown);
        if (saved)
            modFunctions::FormFactories.insert(QStringLiteral("frmTip"), saved);
        else
            modFunctions::FormFactories.remove(QStringLiteral("frmTip"));
        QCOMPARE(opened, shown ? QStringList{"no owner"} : QStringList{});
        testsupport::ClearSettings();
    }

    // In this process: the start-up, then hand-overs that wait while Busy is held.
    void startUpAndQueuedHandOver()
    {
        testsupport::MsgBoxRecorder boxes;
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("binary.tqx"));
        const QString good = dir.filePath(QStringLiteral("good.tqx"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Version=2\0", 10));
        f.close();
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("Version=2\r\n");
        g.close();

        // The tip of the day shows at the end (no owner), here closed at once.
        QStringList modals;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&modals] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modals << modal->objectName() + (modal->parentWidget() ? " owned" : " no owner");
                modal->close();
            }
        });
        closer.start(20);
        // A command line that opens nothing still leaves one new document.
        platform::SaveSetting("TQXEdit", "Options", "VYN Version", "1");
        QVERIFY(StartUp({bad}));
        closer.stop();
        QCOMPARE(modals, QStringList{"frmTip no owner"});
        QCOMPARE(boxes.calls.size(), 1);
        frmMDITQXEditor *main = ExistingMainForm();
        QVERIFY(main);
        QCOMPARE(main->Documents().size(), 1);
        QVERIFY(main->Documents().constFirst()->Caption().startsWith(QLatin1String("TQX")));
        QVERIFY(StartupDone);
        QVERIFY(!Busy());
        QVERIFY(SplashWindow.isNull());
        QCOMPARE(AppVersion, QString(tqxversion::Full));

        QLocalSocket socket;
        socket.connectToServer(instance::ServerName());
        QVERIFY(socket.waitForConnected(1000));
        {
            BusyGuard busy;
            socket.write(instance::EncodeHandOver({good}));
            socket.flush();
            // Answered (queued) while Busy is held, and not opened yet.
            TRY_VERIFY(socket.bytesAvailable() > 0);
            QCOMPARE(socket.readAll(), QByteArray(1, instance::Accepted));
            QCoreApplication::processEvents();   // the queue's first try, refused while Busy
            QCOMPARE(main->Documents().size(), 1);
        }
        TRY_COMPARE(main->Documents().size(), 2);
        QCOMPARE(main->Documents().constLast()->FilePath(), good);
        TRY_VERIFY(socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState);

        // An empty command line only raises the window: nothing is added.
        QLocalSocket empty;
        empty.connectToServer(instance::ServerName());
        QVERIFY(empty.waitForConnected(1000));
        empty.write(instance::EncodeHandOver({}));
        empty.flush();
        TRY_VERIFY(empty.bytesAvailable() > 0);
        QCOMPARE(main->Documents().size(), 2);

        // An odd byte count is refused and opens nothing.
        QLocalSocket odd;
        odd.connectToServer(instance::ServerName());
        QVERIFY(odd.waitForConnected(1000));
        QByteArray msg = instance::EncodeHandOver({good});
        msg[0] = char(msg[0] + 1);
        odd.write(msg + "x");
        odd.flush();
        TRY_COMPARE(odd.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(main->Documents().size(), 2);

        // A sender that gave up before the message was read: nothing opens.
        QLocalSocket gaveUp;
        gaveUp.connectToServer(instance::ServerName());
        QVERIFY(gaveUp.waitForConnected(1000));
        gaveUp.write(instance::EncodeHandOver({good}));
        gaveUp.flush();
        gaveUp.abort();
        // A later sender is answered Done once its request is through; the
        // given-up one, read before it, would have been opened by then.
        QLocalSocket later;
        later.connectToServer(instance::ServerName());
        QVERIFY(later.waitForConnected(1000));
        later.write(instance::EncodeHandOver({}));
        later.flush();
        QByteArray answer;
        TRY_VERIFY((answer += later.readAll()).contains(instance::Done));
        QCOMPARE(main->Documents().size(), 2);

        // A deleted socket is put back within a second, so later starts
        // still find this one.
        QVERIFY(QFile::remove(instance::ServerName()));
        TRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(instance::ServerName()), 1500);
        QLocalSocket again;
        again.connectToServer(instance::ServerName());
        QVERIFY(again.waitForConnected(1000));
        again.write(instance::EncodeHandOver({}));
        again.flush();
        TRY_VERIFY(again.bytesAvailable() > 0);
        QCOMPARE(again.read(1), QByteArray(1, instance::Accepted));

        // The toolkit's own settings (the file dialog's) stay in the settings folder.
        delete new QFileDialog;
        QVERIFY(QFileInfo::exists(platform::ConfigDir() + QStringLiteral("/QtProject.conf")));
        delete main;
    }

    // A first start, with the real dialogs: the tip of the day, then the
    // version demand in front of the preferences, each waiting for the user
    // and holding the keyboard focus, so Return closes it; afterwards the
    // preferences' version list has the focus.
    void firstStartDialogsInOrder()
    {
        testsupport::ClearSettings();
        QStringList seen;
        int ticks = 0;
        QPointer<QWidget> handled;
        QTimer user;
        connect(&user, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (modal != handled) {
                handled = modal;
                ticks = 0;
                const auto *box = qobject_cast<QMessageBox *>(modal);
                seen << (box ? "box " + box->text() : modal->objectName());
            }
            QWidget *focus = QApplication::focusWidget();
            if (QApplication::activeWindow() == modal && focus && focus->window() == modal) {
                QTest::keyClick(focus, Qt::Key_Return);
                return;
            }
            // A dialog that never gets the keyboard is closed all the same,
            // so that the test ends; it is recorded as such.
            if (++ticks == 25) {
                seen.last() += " (without the keyboard)";
                modal->close();
            }
        });
        user.start(20);
        QVERIFY(StartUp({}));
        user.stop();
        QCOMPARE(seen, (QStringList{"frmTip", "box You MUST set your VYN version."}));
        QWidget *options = modFunctions::FindForm("frmOptions");
        QVERIFY(options && options->isVisible() && !options->isModal());
        TRY_COMPARE(QApplication::activeWindow(), options);
        QCOMPARE(QApplication::focusWidget(), options->findChild<QWidget *>("Combo1"));
        QCOMPARE(platform::GetSetting("TQXEdit", "Options", "Current Tip"), QString("1"));
        options->findChild<QAbstractButton *>("Cancelbttn")->click();
        TRY_VERIFY(!modFunctions::FindForm("frmOptions"));
        delete ExistingMainForm();
        testsupport::ClearSettings();
    }

    // Return held down from before the start (the key that started the
    // program, say) reaches each start-up dialog as repeats: a release and a
    // press of one instant. Neither the tip nor the version demand may take
    // them as an answer; each waits for a press of its own, and the
    // preferences stay open behind them.
    void heldKeyAnswersNoStartupDialog()
    {
        testsupport::ClearSettings();
        quint64 clock = 1000;
        const auto key = [](QEvent::Type type, quint64 time) {
            QWidget *modal = QApplication::activeModalWidget();
            QWidget *focus = QApplication::focusWidget();
            QWidget *target = focus && focus->window() == modal ? focus : modal;
            QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier,
                        type == QEvent::KeyPress ? QStringLiteral("\r") : QString());
            e.setTimestamp(time);
            QApplication::sendEvent(target, &e);
        };
        QStringList answered;
        QPointer<QWidget> shown;
        int ticks = 0;
        QTimer keyboard;
        connect(&keyboard, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            clock += 40;
            if (modal != shown) {
                shown = modal;
                ticks = 0;
            }
            if (++ticks < 10) {
                key(QEvent::KeyRelease, clock);    // still held: the window system repeats it
                key(QEvent::KeyPress, clock);
                return;
            }
            // Let go and pressed again while the dialog is there: its answer.
            const auto *box = qobject_cast<QMessageBox *>(modal);
            answered << (box ? "box " + box->text() : modal->objectName());
            key(QEvent::KeyRelease, clock);
            key(QEvent::KeyPress, clock + 15);
        });
        keyboard.start(20);
        QVERIFY(StartUp({}));
        keyboard.stop();
        QCOMPARE(answered, (QStringList{"frmTip", "box You MUST set your VYN version."}));
        QCOMPARE(platform::GetSetting("TQXEdit", "Options", "Current Tip"), QString("1"));
        QWidget *options = modFunctions::FindForm("frmOptions");
        QVERIFY(options && options->isVisible());
        options->findChild<QAbstractButton *>("Cancelbttn")->click();
        TRY_VERIFY(!modFunctions::FindForm("frmOptions"));
        delete ExistingMainForm();
        testsupport::ClearSettings();
    }

    // With no VYN version stored, the last start-up step opens the
    // preferences modeless on the General page behind the demand.
    void vynVersionDemand_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("never set") << false;
        QTest::newRow("set") << true;
    }
    void vynVersionDemand()
    {
        QFETCH(bool, stored);
        testsupport::ClearSettings();
        testsupport::MsgBoxRecorder boxes;
        modFunctions::RegisterForms();
        if (stored)
            platform::SaveSetting("TQXEdit", "Options", "VYN Version", "0");
        DemandVynVersion();
        QWidget *options = modFunctions::FindForm("frmOptions");
        QVERIFY(!Busy());
        if (stored) {
            QVERIFY(!options || !options->isVisible());
            QVERIFY(boxes.calls.isEmpty());
            return;
        }
        QVERIFY(options);
        QVERIFY(options->isVisible());
        QVERIFY(!options->isModal());
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, QString("You MUST set your VYN version."));
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbOKOnly));
        QVERIFY(options->findChild<QWidget *>("Picture1_0")->isVisible());
        QVERIFY(!options->findChild<QWidget *>("Picture1_1")->isVisible());
        options->findChild<QAbstractButton *>("Cancelbttn")->click();
        TRY_VERIFY(!modFunctions::FindForm("frmOptions"));
    }
};

TQX_TEST_MAIN_WITH_CHILD(TestStartup, "TQX_CLOSE_AS_SHOWN", runAsEditorClosedAsShown)
#include "tst_startup.moc"
