// UtilityObject: text and path helpers, and the line breaker's joining property.
#include <QTemporaryDir>
#include <QtTest>

#include "platform/registry.h"
#include "platform/utilityobject.h"
#include "testsupport.h"

using namespace UtilityObject;

class tst_UtilityObject : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every other slot; breakLineReadsSettings saves and deletes options, so the
    // settings store from UseTemporarySettings must be in place first.
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void splitText_data();
    void splitText();
    void replaceText_data();
    void replaceText();
    void fastReplace_data();
    void fastReplace();
    void fileExists();
    void getFileExtension_data();
    void getFileExtension();
    void paths_data();
    void paths();
    void commandLineSplitsIntoNames();
    void breakLineJoinsBack_data();
    void breakLineJoinsBack();
    void breakLineLeavesAlone_data();
    void breakLineLeavesAlone();
    void breakLineReadsSettings();
};

void tst_UtilityObject::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("parts");
    // Empty text gives no parts at all and a count of 0, not one empty part.
    QTest::newRow("empty text") << "" << "\\" << QStringList{};
    QTest::newRow("no delimiter in text") << "abc" << "\\" << QStringList{"abc"};
    QTest::newRow("path") << "C:\\dir\\file.tqx" << "\\" << QStringList{"C:", "dir", "file.tqx"};
    // A delimiter at the very end leaves one trailing empty part, so "a\" splits into "a" and "".
    QTest::newRow("trailing delimiter") << "a\\" << "\\" << QStringList{"a", ""};
    // The delimiter is the three characters quote, blank, quote, so only the outer quotes stay:
    // one on the front of the first name and one on the end of the last. NormalizeFilePath strips
    // these later, as commandLineSplitsIntoNames shows.
    QTest::newRow("quoted names") << "\"a b.tqx\" \"c.tqx\"" << "\" \""
                                  << QStringList{"\"a b.tqx", "c.tqx\""};
    // An empty delimiter splits nothing and gives the whole text back as one part.
    QTest::newRow("empty delimiter") << "a,b" << "" << QStringList{"a,b"};
}

void tst_UtilityObject::splitText()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, parts);
    QStringList got;
    // The count starts at -1, so the comparison below proves SplitText wrote the number of parts
    // and did not leave it alone.
    long count = -1;
    SplitText(text, got, delimiter, count);
    QCOMPARE(got, parts);
    QCOMPARE(count, long(parts.size()));
}

void tst_UtilityObject::replaceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    // Removing each "_\r\n" continuation joins the three lines: "a, _\r\nb _\r\nc" becomes "a, " +
    // "b " + "c".
    QTest::newRow("continuations") << "a, _\r\nb _\r\nc" << "_\r\n" << "" << "a, b c";
    // One left-to-right pass: the four blanks hold two pairs, and each becomes one blank, which
    // leaves two. The result is not searched again until a single blank is left.
    QTest::newRow("one pass of pairs") << "a    b" << "  " << " " << "a  b";
    // Replaced text is not searched again, so a replacement that holds the find text cannot loop:
    // each of the two "a" becomes "aa".
    QTest::newRow("replacement holds find") << "aa" << "a" << "aa" << "aaaa";
    // ReplaceText matches case: "Abc" stays and only the lower-case "abc" is replaced.
    QTest::newRow("case kept") << "Abc abc" << "abc" << "x" << "Abc x";
    QTest::newRow("not found") << "abc" << "z" << "y" << "abc";
    // An empty find text changes nothing; it is not taken as matching between every character.
    QTest::newRow("empty find") << "abc" << "" << "y" << "abc";
    QTest::newRow("everything goes") << "\t\t" << "\t" << "" << "";
    QTest::newRow("folder") << "/d:/a.tqx" << "/d:/" << "/home/u/" << "/home/u/a.tqx";
}

void tst_UtilityObject::replaceText()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QCOMPARE(ReplaceText(text, find, replacement), result);
}

