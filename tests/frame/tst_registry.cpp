/*
 * Tests a registry-key wrapper (cRegistry) and a recent-files list (cMRUFileList) against the
 * program's settings store. The tests cover properties, typed values, percent expansion, error
 * texts, enumeration, the report for an unwritable store, list order and limits, saving and
 * loading with clamped counts, and merging two editors' lists. The test program also serves as the
 * second editor: with TQX_OTHER_EDITOR_OPENS set, it runs otherEditor instead of the tests.
 * otherEditor loads the stored list, adds one path and ends. Every test starts from temporary
 * settings that init clears, so keys written by one test do not reach the next.
 */
#include <QApplication>
#include <QProcess>
#include <QtTest>

#include "frame/cmrufilelist.h"
#include "frame/cregistry.h"
#include "frame/documents.h"
#include "platform/registry.h"
#include "testsupport.h"

namespace {
// Section under HKEY_CURRENT_USER where the recent-files tests expect MaxCount, Count and
// RecentFileN values, read back directly through platform::RegQueryValue.
const QString kKey = QStringLiteral("Software\\VB and VBA Program Settings\\TQXEdit\\MRU");

// Returns a key rooted at HKEY_CURRENT_USER with no value key or type set; callers set these
// before reading or writing a value.
cRegistry userKey(const QString &section)
{
    cRegistry r;
    r.setClassKey(HKEY_CURRENT_USER);
    r.setSectionKey(section);
    return r;
}

// Runs f and flattens a thrown cRegistryError into "Number|Source|Description", so one QCOMPARE
// checks all three. A normal return gives "no error"; other exception types pass through.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const cRegistryError &e) {
        return QString::number(e.Number) + QLatin1Char('|') + e.Source + QLatin1Char('|')
               + e.Description;
    }
    return QStringLiteral("no error");
}

// Adds the files oldest first, so the last one given ends at position 1: {"/d/y", "/d/x"} lists
// /d/x, then /d/y. The limit is set first so that it applies while adding.
cMRUFileList listOf(int max, const QStringList &newestLast)
{
    cMRUFileList l;
    l.setMaxFileCount(max);
    for (const QString &f : newestLast)
        l.AddFile(f);
    return l;
}

// List positions are 1-based and run up to FileCount().
QStringList entries(const cMRUFileList &l)
{
    QStringList out;
    for (int i = 1; i <= l.FileCount(); ++i)
        out << l.file(i);
    return out;
}

// Another editor of the same user: this program started again, which reads
// the recent files, opens one more and ends (see main).
bool otherEditorOpens(const QString &path)
{
    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable makes the started copy run otherEditor instead of the tests, and its value is
    // the path to open.
    env.insert(QStringLiteral("TQX_OTHER_EDITOR_OPENS"), path);
    editor.setProcessEnvironment(env);
    editor.start(QCoreApplication::applicationFilePath(), {});
    // A timeout, a crash or a nonzero exit code all count as failure.
    return editor.waitForFinished(30000) && editor.exitStatus() == QProcess::NormalExit
           && editor.exitCode() == 0;
}

