// One editor per user and display: the same user starts `tqxedit` on two X
// displays (a second login). Each display gets an editor of its own, and a
// later start hands its files only to the editor of its own display, the one
// named by DISPLAY or by "-display".
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/registry.h"
#include "version.h"
#include "testsupport.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int EditorMs = 30000;

// A second X server of the test's own, beside the one the test runs on,
// started as every display test's server is (scripts/onxvfb.sh). The command
// it runs there names the display and waits for its input to end.
class SecondDisplay
{
public:
    SecondDisplay()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"TQX_WM"_s);
        m_server.setProcessEnvironment(env);
        m_server.start(u"bash"_s, {QStringLiteral(TQX_ONXVFB), u"sh"_s, u"-c"_s,
                                   u"echo \"$DISPLAY\"; exec cat >/dev/null"_s});
        while (!m_server.canReadLine() && m_server.waitForReadyRead(20000)) {
        }
        if (m_server.canReadLine())
            m_name = QString::fromLocal8Bit(m_server.readLine()).trimmed();
    }
    ~SecondDisplay()
    {
        m_server.closeWriteChannel();   // the command ends, and the server with it
        if (!m_server.waitForFinished(10000)) {
            m_server.terminate();
            m_server.waitForFinished();
        }
    }
    // ":N", or "" when the server did not start.
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

// The number of main windows of an editor that the display shows, or -1 when
// the search failed: xdotool ends on an X error when a window it reads goes
// away meanwhile, and a failed search must not pass for "none".
int editorWindows(const QString &display)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, display);
    p.setProcessEnvironment(env);
    p.start(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s,
                           u"^"_s + QString::fromLatin1(tqxversion::ProgramTitle)});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    const QByteArray found = p.readAllStandardOutput();
    // Exit code 1 with nothing said: no window matches.
    if (!p.readAllStandardError().isEmpty() || p.exitCode() > 1 || (p.exitCode() == 1 && !found.isEmpty()))
        return -1;
    return int(QString::fromLatin1(found).split(u'\n', Qt::SkipEmptyParts).size());
}

// Waits until the display shows `count` main windows of an editor. Each
// search is read once: a wait that asked again after success would fail on a
// search that a window's coming or going broke.
bool showsEditors(const QString &display, int count)
{
    int last = -1;
    if (QTest::qWaitFor([&] { return (last = editorWindows(display)) == count; }, EditorMs))
        return true;
    qWarning("display %s shows %d editor windows, not %d", qPrintable(display), last, count);
    return false;
}

// Starts the editor on a display (DISPLAY set to it) with the arguments.
void startEditor(QProcess &p, const QString &display, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, display);
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(TQX_BIN_DIR) + u"/tqxedit"_s, args);
}

} // namespace

class tst_Displays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        testsupport::UseTemporarySettings();
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"VYN Version"_s, u"0"_s);
        platform::SaveSetting(u"TQXEdit"_s, u"Options"_s, u"Show Tips at Startup"_s, u"0"_s);
        platform::ResetRegistryStore();
        for (const char *name : {"a.tqx", "c.tqx", "k.tqx", "m.tqx"})
            QVERIFY(testsupport::WriteFileBytes(m_dir.filePath(QString::fromLatin1(name)), "Version=2\r\n"));
    }

    void oneEditorPerDisplay()
    {
        const QString first = qEnvironmentVariable("DISPLAY");
        QVERIFY(!first.isEmpty());
        const SecondDisplay second;
        QVERIFY2(!second.name().isEmpty(), "no second X server");

        QProcess a, k;
        auto stop = qScopeGuard([&] {
            for (QProcess *p : {&a, &k}) {
                p->kill();
                p->waitForFinished();
            }
        });
        startEditor(a, first, {m_dir.filePath(u"a.tqx"_s)});
        QVERIFY(showsEditors(first, 1));

        // The same user on the second display: an editor there, not a
        // hand-over to the first one.
        startEditor(k, second.name(), {m_dir.filePath(u"k.tqx"_s)});
        QVERIFY(showsEditors(second.name(), 1));
        QCOMPARE(k.state(), QProcess::Running);
        QVERIFY(showsEditors(first, 1));

        // Later starts hand over to the editor of their own display, and end.
        const auto handsOver = [&](const QString &display, const QStringList &args) {
            QProcess later;
            startEditor(later, display, args);
            const bool ended = later.waitForFinished(EditorMs) && later.exitStatus() == QProcess::NormalExit
                               && later.exitCode() == 0;
            later.kill();      // a start that went on as an editor of its own
            later.waitForFinished();
            return ended;
        };
        QVERIFY(handsOver(second.name(), {m_dir.filePath(u"c.tqx"_s)}));
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles().value(0), m_dir.filePath(u"c.tqx"_s), EditorMs);
        QVERIFY(handsOver(first, {m_dir.filePath(u"m.tqx"_s)}));
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::RecentFiles().value(0), m_dir.filePath(u"m.tqx"_s), EditorMs);
        QVERIFY(showsEditors(first, 1));
        QVERIFY(showsEditors(second.name(), 1));
        QCOMPARE(a.state(), QProcess::Running);
        QCOMPARE(k.state(), QProcess::Running);

        // "-display" names the display, whatever DISPLAY says: with the
        // first display's editor gone, such a start still finds the second's.
        a.kill();
        a.waitForFinished();
        QVERIFY(handsOver(first, {u"-display"_s, second.name(), m_dir.filePath(u"a.tqx"_s)}));
        QVERIFY(showsEditors(first, 0));
        QVERIFY(showsEditors(second.name(), 1));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(tst_Displays)
#include "tst_displays.moc"