void tst_UtilityObject::fastReplace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("count");
    // FastReplace also reports how many matches it replaced. Without matchCase all three spellings
    // of "skill" match.
    QTest::newRow("ignore case") << "Skill skill SKILL" << "skill" << "SK" << false << "SK SK SK" << 3;
    QTest::newRow("match case") << "Skill skill SKILL" << "skill" << "SK" << true << "Skill SK SKILL" << 1;
    // Matches do not overlap: "aaaa" matches "aa" at 0 and then at 2, giving "bb" and a count of
    // 2, not 3.
    QTest::newRow("no overlap") << "aaaa" << "aa" << "b" << true << "bb" << 2;
    QTest::newRow("none") << "abc" << "x" << "y" << false << "abc" << 0;
    // An empty find text leaves the text unchanged and counts 0 matches.
    QTest::newRow("empty find") << "abc" << "" << "y" << false << "abc" << 0;
}

void tst_UtilityObject::fastReplace()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, matchCase);
    QFETCH(QString, result);
    QFETCH(int, count);
    // Starts at -1 so the test can tell that the count was written.
    long n = -1;
    QCOMPARE(FastReplace(text, find, replacement, matchCase, n), result);
    QCOMPARE(n, long(count));
}

void tst_UtilityObject::fileExists()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("data.tqx");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(FileExists(file));
    // Only a real file counts: the temporary folder exists but is not a file.
    QVERIFY(!FileExists(dir.path()));                       // a folder is not a file
    QVERIFY(!FileExists(dir.filePath("missing.tqx")));
    // An empty path is reported as missing.
    QVERIFY(!FileExists(""));
    QString windowsStyle = file;
    // The same file written with backslashes is still expected to be found.
    windowsStyle.replace('/', '\\');
    QVERIFY(FileExists(windowsStyle));
}

void tst_UtilityObject::getFileExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("ext");
    QTest::newRow("plain") << "/a/b/file.tqx" << "tqx";
    // The extension keeps the case it has in the path.
    QTest::newRow("upper") << "BASE.TQX" << "TQX";
    // Only the part after the last dot counts.
    QTest::newRow("two dots") << "a.b.tqx" << "tqx";
    QTest::newRow("none") << "/a/b/file" << "";
    // A dot in a folder name gives no extension; only the last path part is looked at.
    QTest::newRow("dot in folder only") << "/a.d/file" << "";
    // Backslashes also split folders, so the dot in "a.d" is not taken either.
    QTest::newRow("windows folder dot") << "C:\\a.d\\file" << "";
    // A name that ends in a dot has an empty extension.
    QTest::newRow("trailing dot") << "file." << "";
    // A name that starts with its only dot is a hidden name, not an extension.
    QTest::newRow("hidden name") << "/home/u/.profile" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_UtilityObject::getFileExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, ext);
    QCOMPARE(GetFileExtension(path), ext);
}

void tst_UtilityObject::paths_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // The quotes and the blanks around them are trimmed and the trailing slash is dropped.
    QTest::newRow("folder quotes") << "folder" << "  \"/home/u/data/\" " << "/home/u/data";
    // Backslashes become slashes, the doubled one collapses and the trailing one goes.
    QTest::newRow("folder backslashes") << "folder" << "C:\\Data\\\\TQX\\" << "C:/Data/TQX";
    // "." parts are dropped and each ".." removes the folder before it.
    QTest::newRow("folder dots") << "folder" << "/a/./b/../c" << "/a/c";
    // The root is the one folder that keeps its slash.
    QTest::newRow("folder root") << "folder" << "/" << "/";
    // Blanks alone normalise to an empty path.
    QTest::newRow("folder empty") << "folder" << "   " << "";
    // A stray quote at either end, as SplitText leaves it, is removed, but the blanks inside the
    // name stay.
    QTest::newRow("file quote left by split") << "file" << "\"/d/a b.tqx" << "/d/a b.tqx";
    QTest::newRow("file keeps inner blanks") << "file" << "/d/my  file.tqx\"" << "/d/my  file.tqx";
    QTest::newRow("chosen single") << "chosen" << "/d/x.tqx" << "/d/x.tqx";
    // Multiple choice: NUL-separated fields, the folder first and then the names. Only the first
    // name is joined to the folder.
    QTest::newRow("chosen multi") << "chosen" << QString("/d") + QChar(0) + "a.tqx" + QChar(0) + "b.tqx"
                                  << "/d/a.tqx";
    // A trailing NUL with a single path is dropped.
    QTest::newRow("chosen trailing nul") << "chosen" << QString("/d/x.tqx") + QChar(0) << "/d/x.tqx";
    QTest::newRow("backslash added") << "add" << "/home/u" << "/home/u/";
    // The added separator appears only once: "//" at the end becomes one "/".
    QTest::newRow("backslash once") << "add" << "/home/u//" << "/home/u/";
    // An existing trailing backslash is kept and a "/" is appended after it.
    QTest::newRow("windows backslash") << "add" << "C:\\Data\\" << "C:\\Data/";
    // Nothing is added to an empty path.
    QTest::newRow("backslash empty") << "add" << "" << "";
    // The ends are trimmed, CR LF included, and the blanks between names collapse to one.
    QTest::newRow("command line blanks") << "cmd" << "  \"a.tqx\"   \"b c.tqx\" \r\n" << "\"a.tqx\" \"b c.tqx\"";
}

