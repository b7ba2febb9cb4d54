#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/modfunctions.h"
#include "frame/cmrufilelist.h"
#include "frame/cregistry.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmsplash.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "frame/instance.h"
#include "frame/startup.h"
#include "platform/registry.h"
#include "testsupport.h"

using namespace modVariables;

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }

    void commandLine_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks") << "   " << QStringList{};
        QTest::newRow("one unquoted") << "/data/a.tqx" << QStringList{"/data/a.tqx"};
        QTest::newRow("one with blanks") << "\"/my data/a.tqx\"" << QStringList{"/my data/a.tqx"};
        QTest::newRow("two quoted") << "\"/d/a.tqx\" \"/d/b.tqx\"" << QStringList{"/d/a.tqx", "/d/b.tqx"};
        QTest::newRow("folder") << "/d:/data/vyn/ \"/d:/a.tqx\" \"/d:/b.tqx\""
                                << QStringList{"/data/vyn/a.tqx", "/data/vyn/b.tqx"};
        QTest::newRow("folder, capitals") << "/D:/data/ \"/D:/a.tqx\"" << QStringList{"/data/a.tqx"};
        QTest::newRow("folder, windows form") << "/d:C:\\Data\\/ \"/d:/\\a.tqx\""
                                              << QStringList{"C:/Data/a.tqx"};
        QTest::newRow("folder not first") << "\"/x/first.tqx\" /d:/data/ \"/d:/a.tqx\""
                                          << QStringList{"/x/first.tqx", "/data/a.tqx"};
        QTest::newRow("folder without \"/ \"") << "/d:/data \"/d:/a.tqx\"" << QStringList{};
    }
    void commandLine()
    {
        QFETCH(QString, cmd);
        QFETCH(QStringList, names);
        QCOMPARE(ParseCommandLine(cmd), names);
    }

    void commandLineFromArguments()
    {
        const QString cmd = BuildCommandLine({"a.tqx", "/abs/b c.tqx"}, QStringLiteral("/work"));
        QCOMPARE(cmd, QStringLiteral("\"/work/a.tqx\" \"/abs/b c.tqx\""));
        QCOMPARE(ParseCommandLine(cmd), (QStringList{"/work/a.tqx", "/abs/b c.tqx"}));
        const QString withFolder = BuildCommandLine({"/d:vyn/", "/d:/a.tqx"}, QStringLiteral("/work"));
        QCOMPARE(ParseCommandLine(withFolder), QStringList{"/work/vyn/a.tqx"});
        QCOMPARE(BuildCommandLine({}, QStringLiteral("/work")), QString());
    }

    void appVersion_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("text");
        QTest::newRow("program") << VersionMajor << VersionMinor << VersionRevision << "1.60.0053";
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

    void handOverMessages()
    {
        const QString cmd = QStringLiteral("\"/d/K\u00F6nig.tqx\"");
        const QByteArray msg = instance::EncodeHandOver(cmd);
        QCOMPARE(msg.size(), 4 + 2 * cmd.size());
        QString back;
        QVERIFY(instance::DecodeHandOver(msg, back));
        QCOMPARE(back, cmd);
        QByteArray odd = msg;
        odd[0] = char(odd[0] + 1);
        odd += 'x';
        QVERIFY(!instance::DecodeHandOver(odd, back));
        QByteArray huge(4, '\0');
        qToLittleEndian<quint32>(instance::MaxHandOverBytes + 2, huge.data());
        QVERIFY(!instance::DecodeHandOver(huge + QByteArray(int(instance::MaxHandOverBytes + 2), 'a'), back));
        QVERIFY(!instance::DecodeHandOver(msg.left(msg.size() - 2), back));
    }

    void splash()
    {
        frmSplash::FreezeMs = 0;
        frmSplash *s = frmSplash::Load();
        QCOMPARE(s->lblVersion->text(), QStringLiteral("Beta 1.60, build 0053"));
        QVERIFY(s->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(s->isVisible());
        QTest::mouseDClick(s->Picture1, Qt::LeftButton);
        QCOMPARE(s->lblProductName->text(), QStringLiteral("Dragon Enabled..."));
        QCOMPARE(platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Special"),
                                      QStringLiteral("frmAboutBox Easter Egg")),
                 QStringLiteral("Enabled"));
        QPointer<frmSplash> guard(s);
        frmSplash::Unload();
        QTRY_VERIFY(guard.isNull());
    }

    // Two real processes: the second start hands its file to the first and ends.
    void secondStartHandsOver()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.tqx"));
        const QString c = dir.filePath(QStringLiteral("c.tqx"));
        for (const QString &f : {a, c}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Version=2\r\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TQXEDIT_CONFIG_DIR"), dir.filePath(QStringLiteral("config")));
        const QString exe = QStringLiteral(TQX_BIN_DIR "/tqxedit");
        qputenv("TQXEDIT_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        platform::ResetRegistryStore();
        // No tip of the day: its modal box would hold the hand-over until closed.
        QVERIFY(platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                      QStringLiteral("Show Tips at Startup"), QStringLiteral("0")));

        QProcess first;
        first.setProcessEnvironment(env);
        first.setWorkingDirectory(dir.path());
        first.start(exe, {QStringLiteral("a.tqx")});
        QVERIFY(first.waitForStarted());

        // The first instance shows a.tqx in its recent files once it is open.
        auto recent = [] {
            platform::ResetRegistryStore();
            cRegistry r;
            r.setClassKey(HKEY_CURRENT_USER);
            r.setSectionKey(QStringLiteral("Software\\VB and VBA Program Settings\\TQXEdit\\MRU"));
            cMRUFileList l;
            l.Load(r);
            QStringList out;
            for (int i = 1; i <= l.FileCount(); ++i)
                out << l.file(i);
            return out;
        };
        QTRY_COMPARE_WITH_TIMEOUT(recent(), QStringList{a}, 10000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(dir.path());
        second.start(exe, {QStringLiteral("c.tqx")});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The hand-over is synchronous: c is open in the first instance now.
        QCOMPARE(recent(), (QStringList{c, a}));
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        first.waitForFinished();
        testsupport::UseTemporarySettings();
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
        QVERIFY(StartUp(QLatin1Char('"') + bad + QLatin1Char('"')));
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
        QCOMPARE(AppVersion, QStringLiteral("1.60.0053"));

        QLocalSocket socket;
        socket.connectToServer(instance::ServerName());
        QVERIFY(socket.waitForConnected(1000));
        {
            BusyGuard busy;
            socket.write(instance::EncodeHandOver(QLatin1Char('"') + good + QLatin1Char('"')));
            socket.flush();
            QTest::qWait(400);
            QCOMPARE(main->Documents().size(), 1);      // waits while Busy is held
        }
        QTRY_COMPARE(main->Documents().size(), 2);
        QCOMPARE(main->Documents().constLast()->FilePath(), good);
        QTRY_VERIFY(socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState);

        // An empty command line only raises the window: nothing is added.
        QLocalSocket empty;
        empty.connectToServer(instance::ServerName());
        QVERIFY(empty.waitForConnected(1000));
        empty.write(instance::EncodeHandOver(QString()));
        empty.flush();
        QTRY_VERIFY(empty.bytesAvailable() > 0);
        QCOMPARE(main->Documents().size(), 2);

        // An odd byte count is refused and opens nothing.
        QLocalSocket odd;
        odd.connectToServer(instance::ServerName());
        QVERIFY(odd.waitForConnected(1000));
        QByteArray msg = instance::EncodeHandOver(QLatin1Char('"') + good + QLatin1Char('"'));
        msg[0] = char(msg[0] + 1);
        odd.write(msg + "x");
        odd.flush();
        QTRY_COMPARE(odd.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(main->Documents().size(), 2);
        delete main;
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
