/*
 * Tests the INI-style profile layer: reading a section's keys and values from a file, editing a
 * file's bytes in memory, writing keys to disk, and the modINIStuff wrapper that reads and writes
 * one registered section of one file. Registration is process-wide state, and Qt Test runs the
 * slots in declaration order, so notRegistered must stay first. The edits rows check that each
 * edit keeps the file's line breaks, comments, other sections and 8-bit bytes. The refused rows
 * and the write-failure checks show that a failed edit or write reports an error and leaves the
 * bytes or the file unchanged.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/modinistuff.h"
#include "platform/profilefile.h"
#include "testsupport.h"

using platform::ProfileEntry;

class TestProfileFile : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: no section has been registered in this process yet.
    void notRegistered()
    {
        QVERIFY(!modINIStuff::IniRegistered());
        testsupport::MsgBoxRecorder boxes;
        modINIStuff::IniTable table;
        // Without registration, each of the three calls shows one critical message box and returns
        // 0 or an empty string, even when ReadIniString is given a default.
        QCOMPARE(modINIStuff::ReadIniSection(table), 0);
        QCOMPARE(modINIStuff::ReadIniString("k", "default"), QString());
        QCOMPARE(modINIStuff::WriteIniString("k", "v"), 0);
        QCOMPARE(boxes.calls.size(), 3);
        for (const platform::MsgBoxCall &c : boxes.calls) {
            QCOMPARE(c.prompt, QString("[Section] and FileName Not Registered in Private.Ini!"));
            QCOMPARE(c.title, QString("IniFile Logic Error"));
            QCOMPARE(c.buttons, int(platform::vbCritical));
        }
    }

    void edits_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty file") << QByteArray() << "Addons" << "k" << "v" << QByteArray("[Addons]\r\nk=v\r\n");
        // Section and key match in any letter case; the key is written back with the case found in
        // the file, and the spaces around key and value are dropped.
        QTest::newRow("rewritten in place, key as found, rest unchanged")
            << QByteArray("; VYN\r\n[ADDONS]\r\nOther=1\r\n  My Tool = old \r\n\r\n[Next]\r\nx=1\r\n")
            << "addons" << "my tool" << "new"
            << QByteArray("; VYN\r\n[ADDONS]\r\nOther=1\r\nMy Tool=new\r\n\r\n[Next]\r\nx=1\r\n");
        // A new key goes after the section's last entry, before the blank line that separates
        // sections.
        QTest::newRow("new key after the section's last entry")
            << QByteArray("[Addons]\r\na=1\r\n\r\n[B]\r\nb=2\r\n") << "Addons" << "k" << "v"
            << QByteArray("[Addons]\r\na=1\r\nk=v\r\n\r\n[B]\r\nb=2\r\n");
        // When the file ends without a line break, one is added before the new key or section.
        QTest::newRow("new key in an empty last section without a break")
            << QByteArray("[A]\r\na=1\r\n[Toolbits]") << "toolbits" << "k" << "v"
            << QByteArray("[A]\r\na=1\r\n[Toolbits]\r\nk=v\r\n");
        QTest::newRow("new section after a last line without a break")
            << QByteArray("[A]\r\na=1") << "Toolbits" << "k" << "v"
            << QByteArray("[A]\r\na=1\r\n[Toolbits]\r\nk=v\r\n");
        // New lines use LF here because the file does; CRLF is used otherwise, including for an
        // empty file.
        QTest::newRow("LF file stays LF") << QByteArray("[A]\na=1\n") << "A" << "b" << "2"
                                          << QByteArray("[A]\na=1\nb=2\n");
        // Existing 8-bit bytes are kept as they are; new text is encoded in Windows-1252, where é
        // is 0xE9 and € is 0x80.
        QTest::newRow("8-bit bytes kept, value in Windows-1252")
            << QByteArray("[A]\r\nn=caf\xe9\r\n") << "A" << "x" << QString::fromUtf8("é€")
            << QByteArray("[A]\r\nn=caf\xe9\r\nx=\xe9\x80\r\n");
        // Only the first section whose name matches in any case is changed, so the later "[a]"
        // keeps k=2.
        QTest::newRow("first of two sections") << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << "A" << "k" << "3"
                                               << QByteArray("[A]\r\nk=3\r\n[a]\r\nk=2\r\n");
        // A line starting with ";" is a comment, so k is added as a new key.
        QTest::newRow("comment never taken for a key") << QByteArray("[A]\r\n;k=1\r\n") << "A" << "k" << "2"
                                                       << QByteArray("[A]\r\n;k=1\r\nk=2\r\n");
    }
    void edits()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QByteArray bytes = before;
        QString error;
        // EditProfileBytes changes the buffer in place and fills error when it returns false.
        QVERIFY2(platform::EditProfileBytes(bytes, section, {ProfileEntry(key, value)}, &error), qPrintable(error));
        QCOMPARE(bytes, after);
    }

    void refusedTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each of these texts would break a line or the key=value form, or cannot be encoded in
        // Windows-1252.
        QTest::newRow("line break in value") << "k" << "a\r\n[Evil]";
        QTest::newRow("character outside Windows-1252") << "k" << QString::fromUtf8("日本");
        QTest::newRow("= in key") << "a=b" << "v";
        QTest::newRow("empty key") << " " << "v";
    }
    void refusedTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QByteArray bytes("[A]\r\na=1\r\n");
        const QByteArray before = bytes;
        QString error;
        QVERIFY(!platform::EditProfileBytes(bytes, "A", {ProfileEntry(key, value)}, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(bytes, before);
    }

    void reading()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("VYN.INI");
        // Expected reading: comment lines are skipped, spaces and double quotes around a value are
        // stripped, and of the keys "B" and "b" only the first is listed.
        QVERIFY(testsupport::WriteFileBytes(ini, "[Other]\r\nz=0\r\n[addons]\r\n; note\r\nB = \"quoted value\" \r\na=1\r\nb=dup\r\n"));
        QList<ProfileEntry> entries;
        QVERIFY(platform::ReadProfileSection(ini, "ADDONS", entries));
        QCOMPARE(entries, (QList<ProfileEntry>{{"B", "quoted value"}, {"a", "1"}}));
        QString value;
        // The call returns true even when the key is missing; value is then set to the default.
        QVERIFY(platform::GetPrivateProfileString("Addons", "b", "d", value, ini));
        QCOMPARE(value, QString("quoted value"));
        QVERIFY(platform::GetPrivateProfileString("Addons", "missing", "d", value, ini));
        QCOMPARE(value, QString("d"));

        // A missing file reads as empty; a folder in its place is an error.
        QVERIFY(platform::ReadProfileSection(dir.filePath("none.ini"), "Addons", entries));
        QVERIFY(entries.isEmpty());
        QVERIFY(QDir(dir.path()).mkdir("folder.ini"));
        QString error;
        QVERIFY(!platform::ReadProfileSection(dir.filePath("folder.ini"), "Addons", entries, &error));
        QVERIFY(error.contains("folder.ini"));

        // modINIStuff: the table lists keys and values in file order.
        modINIStuff::RegisterIniSection("  Addons ", " " + ini + " ");
        QCOMPARE(modINIStuff::IniSection(), QString("Addons"));
        QCOMPARE(modINIStuff::IniFileName(), ini);
        QVERIFY(modINIStuff::IniRegistered());
        modINIStuff::IniTable table;
        QCOMPARE(modINIStuff::ReadIniSection(table), 2);
        QCOMPARE(table[0], (QStringList{"B", "a"}));
        QCOMPARE(table[1], (QStringList{"quoted value", "1"}));
        QCOMPARE(modINIStuff::ReadIniString("A", "x"), QString("1"));
    }

    // A file that cannot be written is reported and left whole.
    void writeFailures()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("VYN.INI");
        const QByteArray before("[Addons]\r\na=1\r\n");
        QVERIFY(testsupport::WriteFileBytes(ini, before));
        // With read-only permissions the write fails, and the error names the file and says it is
        // read-only.
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadUser);
        QString error;
        QVERIFY(!platform::WritePrivateProfileStrings("Addons", {{"k", "v"}}, ini, &error));
        QVERIFY(error.contains("VYN.INI"));
        QVERIFY(error.contains("read-only"));
        QCOMPARE(testsupport::ReadFileBytes(ini), before);
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);

        // A path inside a missing folder also fails, with the file name in the error.
        QVERIFY(!platform::WritePrivateProfileStrings("Addons", {{"k", "v"}}, dir.filePath("no/such/VYN.INI"),
                                                      &error));
        QVERIFY(error.contains("VYN.INI"));

        // Two keys in one write: all or none.
        QVERIFY(!platform::WritePrivateProfileStrings("Addons", {{"x", "1"}, {"y", "a\nb"}}, ini, &error));
        QCOMPARE(testsupport::ReadFileBytes(ini), before);
        QVERIFY(platform::WritePrivateProfileStrings("Addons", {{"x", "1"}, {"y", "2"}}, ini, &error));
        QCOMPARE(testsupport::ReadFileBytes(ini), QByteArray("[Addons]\r\na=1\r\nx=1\r\ny=2\r\n"));
    }
};

QTEST_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