void tst_UtilityObject::paths()
{
    QFETCH(QString, op);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QString got;
    // The op column picks the function. Any op not listed, here "cmd", goes to
    // NormalizeCommandLine.
    if (op == "folder")
        got = NormalizeFolderPath(in);
    else if (op == "file")
        got = NormalizeFilePath(in);
    else if (op == "chosen")
        got = NormalizeChosenPath(in);
    else if (op == "add")
        got = AddBackslash(in);
    else
        got = NormalizeCommandLine(in);
    QCOMPARE(got, out);
}

void tst_UtilityObject::commandLineSplitsIntoNames()
{
    // The start-up road: normalise, split at quote-blank-quote, clean each name.
    const QString cmd = NormalizeCommandLine(" \"/d/a b.tqx\"  \"/d/c.tqx\"  \"/e/f.tqx\" ");
    QStringList names;
    for (const QString &n : SplitText(cmd, "\" \""))
        names << NormalizeFilePath(n);
    QCOMPARE(names, (QStringList{"/d/a b.tqx", "/d/c.tqx", "/e/f.tqx"}));
}

void tst_UtilityObject::breakLineJoinsBack_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("lines");
    const QString skill = "Broadsword, P/A, default(DX-5, SK:Force Sword-4), "
                          "needs(SK:Shortsword, ST 11), gives(+1 SK:Shield, +2 AD:Combat Reflexes), "
                          "page(B51), cat(Combat/Weapon)";
    // Each row gives the number of pieces BreakLine is expected to produce for that maximum length
    // and tolerance.
    QTest::newRow("skill 80/10") << skill << 80 << 10 << 2;
    QTest::newRow("skill 40/10") << skill << 40 << 10 << 4;
    QTest::newRow("skill 30/0") << skill << 30 << 0 << 4;
    QTest::newRow("short") << "Alertness, 5/5" << 80 << 10 << 1;
    // With no comma there is no break point, so a line past the maximum stays whole.
    QTest::newRow("no break point") << QString(120, 'x') << 80 << 10 << 1;
    // Commas inside parentheses are not break points, however long the line is.
    QTest::newRow("commas inside parentheses only")
        << "Name, needs(" + QStringList(40, "SK:Lore").join(", ") + ")" << 60 << 10 << 1;
    // Commas inside a quoted text are not break points either.
    QTest::newRow("commas inside quotes only")
        << "Name, notes(\"" + QStringList(30, "a, b").join(", ") + "\")" << 40 << 10 << 1;
    QTest::newRow("nested and quoted")
        << "Ad, 10, gives(+1 AD:\"x, y\", (a, b)), notes(\"(, \"), mods(A, B), upto(5), page(X1), cat(C)"
        << 30 << 10 << 3;
    // The comma and blank at the very end do not start an empty continuation piece; the check that
    // each next piece holds more than the tab would catch one.
    QTest::newRow("trailing comma blank") << "Long name here, more text here, " << 20 << 10 << 2;
    QTest::newRow("double blank") << "aaaaaaaaaaaa,  bbbbbbbbbbbbbb,  ccccccccccc" << 20 << 10 << 3;
    // An unclosed parenthesis is still expected to give two pieces.
    QTest::newRow("unbalanced open") << "aaaa, bbbb(cc, dd, ee, ff, gg, hh, ii, jj" << 15 << 15 << 2;
    QTest::newRow("unbalanced close") << "aaaa) bbbb, cccc, dddd, eeee, ffff" << 12 << 2 << 3;
    // A leading tab stays at the front of the first piece, and the join check compares it exactly.
    QTest::newRow("leading tab kept") << "\taaaaaaaa, bbbbbbbbbb, cccccccccc" << 15 << 5 << 3;
}

