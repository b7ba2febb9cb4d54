/*
 * Tests the VYN.INI helpers that add the program as an add-ons menu entry or as a toolbar button.
 * Each case writes a fixture file (or none) into a temporary directory and saves that directory as
 * the VYNINIPath setting. It then runs AddToAddonsMenu or AddToToolbar and checks the outcome, the
 * icon, how the message opens and the exact bytes written back. Fixtures name the command and
 * bitmap through placeholders that expand() fills in. initTestCase must set the program path
 * first, because the expected command and bitmap are built from it.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/registry.h"
#include "testsupport.h"
#include "tools/vynini.h"

namespace {
// The command the identity is expected to build from the program path set in initTestCase;
// %filelistquoted% stays literal in the expected INI lines.
const QString Cmd = QStringLiteral("/opt/tqx/TQXEdit.exe %filelistquoted%");
const QString Bmp = QStringLiteral("/opt/tqx/TQXEdit.bmp");

// Placeholders in fixtures: @CMD@ the command, @BMP@ the bitmap.
QByteArray expand(QByteArray bytes)
{
    // QByteArray::replace works in place and returns the same array, so the two replacements chain
    // on the copy taken by value; toLatin1 matches the byte fixtures.
    return bytes.replace("@CMD@", Cmd.toLatin1()).replace("@BMP@", Bmp.toLatin1());
}
} // namespace

class TestVynIni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::UseTemporarySettings();
        // Every case rests on this path: exeTest, command and bitmap are all checked against
        // values built from it.
        vynini::SetProgramFilePath("/opt/tqx/TQXEdit.exe");
    }
    // Each case starts without a saved VYNINIPath, so noPathSet sees none and the file cases save
    // their own.
    void init() { testsupport::ClearSettings(); }

    void identity()
    {
        const vynini::Identity id = vynini::ProgramIdentity();
        QCOMPARE(id.exeTest, QString("TQXEdit.exe"));
        QCOMPARE(id.command, Cmd);
        QCOMPARE(id.bitmap, Bmp);
        // The file name is joined straight onto the directory, so a trailing slash is not doubled.
        QCOMPARE(vynini::IniFilePath("/games/vyn/"), QString("/games/vyn/VYN.INI"));
    }

    void noPathSet()
    {
        // With no VYNINIPath saved, both actions stop before touching any file: the add-ons one is
        // checked by its message, the toolbar one by its NoPath outcome.
        QCOMPARE(vynini::AddToAddonsMenu().message,
                 QString("You'll have to specify the VYN.INI path in the Program Paths tab before you're able to "
                         "use this button."));
        QCOMPARE(vynini::AddToToolbar().outcome, vynini::Outcome::NoPath);
    }

    void entries_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("outcome");
        // Outcomes travel through the data table as ints and are compared against int(r.outcome).
        const int added = int(vynini::Outcome::Added), updated = int(vynini::Outcome::Updated);
        QTest::newRow("add-ons: missing file") << false << QByteArray("<missing>")
                                               << expand("[Addons]\r\nVYN Data File Editor=@CMD@\r\n") << added;
        // The entry is found whatever the case of the section name and program name, even inside a
        // quoted path with arguments. Its whole value is replaced under its own key "Editor",
        // while the later "Other" line, the comment and the other section keep every byte.
        QTest::newRow("add-ons: entry in other case, in a longer line, rewritten under its key")
            << false << QByteArray("; mine\r\n[ADDONS]\r\nCalc=calc.exe\r\nEditor=\"C:\\Old\\tqxedit.EXE\" /x\r\n"
                                   "Other=tqxedit.exe\r\n\r\n[Toolbits]\r\nspace1=|\r\n")
            << expand("; mine\r\n[ADDONS]\r\nCalc=calc.exe\r\nEditor=@CMD@\r\nOther=tqxedit.exe\r\n\r\n"
                      "[Toolbits]\r\nspace1=|\r\n")
            << updated;
        // The new separator key is numbered one past the section's key count: five keys give
        // space6 here, two keys give space3 in the next row. The button line follows it, still
        // inside [Toolbits] and before [Z].
        QTest::newRow("toolbar: five keys, no entry")
            << true << QByteArray("[Toolbits]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n[Z]\r\n")
            << expand("[Toolbits]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\nspace6=|\r\n"
                      "VYN Data File Editor=@CMD@|@BMP@\r\n[Z]\r\n")
            << added;
        QTest::newRow("toolbar: the separator key is taken")
            << true << QByteArray("[Toolbits]\r\nspace2=|\r\nx=calc\r\n")
            << expand("[Toolbits]\r\nspace2=|\r\nx=calc\r\nspace3=|\r\nVYN Data File Editor=@CMD@|@BMP@\r\n")
            << added;
        // A button that runs the add-ons key TQX, whose value names the program, counts as the
        // existing entry; only the bitmap after the bar changes, which gives Updated.
        QTest::newRow("toolbar: RunAddon entry with an add-ons entry")
            << true << QByteArray("[Addons]\r\nTQX=tqxedit.exe\r\n[Toolbits]\r\nspace1=|\r\nBtn=RunAddon(TQX)|old.bmp\r\n")
            << expand("[Addons]\r\nTQX=tqxedit.exe\r\n[Toolbits]\r\nspace1=|\r\nBtn=RunAddon(TQX)|@BMP@\r\n")
            << updated;
        // With no add-ons entry, a button whose command names the program in any case has both its
        // command and its bitmap rewritten.
        QTest::newRow("toolbar: entry found without an add-ons entry")
            << true << QByteArray("[Toolbits]\r\nBtn=c:\\x\\TQXEDIT.exe|old.bmp\r\n")
            << expand("[Toolbits]\r\nBtn=@CMD@|@BMP@\r\n") << updated;
        // A missing file is created holding only the section, a first separator space1 and the
        // button.
        QTest::newRow("toolbar: missing file") << true << QByteArray("<missing>")
                                               << expand("[Toolbits]\r\nspace1=|\r\nVYN Data File Editor=@CMD@|@BMP@\r\n")
                                               << added;
    }
    void entries()
    {
        QFETCH(bool, toolbar);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        const QString ini = dir.filePath("VYN.INI");
        // "<missing>" marks rows where no file is written, so the action must create VYN.INI
        // itself.
        if (before != "<missing>")
            QVERIFY(testsupport::WriteFileBytes(ini, before));
        // The setting holds the directory, not the file; the actions join VYN.INI onto it
        // themselves.
        platform::SaveSetting("TQXEdit", "Options", "VYNINIPath", dir.path());
        const vynini::Result r = toolbar ? vynini::AddToToolbar() : vynini::AddToAddonsMenu();
        QCOMPARE(int(r.outcome), outcome);
        // Added and Updated both report with the information icon; only the message's opening
        // tells them apart.
        QCOMPARE(r.icon, int(platform::vbInformation));
        QVERIFY(r.message.startsWith(outcome == int(vynini::Outcome::Added) ? "The VYN.INI file did not contain"
                                                                             : "The VYN.INI file already contained"));
        // The comparison is byte for byte, so CRLF line ends and untouched lines must come back
        // exactly as written.
        QCOMPARE(testsupport::ReadFileBytes(ini), after);
    }

    // A file that cannot be read or written is reported with its path, left
    // whole, and never reported as added or updated.
    void failures_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("add-ons, read-only") << false << true;
        QTest::newRow("toolbar, read-only") << true << true;
        QTest::newRow("add-ons, unreadable") << false << false;
        QTest::newRow("toolbar, unreadable") << true << false;
    }
    void failures()
    {
        QFETCH(bool, toolbar);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QString ini = dir.filePath("VYN.INI");
        const QByteArray before("[Addons]\r\nCalc=calc.exe\r\n");
        if (readOnly) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
            f.close();
            // Owner read only: reading succeeds, so any failure comes from the write back.
            QFile::setPermissions(ini, QFile::ReadOwner);
        } else {
            QVERIFY(QDir(dir.path()).mkdir("VYN.INI"));   // exists, cannot be read as a file
        }
        platform::SaveSetting("TQXEdit", "Options", "VYNINIPath", dir.path());
        const vynini::Result r = toolbar ? vynini::AddToToolbar() : vynini::AddToAddonsMenu();
        QCOMPARE(r.outcome, vynini::Outcome::Failed);
        QCOMPARE(r.icon, int(platform::vbCritical));
        // The message must name the INI path in native separators; QVERIFY2 prints the message if
        // it does not.
        QVERIFY2(r.message.contains(QDir::toNativeSeparators(ini)), qPrintable(r.message));
        if (readOnly) {
            // The content is unchanged; owner write permission is then restored before the
            // temporary directory is removed at scope end.
            QCOMPARE(testsupport::ReadFileBytes(ini), before);
            QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            // The failed action neither removes nor replaces the directory standing in the file's
            // place.
            QVERIFY(QFileInfo(ini).isDir());
        }
    }
};

QTEST_MAIN(TestVynIni)
#include "tst_vynini.moc"
