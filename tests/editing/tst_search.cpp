// The text search behind find and replace: ranges, matches and Replace All.
#include <QTest>

#include "editing/search.h"
#include "platform/richtextbox.h"
#include "platform/textsearch.h"

using namespace modSearch;

namespace {
// "Version=2" and its CR LF take offsets 0 to 10, so the second line starts at 11, the floor that
// the range tests pass in. Doc is 57 characters long. "SKILLS" starts at 12 inside the section
// header, and the second "Version" starts at 48.
const QString Doc = QStringLiteral("Version=2\r\n[SKILLS]\r\nSkill skill SKILL\r\nskills; Version\r\n");
}

class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    // Each row expects the first line's length plus its two-character line break, but never less
    // than 11: 9 gives 11, 3 gives 11 rather than 5, 12 gives 14, and 15 gives 17.
    void floor_data()
    {
        QTest::addColumn<long>("firstLineLength");
        QTest::addColumn<long>("floor");
        QTest::newRow("version line") << 9L << 11L;
        QTest::newRow("short first line: still 11") << 3L << 11L;
        QTest::newRow("long first line: after its break") << 12L << 14L;
        QTest::newRow("one line only") << 15L << 17L;
    }
    void floor()
    {
        QFETCH(long, firstLineLength);
        QFETCH(long, floor);
        QCOMPARE(SearchFloorOfFirstLine(firstLineLength), floor);
    }

    void range_data()
    {
        QTest::addColumn<bool>("newSearch");
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<int>("direction");
        QTest::addColumn<long>("selStart");
        QTest::addColumn<long>("selLength");
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        const long n = Doc.size();
        // Direction is passed through an int column and cast back in range().
        const int up = int(Direction::Up), down = int(Direction::Down), all = int(Direction::All);
        QTest::newRow("new, from start, up: whole text") << true << true << up << 30L << 5L << 11L << n;
        QTest::newRow("new, all: whole text") << true << false << all << 30L << 5L << 11L << n;
        QTest::newRow("later all: after the selection") << false << false << all << 30L << 5L << 35L << n;
        QTest::newRow("from start but not new: after the selection") << false << true << down << 30L << 5L << 35L << n;
        QTest::newRow("down: after the selection") << true << false << down << 30L << 5L << 35L << n;
        // Searching up from a selection at 30 covers the text from the floor to the selection
        // start, so 11 to 30.
        QTest::newRow("up: before the selection") << false << false << up << 30L << 5L << 11L << 30L;
        // A caret at 3 lies in the version line, so a downward range starts at the floor, 11,
        // rather than at 3.
        QTest::newRow("caret in the version line: floor") << false << false << down << 3L << 0L << 11L << n;
        // Searching up from 3 yields start 11 and end 3. A start past the end means an empty
        // range, as the "reversed range" find rows below show.
        QTest::newRow("up from the version line: empty") << false << false << up << 3L << 0L << 11L << 3L;
    }
    void range()
    {
        QFETCH(bool, newSearch);
        QFETCH(bool, fromStart);
        QFETCH(int, direction);
        QFETCH(long, selStart);
        QFETCH(long, selLength);
        QFETCH(long, start);
        QFETCH(long, end);
        // The floor argument 11 is SearchFloorOfFirstLine(9) for Doc's "Version=2" line.
        const Range r = SearchRange(newSearch, fromStart, Direction(direction), selStart, selLength,
                                    long(Doc.size()), 11);
        QCOMPARE(r.start, start);
        QCOMPARE(r.end, end);
    }

    void find_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<long>("found");
        const long n = Doc.size();
        // "Skill" at 21, "skill" at 27, "SKILL" at 33 (also "SKILLS" at 12), "skills" at 40.
        QTest::newRow("ignoring case: first") << "skill" << 11L << n << 0 << false << 12L;
        QTest::newRow("match case: Skill only") << "Skill" << 11L << n << int(MatchCase) << false << 21L;
        QTest::newRow("match case: no other spelling") << "sKILL" << 11L << n << int(MatchCase) << false << -1L;
        QTest::newRow("whole word skips SKILLS") << "skill" << 11L << n << int(WholeWord) << false << 21L;
        QTest::newRow("whole word and case") << "SKILL" << 11L << n << int(WholeWord | MatchCase) << false << 33L;
        // "Skill" at 21 ends at 26, past the range end of 25, so no match is found.
        QTest::newRow("match must end inside the range") << "Skill" << 21L << 25L << 0 << false << -1L;
        // "kill" at 22 follows the "S" at 21. That letter lies outside a range that starts at 22,
        // yet it still rules out a whole-word match.
        QTest::newRow("whole word judged outside the range") << "kill" << 22L << n << int(WholeWord) << false << -1L;
        // With the range ending at 38, the last match that fits is "SKILL" at 33. "skills" at 40
        // lies past the end.
        QTest::newRow("backward: last before the end") << "skill" << 11L << 38L << 0 << true << 33L;
        // Searching backward over the whole text still returns 33, because "skills" at 40 is not
        // the whole word.
        QTest::newRow("backward with whole word") << "skill" << 11L << n << int(WholeWord) << true << 33L;
        QTest::newRow("empty range") << "skill" << 30L << 30L << 0 << false << -1L;
        QTest::newRow("reversed range") << "skill" << 40L << 20L << 0 << false << -1L;
        QTest::newRow("reversed range backward") << "skill" << 40L << 20L << 0 << true << -1L;
        QTest::newRow("empty find text") << "" << 11L << n << 0 << false << -1L;
        // An end past the text does not stop the search: "Version" is still found at 48.
        QTest::newRow("end beyond the text") << "Version" << 11L << n + 50 << 0 << false << 48L;
    }
    void find()
    {
        QFETCH(QString, what);
        QFETCH(long, start);
        QFETCH(long, end);
        QFETCH(int, options);
        QFETCH(bool, backward);
        QFETCH(long, found);
        // The option bits are split into the two flags FindInText takes.
        QCOMPARE(platform::FindInText(Doc, what, start, end, options & MatchCase, options & WholeWord, backward),
                 found);
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        // Without MatchCase, "ab", "AB" and "Ab" all match, giving three replacements.
        QTest::newRow("every case") << "ab AB Ab" << "ab" << "x" << 0L << 8L << 0 << "x x x" << 3;
        QTest::newRow("match case") << "ab AB Ab" << "ab" << "x" << 0L << 8L << int(MatchCase) << "x AB Ab" << 1;
        // The range from 3 to 5 covers only the middle "ab".
        QTest::newRow("only inside the range") << "ab ab ab" << "ab" << "x" << 3L << 5L << 0 << "ab x ab" << 1;
        // "aaaa" matches at 0 and 2 only, so there are two replacements and the result is "aa".
        QTest::newRow("no overlaps") << "aaaa" << "aa" << "a" << 0L << 4L << 0 << "aa" << 2;
        // Scanning goes on after the inserted text, so the "ab" inside "abab" is not replaced
        // again, and the count is 1.
        QTest::newRow("replacement holds the find text") << "ab" << "ab" << "abab" << 0L << 2L << 0 << "abab" << 1;
        // With WholeWord, the "ST" that starts "STR" is left alone, and only the two separate
        // words change.
        QTest::newRow("whole word leaves parts of words") << "ST STR ST" << "st" << "HT" << 0L << 9L << int(WholeWord) << "HT STR HT" << 2;
        QTest::newRow("none") << "abc" << "x" << "y" << 0L << 3L << 0 << "abc" << 0;
        QTest::newRow("empty find text") << "abc" << "" << "y" << 0L << 3L << 0 << "abc" << 0;
        QTest::newRow("reversed range") << "abc" << "b" << "y" << 3L << 0L << 0 << "abc" << 0;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(long, start);
        QFETCH(long, end);
        QFETCH(int, options);
        QFETCH(QString, result);
        QFETCH(int, count);
        RichTextBox box;
        box.setText(text);
        // ReplaceAll returns the number of replacements as a long, and box.Text() shows the edited
        // text.
        QCOMPARE(box.ReplaceAll(what, with, start, end, options), long(count));
        QCOMPARE(box.Text(), result);
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
