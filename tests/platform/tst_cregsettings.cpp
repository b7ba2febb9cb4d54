// The settings store: CRegSettings over the per-user store, and the
// language's settings calls on the same store.
#include <QTest>

#include "platform/cregsettings.h"
#include "platform/registry.h"
#include "testsupport.h"

class TestCRegSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void init() { testsupport::ClearSettings(); }

    void roundTrips()
    {
        CRegSettings s("VB and VBA Program Settings\\TQXEdit", "Editor Format");
        QCOMPARE(s.GetSetting("Comments", "Color", "2"), QString("2"));
        QVERIFY(s.SaveSetting("Comments", "Color", "9"));
        QCOMPARE(s.GetSetting("Comments", "Color", "2"), QString("9"));
        QVERIFY(s.SaveSetting("Comments", "Empty", ""));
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
        QVERIFY(s.SaveSetting("Sec", "*", "unnamed"));
        QCOMPARE(platform::RegQueryValue("Software\\Company\\App\\Sec", "").text, QString("unnamed"));
        QCOMPARE(s.GetSetting("Sec", "*"), QString("unnamed"));
        QVERIFY(s.SaveSetting("Sec", "a", "1"));
        QVERIFY(s.DeleteSetting("Sec", "a"));
        QCOMPARE(s.GetSetting("Sec", "a", "gone"), QString("gone"));
        QVERIFY(!s.DeleteSetting("Sec", "a"));
        QVERIFY(s.DeleteSetting("Sec", ""));
        QCOMPARE(s.GetSetting("Sec", "*", "none"), QString("none"));
        QVERIFY(!s.DeleteSetting("Missing", ""));
    }

    void blankPartsRestoreDefaults()
    {
        CRegSettings s;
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
        QVERIFY(platform::RegSetValue("Software\\X", "n", d));
        QCOMPARE(platform::RegQueryValue("Software\\X", "n").dword, quint32(0x1F));
        QCOMPARE(platform::RegEnumValues("Software\\X"), QStringList{"n"});
        QVERIFY(platform::RegEnumKeys("Software").contains("X"));
    }

    void unwritableFolder()
    {
        qputenv("TQXEDIT_CONFIG_DIR", "/proc/no-such-folder/settings");
        platform::ResetRegistryStore();
        CRegSettings s("A", "B");
        QVERIFY(!s.SaveSetting("S", "k", "v"));
        QCOMPARE(s.GetSetting("S", "k", "fallback"), QString("fallback"));
        testsupport::UseTemporarySettings();
    }
};

QTEST_MAIN(TestCRegSettings)
#include "tst_cregsettings.moc"
