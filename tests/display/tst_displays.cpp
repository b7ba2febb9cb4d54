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

// A second X server of the test's own, beside the one the test runs on.
class SecondDisplay
{
public:
    SecondDisplay()
    {
        m_fd.setAutoRemove(true);
        if (!m_fd.open())
            return;
        m_server.setStandardOutputFile(m_fd.fileName());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s,
                                   u"-nolisten"_s, u"tcp"_s});
        (void)QTest::qWaitFor(
            [&] {
                m_fd.seek(0);
                m_name = QString::fromLatin1(m_fd.readAll()).trimmed();
                return !m_name.isEmpty() || m_server.state() == QProcess::NotRunning;
            },
            10000);
        if (!m_name.isEmpty())
            m_name.prepend(u':');
    }
    ~SecondDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    // ":N", or "" when the server did not start.
    QString name() const { return m_name; }

private:
    QTemporaryFile m_fd;
    QProcess m_server;
    QString m_name;
};

// Runs a tool on a display; its output, or a null string when it failed.
QString onDisplay(const QString &display, const QString &program, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The number of main windows of an editor that the display shows. A search
// fails now and then while windows come and go: the tests ask again.
int editorWindows(const QString &display)
{
    const QString found = onDisplay(display, u"xdotool"_s,
                                    {u"search"_s, u"--onlyvisible"_s, u"--name"_s,
                                     u"^"_s + QString::fromLatin1(tqxversion::ProgramTitle)});
    return int(found.split(u'\n', Qt::SkipEmptyParts).size());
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
        QTRY_COMPARE_WITH_TIMEOUT(editorWindows(first), 1, EditorMs);

        // The same user on the second display: an editor there, not a
        // hand-over to the first one.
        startEditor(k, second.name(), {m_dir.filePath(u"k.tqx"_s)});
        QTRY_COMPARE_WITH_TIMEOUT(editorWindows(second.name()), 1, EditorMs);
        QCOMPARE(k.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(editorWindows(first), 1, EditorMs);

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
        QTRY_COMPARE_WITH_TIMEOUT(editorWindows(first), 1, EditorMs);
        QTRY_COMPARE_WITH_TIMEOUT(editorWindows(second.name()), 1, EditorMs);
        QCOMPARE(a.state(), QProcess::Running);
        QCOMPARE(k.state(), QProcess::Running);

        // "-display" names the display, whatever DISPLAY says: with the
        // first display's editor gone, such a start still finds the second's.
        a.kill();
        a.waitForFinished();
        QVERIFY(handsOver(first, {u"-display"_s, second.name(), m_dir.filePath(u"a.tqx"_s)}));
        QTRY_COMPARE_WITH_TIMEOUT(editorWindows(first), 0, EditorMs);
        QTRY_COMPARE_WITH_TIMEOUT(editorWindows(second.name()), 1, EditorMs);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(tst_Displays)
#include "tst_displays.moc"