int otherEditor(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Loading before the add puts the new path on top of what the store already held.
    LoadMRUList();
    AddToMRUList(qEnvironmentVariable("TQX_OTHER_EDITOR_OPENS"));
    return 0;
}
} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::UseTemporarySettings(); }
    // Cleared before every test function, so values left by one test cannot change the next test's
    // reads.
    void init() { testsupport::ClearSettings(); }

    // The key's properties start empty (root 0, no type) and read back as set.
    void propertiesReadBack()
    {
        cRegistry r;
        QCOMPARE(r.ClassKey(), 0u);
        QVERIFY(r.SectionKey().isEmpty());
        QVERIFY(r.ValueKey().isEmpty());
        QCOMPARE(r.ValueType(), 0);
        QVERIFY(!r.Default().isValid());
        r.setClassKey(HKEY_CURRENT_USER);
        r.setSectionKey(QStringLiteral("Software\\Test"));
        r.setValueKey(QStringLiteral("n"));
        r.setDefault(7);
        QCOMPARE(r.ClassKey(), quint32(HKEY_CURRENT_USER));
        QCOMPARE(r.SectionKey(), QStringLiteral("Software\\Test"));
        QCOMPARE(r.ValueKey(), QStringLiteral("n"));
        QCOMPARE(r.Default(), QVariant(7));
    }

    void valuesKeepTheirType()
    {
        cRegistry r = userKey(QStringLiteral("Software\\Test"));
        // A key that has not been written does not exist yet; the write at the next setValue
        // creates it.
        QVERIFY(!r.KeyExists());
        r.setValueKey(QStringLiteral("n"));
        r.setValueType(REG_DWORD);
        r.setValue(-5);
        QVERIFY(r.KeyExists());
        // Setting the type to 0 before the read shows that Value() reports the stored type back
        // through ValueType.
        r.setValueType(0);
        QCOMPARE(r.Value().toInt(), -5);
        QCOMPARE(r.ValueType(), qint32(REG_DWORD));

        r.setValueKey(QStringLiteral("b"));
        r.setValueType(REG_BINARY);
        r.setValue(QByteArray("\x01\x02", 2));
        QCOMPARE(r.Value().toByteArray(), QByteArray("\x01\x02", 2));

        // No value of this name exists, so the read returns the default set next.
        r.setValueKey(QStringLiteral("missing"));
        r.setDefault(QStringLiteral("fallback"));
        QCOMPARE(r.Value().toString(), QStringLiteral("fallback"));

        // A number type with a value that is not a 16- or 32-bit number writes nothing.
        r.setValueKey(QStringLiteral("notanumber"));
        r.setValueType(REG_DWORD);
        r.setValue(QStringLiteral("12"));
        // The default from the "missing" case still applies, so reading it back shows that nothing
        // was stored.
        QCOMPARE(r.Value().toString(), QStringLiteral("fallback"));
    }

    // Each text is written as REG_SZ. A %NAME% pair is stored as REG_EXPAND_SZ, while a lone % or
    // %% stays REG_SZ. For example, with TQX_TEST_VAR=value, "%TQX_TEST_VAR%\x" reads back as
    // "value\x". An unknown variable still gets the expand type but reads back unchanged.
    void expandStringsByTheirPercentSigns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<QString>("read");
        QTest::newRow("variable") << "%TQX_TEST_VAR%\\x" << int(REG_EXPAND_SZ) << "value\\x";
        QTest::newRow("single percent") << "50% off" << int(REG_SZ) << "50% off";
        QTest::newRow("two side by side") << "a%%b" << int(REG_SZ) << "a%%b";
        QTest::newRow("unknown variable") << "%NO_SUCH_TQX_VAR%" << int(REG_EXPAND_SZ)
                                          << "%NO_SUCH_TQX_VAR%";
    }
    void expandStringsByTheirPercentSigns()
    {
        QFETCH(QString, text);
        QFETCH(int, storedType);
        QFETCH(QString, read);
        // Set before the write and the read, so that the expansion finds the variable.
        qputenv("TQX_TEST_VAR", "value");
        cRegistry r = userKey(QStringLiteral("Software\\Test"));
        r.setValueKey(QStringLiteral("s"));
        r.setValueType(REG_SZ);
        r.setValue(text);
        QCOMPARE(r.Value().toString(), read);
        QCOMPARE(r.ValueType(), storedType);
    }

    // operation selects the call in the switch of the test below (0 create, 1 delete key, 2 delete
    // value, 3 set value). Each description is compared whole, after the fixed number and source.
    void errorsCarryNumberSourceAndText_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<quint32>("root");
        QTest::addColumn<QString>("description");
        const QString s = QStringLiteral("Software\\Nowhere");
        QTest::newRow("create") << 0 << quint32(0) << "Failed to create registry Key: '" + s;
        QTest::newRow("delete key") << 1 << HKEY_CURRENT_USER
                                    << "Failed to delete registry Key: '-2147483647',Section: '" + s;
        QTest::newRow("delete value, no key")
            << 2 << HKEY_CURRENT_USER
            << "Failed to open key '-2147483647',Section: '" + s + "' for delete access";
        QTest::newRow("set value") << 3 << quint32(0)
                                   << "Failed to set registry value Key: '0',Section: '" + s
                                          + "',Key: 'v' to value: '42'";
    }
    void errorsCarryNumberSourceAndText()
    {
        QFETCH(int, operation);
        QFETCH(quint32, root);
        QFETCH(QString, description);
        cRegistry r;
        r.setClassKey(root);
        r.setSectionKey(QStringLiteral("Software\\Nowhere"));
        r.setValueKey(QStringLiteral("v"));
        r.setValueType(REG_SZ);
        // The lambda captures r by reference, so the call uses the key configured above.
        const QString got = errorOf([&] {
            switch (operation) {
            case 0: r.CreateKey(); break;
            case 1: r.DeleteKey(); break;
            case 2: r.DeleteValue(); break;
            default: r.setValue(QStringLiteral("42")); break;
            }
        });
        // The number 26001 and this source are expected for every operation and root in the table.
        QCOMPARE(got, QStringLiteral("26001|tst_registry.cRegistry|") + description);
    }

    void deleteValueOfAMissingValue()
    {
        cRegistry r = userKey(QStringLiteral("Software\\Here"));
        QVERIFY(r.CreateKey());
        r.setValueKey(QStringLiteral("gone"));
        // Deleting a value that the existing key lacks throws, with the key's root, section and
        // value name in the text.
        QCOMPARE(errorOf([&] { r.DeleteValue(); }),
                 QStringLiteral("26001|tst_registry.cRegistry|Failed to delete registry Key: "
                                "'-2147483647',Section: 'Software\\Here',Key: 'gone"));
        QStringList names;
        // Starting at -1 shows that EnumerateValues writes the count; 0 means the failed delete
        // left the key empty.
        int count = -1;
        QVERIFY(r.EnumerateValues(names, count));
        QCOMPARE(count, 0);
        QVERIFY(r.DeleteKey());
        QVERIFY(!r.KeyExists());
    }

    // The sections list the key's direct subkeys, not the values and not the
    // subkeys' own subkeys; a missing key lists nothing and still succeeds.
    void enumerateSectionsAndValues()
    {
        // Creating B\Deeper also creates B, and Else lies outside Here, so only A and B are direct
        // subkeys of Here.
        for (const char *key : {"Software\\Here\\A", "Software\\Here\\B\\Deeper", "Software\\Else"})
            QVERIFY(userKey(QString::fromLatin1(key)).CreateKey());
        cRegistry r = userKey(QStringLiteral("Software\\Here"));
        r.setValueKey(QStringLiteral("v"));
        r.setValueType(REG_SZ);
        r.setValue(QStringLiteral("x"));
        // The "stale" entry shows that enumeration replaces the list instead of appending to it.
        QStringList names{"stale"};
        int count = -1;
        QVERIFY(r.EnumerateSections(names, count));
        // Sorted because the test does not rely on the order of the enumeration.
        names.sort();
        QCOMPARE(names, (QStringList{"A", "B"}));
        QCOMPARE(count, 2);
        QVERIFY(r.EnumerateValues(names, count));
        QCOMPARE(names, QStringList{"v"});
        QCOMPARE(count, 1);

        cRegistry missing = userKey(QStringLiteral("Software\\Nowhere"));
        names = QStringList{"stale"};
        QVERIFY(missing.EnumerateSections(names, count));
        QVERIFY(names.isEmpty());
        QCOMPARE(count, 0);
    }

    // A store that cannot be written: every failed write is logged with the
    // file; the recent-files list, saved because the user opened or saved a
    // file, says so once a session.
    void unwritableStoreIsReported()
    {
        QTemporaryDir dir;
        // A plain file where the settings folder would go, so the folder "file/config" below it
        // cannot be created.
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray before = qgetenv("TQXEDIT_CONFIG_DIR");
        qputenv("TQXEDIT_CONFIG_DIR", dir.filePath("file/config").toLocal8Bit());
        // The store is reset so that it takes up the changed TQXEDIT_CONFIG_DIR.
        platform::ResetRegistryStore();
        const QString file = platform::SettingsFilePath();
        QVERIFY(file.endsWith("file/config/registry.ini"));
        const QRegularExpression cannotWrite("^Cannot write the settings file " + QRegularExpression::escape(file));
        // The warning is expected. QtTest fails the test if it is missing and keeps it out of the
        // output if it appears.
        QTest::ignoreMessage(QtWarningMsg, cannotWrite);
        QVERIFY(!platform::SaveSetting("TQXEdit", "Options", "AutoComplete", "True"));

        testsupport::MsgBoxRecorder boxes;
        // Two adds, each logging both warnings, but only one message box is expected for the
        // session.
        for (const char *path : {"/data/a.tqx", "/data/b.tqx"}) {
            QTest::ignoreMessage(QtWarningMsg, cannotWrite);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot save the recent-files list to "
                                                                  + QRegularExpression::escape(file)));
            AddToMRUList(path);
        }
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls[0].prompt, "The list of recent files could not be saved to " + file + ".");
        QCOMPARE(boxes.calls[0].buttons, int(platform::vbExclamation));
        QCOMPARE(MRUList.file(1), QString("/data/b.tqx"));    // the list itself is kept
        // Restores the variable and resets the store, so later tests use the temporary settings
        // again.
        qputenv("TQXEDIT_CONFIG_DIR", before);
        platform::ResetRegistryStore();
    }

    void mruAddMovesAndLimits()
    {
        // Starts as /d/1, /d/2, /d/3, /d/4. Adding /D/3 moves it to the top, and adding /d/5 to a
        // full list of 4 drops /d/4.
        cMRUFileList l = listOf(4, {"/d/4", "/d/3", "/d/2", "/d/1"});
        l.AddFile(QStringLiteral("/D/3"));      // differs in case only: moves up, new spelling
        QCOMPARE(entries(l), (QStringList{"/D/3", "/d/1", "/d/2", "/d/4"}));
        l.AddFile(QStringLiteral("/d/5"));      // full: the last one drops
        QCOMPARE(entries(l), (QStringList{"/d/5", "/D/3", "/d/1", "/d/2"}));
        QCOMPARE(l.MenuCaption(2), QStringLiteral("&2 /D/3"));
        // Lowering the limit cuts the list to its first two entries, as the check that follows
        // shows.
        l.setMaxFileCount(2);
        QCOMPARE(entries(l), (QStringList{"/d/5", "/D/3"}));
        QVERIFY(!l.FileExists(3));
        // No room at all: the list empties and keeps nothing added later.
        l.setMaxFileCount(0);
        l.AddFile(QStringLiteral("/d/6"));
        QCOMPARE(l.MaxFileCount(), 0);
        QCOMPARE(entries(l), QStringList());
        QVERIFY(l.MenuCaptions().isEmpty());
    }

    void mruSavesAndLoads()
    {
        cMRUFileList l = listOf(5, {"/data/%HOME%/a.tqx", "/data/b.tqx"});
        cRegistry r = userKey(kKey);
        // Save writes MaxCount and Count as DWORD values next to the entries.
        QVERIFY(l.Save(r));
        QCOMPARE(platform::RegQueryValue(kKey, QStringLiteral("MaxCount")).dword, 5u);
        QCOMPARE(platform::RegQueryValue(kKey, QStringLiteral("Count")).dword, 2u);
        cMRUFileList back;
        QVERIFY(back.Load(r));
        QCOMPARE(back.MaxFileCount(), 5);
        // Stored paths come back as given, never expanded.
        QCOMPARE(entries(back), (QStringList{"/data/b.tqx", "/data/%HOME%/a.tqx"}));

        cMRUFileList empty;
        QVERIFY(empty.Save(r));
        QCOMPARE(platform::RegQueryValue(kKey, QStringLiteral("Count")).dword, 0u);
        // Entries beyond the count stay where they were.
        QVERIFY(platform::RegQueryValue(kKey, QStringLiteral("RecentFile1")).exists());
    }

    // Each row stores MaxCount and Count and gives the expected limit and file count. For example,
    // 50 and 12 load as a limit of 9 with 9 files, and a Count of 0xFFFFFFFF loads no files.
    void mruLoadClampsStoredValues_data()
    {
        QTest::addColumn<quint32>("maxCount");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("files");
        QTest::newRow("count above max") << 2u << 5u << 2 << 2;
        QTest::newRow("max above nine") << 50u << 12u << 9 << 9;
        QTest::newRow("max zero: no recent files") << 0u << 3u << 0 << 0;
        QTest::newRow("negative count") << 4u << 0xFFFFFFFFu << 4 << 0;
    }
    void mruLoadClampsStoredValues()
    {
        QFETCH(quint32, maxCount);
        QFETCH(quint32, count);
        QFETCH(int, max);
        QFETCH(int, files);
        platform::RegValue v;
        v.type = platform::RegType::DWord;
        v.dword = maxCount;
        platform::RegSetValue(kKey, QStringLiteral("MaxCount"), v);
        v.dword = count;
        platform::RegSetValue(kKey, QStringLiteral("Count"), v);
        // Twelve stored entries, /f/1 to /f/12, so that every clamped count has files to load.
        for (int i = 1; i <= 12; ++i) {
            platform::RegValue s;
            s.type = platform::RegType::String;
            s.text = QStringLiteral("/f/%1").arg(i);
            platform::RegSetValue(kKey, QStringLiteral("RecentFile%1").arg(i), s);
        }
        cMRUFileList l;
        cRegistry r = userKey(kKey);
        QVERIFY(l.Load(r));
        QCOMPARE(l.MaxFileCount(), max);
        QCOMPARE(l.FileCount(), files);
        // Position N shows /f/N, so the entries are taken in order from RecentFile1.
        if (files > 0)
            QCOMPARE(l.MenuCaption(files), QStringLiteral("&%1 /f/%1").arg(files));
    }

    // Two editors' lists in one store: each write keeps what the other wrote,
    // below the writer's own files, newest first, cut to the capacity.
    void mruMergesTheStoredList()
    {
        cRegistry r = userKey(kKey);
        // Stores /d/x, /d/y. Then "one" adds /d/a and saves a, x, y, and "two" adds /d/b and
        // merges to b, a, x, y.
        QVERIFY(listOf(4, {"/d/y", "/d/x"}).Save(r));
        cMRUFileList one;
        cMRUFileList two;
        QVERIFY(one.Load(r));
        QVERIFY(two.Load(r));
        one.AddFile(QStringLiteral("/d/a"));
        QVERIFY(one.MergeStored(r));
        QVERIFY(one.Save(r));
        two.AddFile(QStringLiteral("/d/b"));
        QVERIFY(two.MergeStored(r));
        QVERIFY(two.Save(r));
        QCOMPARE(entries(two), (QStringList{"/d/b", "/d/a", "/d/x", "/d/y"}));
        cMRUFileList back;
        QVERIFY(back.Load(r));
        QCOMPARE(entries(back), entries(two));

        // The first one's own files lead in the order it opened them; one it
        // opens again moves up as spelled now, and a stored one that differs
        // in case only is not listed twice.
        one.AddFile(QStringLiteral("/d/c"));
        // "one" now holds /D/A, /d/c, x, y. Merged with the stored b, a, x, y, its own two lead,
        // /d/a is dropped as a case-only duplicate, and the rest is cut to 4: /D/A, /d/c, /d/b,
        // /d/x.
        one.AddFile(QStringLiteral("/D/A"));
        QVERIFY(one.MergeStored(r));
        QVERIFY(one.Save(r));
        QCOMPARE(entries(one), (QStringList{"/D/A", "/d/c", "/d/b", "/d/x"}));
        QVERIFY(back.Load(r));
        QCOMPARE(entries(back), entries(one));
        // A smaller capacity cuts its own files too.
        one.setMaxFileCount(1);
        QVERIFY(one.MergeStored(r));
        QCOMPARE(entries(one), QStringList{"/D/A"});
    }

    // The editor's own write, with the other editor a process of its own that
    // writes the store between this one's start and its writes.
    void recentFilesOfAnotherEditorStay()
    {
        cRegistry r = userKey(kKey);
        QVERIFY(listOf(4, {"/d/y", "/d/x"}).Save(r));
        // Writes the settings to disk, so that the child process reads x and y.
        QVERIFY(platform::FlushSettings());
        // Empties the program-wide list, so that LoadMRUList fills it from the store alone.
        MRUList = cMRUFileList();
        LoadMRUList();
        QVERIFY(otherEditorOpens(QStringLiteral("/d/b")));
        // The child left b, x, y stored, and the add merges /d/a on top of it: a, b, x, y.
        AddToMRUList(QStringLiteral("/d/a"));
        QCOMPARE(entries(MRUList), (QStringList{"/d/a", "/d/b", "/d/x", "/d/y"}));
        QCoreApplication::processEvents();
        QVERIFY(otherEditorOpens(QStringLiteral("/d/c")));
        // The child stored c, a, b, x. /d/x opened again leads with /d/a, followed by the stored c
        // and b.
        AddToMRUList(QStringLiteral("/d/x"));
        const QStringList expected{"/d/x", "/d/a", "/d/c", "/d/b"};
        QCOMPARE(entries(MRUList), expected);
        // As the file holds it.
        platform::ResetRegistryStore();
        cMRUFileList back;
        QVERIFY(back.Load(r));
        QCOMPARE(entries(back), expected);
        // Empties the program-wide list again, so that no other test sees these entries.
        MRUList = cMRUFileList();
    }

    void mruLoadWithoutKeyChangesNothing()
    {
        cMRUFileList l = listOf(3, {"/x"});
        cRegistry r = userKey(kKey);
        // Without a stored key, Load succeeds and leaves the list as it was.
        QVERIFY(l.Load(r));
        QCOMPARE(entries(l), QStringList{"/x"});
    }
};

// The variable named here makes the program run otherEditor instead of the tests; otherEditorOpens
// depends on this.
TQX_TEST_MAIN_WITH_CHILD(TestRegistry, "TQX_OTHER_EDITOR_OPENS", otherEditor)
#include "tst_registry.moc"
