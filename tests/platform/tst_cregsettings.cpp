// The settings store: CRegSettings over the per-user store, and the
// language's settings calls on the same store.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

#include "platform/cregsettings.h"
#include "platform/registry.h"
#include "testsupport.h"

namespace {
// The child writer and the in-process tests share these names, so the file lines match
// "Options\\First=1" and "Options\\Last=2".
const QString kApp = QStringLiteral("TQXEdit");
const QString kOptions = QStringLiteral("Options");

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened, for example one not yet written, reads as an empty QByteArray.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's identity: each write replaces the file by a new one.
ino_t fileId(const QString &path)
{
    struct stat st{};
    // Returns 0 when stat fails, for example when the file does not exist.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// This program started again as a writer of settings that then ends, with
// or without having run its event loop (see main).
int writeSettingsAndEnd(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // "First" is saved before any event loop has run. In "loop" mode, "Last" is saved in the same
    // event-loop turn that calls quit, so both are still unwritten when the program ends.
    platform::SaveSetting(kApp, kOptions, QStringLiteral("First"), QStringLiteral("1"));
    if (qgetenv("TQX_SETTINGS_WRITER") == "loop") {
        QTimer::singleShot(0, &app, [&app] {
            platform::SaveSetting(kApp, kOptions, QStringLiteral("Last"), QStringLiteral("2"));
            app.quit();
        });
        return app.exec();
    }
    return 0;
}
} // namespace

class TestCRegSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void init() { testsupport::ClearSettings(); }

    void roundTrips()
    {
        // The raw query below shows the store path: Software\\<company>\\<app>\\<section>.
        CRegSettings s("VB and VBA Program Settings\\TQXEdit", "Editor Format");
        QCOMPARE(s.GetSetting("Comments", "Color", "2"), QString("2"));
        QVERIFY(s.SaveSetting("Comments", "Color", "9"));
        QCOMPARE(s.GetSetting("Comments", "Color", "2"), QString("9"));
        QVERIFY(s.SaveSetting("Comments", "Empty", ""));
        // A saved empty string reads back as empty, not as the default.
        QCOMPARE(s.GetSetting("Comments", "Empty", "default"), QString());
        // Values that look like typed markers still read back as text.
        QVERIFY(s.SaveSetting("Comments", "Odd", "dword:12"));
        QCOMPARE(s.GetSetting("Comments", "Odd"), QString("dword:12"));
        QVERIFY(s.SaveSetting("Comments", "Path", "C:\\Data/files %1 \"q\" ;x"));
        QCOMPARE(s.GetSetting("Comments", "Path"), QString("C:\\Data/files %1 \"q\" ;x"));
        // The same value through the raw store, at the documented key.
        const platform::RegValue v = platform::RegQueryValue(
            "Software\\VB and VBA Program Settings\\TQXEdit\\Editor Format\\Comments", "Color");
        QCOMPARE(v.type, platform::RegType::String);
        QCOMPARE(v.text, QString("9"));
        // ... and through the language's settings calls.
        QCOMPARE(platform::GetSetting("TQXEdit", "Editor Format\\Comments", "Color"), QString("9"));
    }

    void defaultValueAndDeletes()
    {
        CRegSettings s("Company", "App");
        // The name "*" addresses the key's unnamed value, which the raw store reads under the name
        // "".
        QVERIFY(s.SaveSetting("Sec", "*", "unnamed"));
        QCOMPARE(platform::RegQueryValue("Software\\Company\\App\\Sec", "").text, QString("unnamed"));
        QCOMPARE(s.GetSetting("Sec", "*"), QString("unnamed"));
        QVERIFY(s.SaveSetting("Sec", "a", "1"));
        QVERIFY(s.DeleteSetting("Sec", "a"));
        QCOMPARE(s.GetSetting("Sec", "a", "gone"), QString("gone"));
        // Deleting a value that is already gone returns false, as does deleting from a missing
        // section.
        QVERIFY(!s.DeleteSetting("Sec", "a"));
        // Deleting with an empty name removes the unnamed value saved through "*".
        QVERIFY(s.DeleteSetting("Sec", ""));
        QCOMPARE(s.GetSetting("Sec", "*", "none"), QString("none"));
        QVERIFY(!s.DeleteSetting("Missing", ""));
    }

    void blankPartsRestoreDefaults()
    {
        CRegSettings s;
        // Surrounding blanks are trimmed; a blank company falls back to the default company, and
        // an empty app name falls back to AppTitle().
        s.setCompany("  Acme  ");
        QCOMPARE(s.Company(), QString("Acme"));
        s.setCompany("   ");
        QCOMPARE(s.Company(), QString("VB and VBA Program Settings"));
        s.setAppName("");
        QCOMPARE(s.AppName(), platform::AppTitle());
    }