void tst_UtilityObject::breakLineJoinsBack()
{
    QFETCH(QString, line);
    QFETCH(int, max);
    QFETCH(int, tolerance);
    QFETCH(int, lines);
    const QString broken = BreakLine(line, max, tolerance);
    // Breaks are CR LF; splitting on them gives the pieces in order.
    const QStringList pieces = broken.split("\r\n");
    QCOMPARE(pieces.size(), lines);
    // The continuation rule (trimmed text ends in "," "|" or "_") joins every
    // piece with the next, and only the last piece may end the entry.
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        // Each piece before the last must end in a comma once trimmed, so the continuation rule
        // joins it to the next.
        QVERIFY2(pieces[i].trimmed().endsWith(','), qPrintable(pieces[i]));
        // Each continuation piece starts with one tab and holds text after it.
        QVERIFY2(pieces[i + 1].startsWith('\t') && pieces[i + 1].size() > 1, qPrintable(pieces[i + 1]));
    }
    QString joined = pieces.value(0);
    for (int i = 1; i < pieces.size(); ++i)
        joined += pieces[i].mid(1);                  // the tab
    QCOMPARE(joined, line);
}

void tst_UtilityObject::breakLineLeavesAlone_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("max");
    const QString longList = QStringList(20, "Item name").join(", ");
    // A maximum of 0 turns breaking off.
    QTest::newRow("off") << longList << 0;
    // These shapes are never broken: a line holding a "//" note, a "*" comment line, a "[...]"
    // section header, a "{...}" package header and a line that already holds a break.
    QTest::newRow("comment inside") << longList + " // note" << 40;
    QTest::newRow("comment line") << "* " + longList << 40;
    QTest::newRow("section header") << "[" + longList + "]" << 40;
    QTest::newRow("package header") << "{" + longList + "}" << 40;
    QTest::newRow("already broken") << longList + ",\r\n\tmore" << 40;
}

void tst_UtilityObject::breakLineLeavesAlone()
{
    QFETCH(QString, line);
    QFETCH(int, max);
    // The tolerance is fixed at 10; only the line and the maximum vary.
    QCOMPARE(BreakLine(line, max, 10), line);
}

void tst_UtilityObject::breakLineReadsSettings()
{
    // 12 names of 9 characters plus 11 separators of 2 characters make 130.
    const QString line = QStringList(12, "Item name").join(", ");     // 130 characters
    // With both options deleted, BreakLine without lengths must use 80 and 10.
    platform::DeleteSetting("TQXEdit", "Options", "LineBreaker Maximum Length");
    platform::DeleteSetting("TQXEdit", "Options", "LineBreaker Tolerance");
    QCOMPARE(BreakLine(line), BreakLine(line, 80, 10));                // defaults
    QVERIFY(BreakLine(line).contains("\r\n\t"));
    // A stored maximum of "0" turns breaking off, as an argument of 0 does.
    platform::SaveSetting("TQXEdit", "Options", "LineBreaker Maximum Length", "0");
    QCOMPARE(BreakLine(line), line);
    platform::SaveSetting("TQXEdit", "Options", "LineBreaker Maximum Length", "30");
    platform::SaveSetting("TQXEdit", "Options", "LineBreaker Tolerance", "5");
    QCOMPARE(BreakLine(line), BreakLine(line, 30, 5));
    QVERIFY(BreakLine(line) != BreakLine(line, 80, 10));
    // A maximum that is not a number falls back to 80, while the stored tolerance of 5 is still
    // read.
    platform::SaveSetting("TQXEdit", "Options", "LineBreaker Maximum Length", "lots");
    QCOMPARE(BreakLine(line), BreakLine(line, 80, 5));                 // unreadable: default
}

QTEST_MAIN(tst_UtilityObject)
#include "tst_utilityobject.moc"