    void settingsCalls()
    {
        QVERIFY(platform::SaveSetting("TQXEdit", "Options", "AutoSyntaxCheck", "False"));
        QCOMPARE(platform::GetSetting("TQXEdit", "Options", "AutoSyntaxCheck", "True"), QString("False"));
        QVERIFY(platform::DeleteSetting("TQXEdit", "Options", "AutoSyntaxCheck"));
        QCOMPARE(platform::GetSetting("TQXEdit", "Options", "AutoSyntaxCheck", "True"), QString("True"));
        platform::RegValue d;
        d.type = platform::RegType::DWord;
        d.dword = 0x1F;
        // A DWord value reads back as a number; enumeration lists value names and subkey names.
        QVERIFY(platform::RegSetValue("Software\\X", "n", d));
        QCOMPARE(platform::RegQueryValue("Software\\X", "n").dword, quint32(0x1F));
        QCOMPARE(platform::RegEnumValues("Software\\X"), QStringList{"n"});
        QVERIFY(platform::RegEnumKeys("Software").contains("X"));
    }

    // Changes made in one turn of the event loop reach the file together when
    // it turns; reads see them at once; a value stored as it stands again
    // writes nothing.
    void changesReachTheFileOncePerTurn()
    {
        const QString file = platform::SettingsFilePath();
        QVERIFY(platform::SaveSetting(kApp, kOptions, "A", "1"));
        QVERIFY(platform::SaveSetting(kApp, kOptions, "B", "2"));
        // Saving only changes memory; the file does not exist until the event loop turns.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(platform::GetSetting(kApp, kOptions, "A"), QString("1"));
        QCoreApplication::processEvents();
        QByteArray bytes = fileBytes(file);
        QVERIFY(bytes.contains("Options\\A=1"));
        QVERIFY(bytes.contains("Options\\B=2"));
        const ino_t written = fileId(file);
        QVERIFY(written != 0);

        // Storing the value it already has must not replace the file, so its inode stays the same.
        QVERIFY(platform::SaveSetting(kApp, kOptions, "A", "1"));
        QCoreApplication::processEvents();
        QCOMPARE(fileId(file), written);

        QVERIFY(platform::SaveSetting(kApp, kOptions, "A", "3"));
        QVERIFY(platform::DeleteSetting(kApp, kOptions, "B"));
        // Until the loop turns, the file still holds the old bytes.
        QCOMPARE(fileBytes(file), bytes);
        QCoreApplication::processEvents();
        QVERIFY(fileId(file) != written);
        bytes = fileBytes(file);
        QVERIFY(bytes.contains("Options\\A=3"));
        QVERIFY(!bytes.contains("Options\\B="));
        // Read back from the file by a store that starts afresh.
        platform::ResetRegistryStore();
        QCOMPARE(platform::GetSetting(kApp, kOptions, "A"), QString("3"));
        QCOMPARE(platform::GetSetting(kApp, kOptions, "B", "none"), QString("none"));
    }

    // What is still unwritten when the program ends is written as it ends.
    void unwrittenChangesReachTheFileAtExit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("ends before its event loop ran") << "start" << QStringList{"First"};
        QTest::newRow("ends in the turn of its last change") << "loop" << QStringList{"First", "Last"};
    }
    void unwrittenChangesReachTheFileAtExit()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, keys);
        // The child runs with its store in this temporary folder, so registry.ini is read from
        // there after the child ends.
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TQXEDIT_CONFIG_DIR", dir.path());
        env.insert("TQX_SETTINGS_WRITER", mode);
        child.setProcessEnvironment(env);
        // The child is this same test program started again with TQX_SETTINGS_WRITER set to the
        // row's mode, which the main macro at the end pairs with writeSettingsAndEnd.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QByteArray bytes = fileBytes(dir.filePath("registry.ini"));
        QCOMPARE(bytes.contains("Options\\First=1"), keys.contains("First"));
        QCOMPARE(bytes.contains("Options\\Last=2"), keys.contains("Last"));
    }

    void unwritableFolder()
    {
        // A folder under /proc cannot be created, so saving fails and reading gives the default.
        // UseTemporarySettings then points the store back at a usable folder for the tests that
        // follow.
        qputenv("TQXEDIT_CONFIG_DIR", "/proc/no-such-folder/settings");
        platform::ResetRegistryStore();
        CRegSettings s("A", "B");
        QVERIFY(!s.SaveSetting("S", "k", "v"));
        QCOMPARE(s.GetSetting("S", "k", "fallback"), QString("fallback"));
        testsupport::UseTemporarySettings();
    }
};

TQX_TEST_MAIN_WITH_CHILD(TestCRegSettings, "TQX_SETTINGS_WRITER", writeSettingsAndEnd)
#include "tst_cregsettings.moc"
