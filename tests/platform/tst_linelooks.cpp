// The looks layer on plain data: runs split, join and shift with the line
// operations the text makes, and the undo history swaps the looks of each
// undo item back in when the item is undone and out when it is redone.
//
// Lines are written as strings of looks, one character per text character:
// '.' is the base look, a letter a look of its own, '|' a line break.
#include <QTest>

#include "platform/linelooks.h"

using platform::LineLooks;
using namespace Qt::StringLiterals;

namespace {
QRgb rgbOf(QChar letter) { return qRgb(10 * (letter.unicode() - 'a' + 1), 0, 0); }

// Gives looks the lines and runs the picture shows.
void paint(LineLooks &looks, const QString &picture)
{
    const QStringList lines = picture.split(u'|');
    std::vector<int> lengths;
    for (const QString &l : lines)
        lengths.push_back(int(l.size()));
    looks.reset(lengths);
    for (qsizetype i = 0; i < lines.size(); ++i)
        for (qsizetype c = 0; c < lines[i].size(); ++c)
            if (lines[i][c] != u'.')
                looks.paintLine(long(i), int(c), int(c) + 1,
                                looks.lookFor(rgbOf(lines[i][c]), false, false));
}

QString picture(const LineLooks &looks)
{
    QString out;
    for (long i = 0; i < looks.count(); ++i) {
        if (i > 0)
            out += u'|';
        const platform::StyleLine &l = looks.lines()[size_t(i)];
        for (int c = 0; c < l.length; ++c) {
            const int k = LineLooks::lookAt(l, c);
            out += k < 0 ? QChar(u'.') : QChar(u'a' + (qRed(looks.look(k).rgb) / 10 - 1));
        }
    }
    return out;
}

// Replaces `removed` characters at flat position pos of the picture (a break
// counting one) with `inserted` ('|' for breaks), as the text would change,
// and has looks follow it. Returns what replaceText returned; text is the
// picture's text after the change.
bool edit(LineLooks &looks, QString &text, int pos, int removed, const QString &inserted,
          int look = -1, bool lookGiven = false)
{
    const long f = long(QStringView(text).left(pos).count(u'|'));
    const int c = pos - int(text.lastIndexOf(u'|', pos - 1) + 1);
    QString filler = inserted;
    for (QChar &ch : filler)
        if (ch != u'|')
            ch = u'?';
    text.replace(pos, removed, filler);
    const QStringList lines = text.split(u'|');
    const long l = f + long(inserted.count(u'|'));
    std::vector<int> lengths;
    for (long i = f; i <= l; ++i)
        lengths.push_back(int(lines[i].size()));
    const int end = pos + int(inserted.size());
    const int endCol = end - int(text.lastIndexOf(u'|', end - 1) + 1);
    return looks.replaceText(f, c, removed, long(inserted.size()), lengths, endCol,
                             long(lines.size()), look, lookGiven);
}
} // namespace

// The text length the looks' lines add up to (each break one character).
long linesTotal(const LineLooks &looks)
{
    long total = looks.count() > 0 ? looks.count() - 1 : 0;
    for (long i = 0; i < looks.count(); ++i)
        total += looks.length(i);
    return total;
}

// A count of undo items the test moves by hand.
struct UndoCount : LineLooks::UndoItems
{
    explicit UndoCount(const int &items) : items(items) {}
    int undoItems() const override { return items; }
    const int &items;
};

class TestLineLooks : public QObject
{
    Q_OBJECT

private slots:
    void runsFollowEdits_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("given");   // the look given for the new text, or empty
        QTest::addColumn<QString>("after");
        QTest::newRow("typing in a run") << "aabb" << 1 << 0 << "x" << "" << "aaabb";
        QTest::newRow("typing after a run takes its look") << "aa.." << 2 << 0 << "x" << "" << "aaa..";
        QTest::newRow("at a line start: the first character's") << "..|bb" << 3 << 0 << "x" << ""
                                                                 << "..|bbb";
        QTest::newRow("in an empty line: base") << "aa||bb" << 3 << 0 << "x" << "" << "aa|.|bb";
        QTest::newRow("Return splits a run") << "aabb" << 2 << 0 << "|" << "" << "aa|bb";
        QTest::newRow("Return inside a run") << "aaaa" << 2 << 0 << "|" << "" << "aa|aa";
        QTest::newRow("joining lines") << "aa|bb" << 2 << 1 << "" << "" << "aabb";
        QTest::newRow("removal across lines") << "aab|cc|dd" << 1 << 6 << "" << "" << "add";
        QTest::newRow("lines pasted in a run") << "ab" << 1 << 0 << "x|y|z" << "" << "aa|a|ab";
        QTest::newRow("lines after shift down") << "a|b|c" << 2 << 0 << "|" << "" << "a||b|c";
        QTest::newRow("replacement in a given look") << "aaaa" << 1 << 2 << "xyz" << "c" << "accca";
        QTest::newRow("given base look") << "aaaa" << 1 << 1 << "x" << "." << "a.aa";
        QTest::newRow("same length keeps the looks") << "abab" << 1 << 2 << "xx" << "" << "abab";
        QTest::newRow("same length in a given look") << "abab" << 1 << 2 << "xx" << "c" << "accb";
        QTest::newRow("last line removed") << "aa|bb" << 2 << 3 << "" << "" << "aa";
    }
    void runsFollowEdits()
    {
        QFETCH(QString, before);
        QFETCH(int, pos);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(QString, given);
        QFETCH(QString, after);
        LineLooks looks;
        paint(looks, before);
        QString text = before;
        const int look = given.isEmpty() || given == u"."_s
                             ? -1 : looks.lookFor(rgbOf(given.at(0)), false, false);
        QVERIFY(edit(looks, text, pos, removed, inserted, look, !given.isEmpty()));
        QCOMPARE(picture(looks), after);
        QCOMPARE(linesTotal(looks), long(after.size()));
    }

    // A change the lines cannot have seen is refused, and nothing moves.
    void misfitChangesAreRefused()
    {
        LineLooks looks;
        paint(looks, u"aa|bb"_s);
        QVERIFY(!looks.replaceText(0, 1, 9, 0, {1}, 1, 1, -1, false));   // past the end
        QVERIFY(!looks.replaceText(0, 3, 0, 1, {3}, 4, 2, -1, false));   // column past the line
        QVERIFY(!looks.replaceText(0, 1, 0, 1, {3}, 2, 5, -1, false));   // count does not add up
        QCOMPARE(picture(looks), u"aa|bb"_s);
    }

    void paintingSplitsAndJoinsRuns_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("after");
        QTest::newRow("inside a run") << "aaaaaa" << 2 << 4 << "b" << "aabbaa";
        QTest::newRow("over two runs") << "aabbcc" << 1 << 5 << "d" << "addddc";
        QTest::newRow("base clears") << "aabbcc" << 1 << 5 << "." << "a....c";
        QTest::newRow("joins a neighbour") << "aa..bb" << 2 << 4 << "a" << "aaaabb";
        QTest::newRow("past the line's end is cut") << "..." << 1 << 9 << "a" << ".aa";
    }
    void paintingSplitsAndJoinsRuns()
    {
        QFETCH(QString, before);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, look);
        QFETCH(QString, after);
        LineLooks looks;
        paint(looks, before);
        looks.paintLine(0, from, to,
                        look == u"."_s ? -1 : looks.lookFor(rgbOf(look.at(0)), false, false));
        QCOMPARE(picture(looks), after);
        // Runs stay sorted, apart and merged: one per stretch of one look.
        const auto &runs = looks.lines()[0].runs;
        for (int i = 1; i < runs.size(); ++i)
            QVERIFY(runs[i - 1].end < runs[i].start
                    || (runs[i - 1].end == runs[i].start && runs[i - 1].look != runs[i].look));
    }

    void lookTable()
    {
        LineLooks looks;
        looks.setBase(qRgb(0, 0, 0), false, false);
        QCOMPARE(looks.lookFor(qRgb(0, 0, 0), false, false), -1);
        const int a = looks.lookFor(qRgb(0, 0, 255), true, false);
        QCOMPARE(looks.lookFor(qRgb(0, 0, 255), true, false), a);
        QVERIFY(looks.lookFor(qRgb(0, 0, 255), false, false) != a);
        QCOMPARE(looks.look(a).format.foreground().color().rgb(), qRgb(0, 0, 255));
        QCOMPARE(looks.look(a).format.fontWeight(), int(QFont::Bold));
        // A new base look: its runs are no runs any more.
        looks.reset({4});
        looks.paintLine(0, 1, 3, a);
        QVERIFY(looks.setBase(qRgb(0, 0, 255), true, false));
        QVERIFY(looks.lines()[0].runs.empty());
        QCOMPARE(looks.lookFor(qRgb(0, 0, 255), true, false), -1);
        QVERIFY(!looks.setBase(qRgb(0, 0, 255), true, false));
    }

    // Each undo item keeps the looks of the lines it changed: undoing it
    // brings back the picture before it, redoing the one after it.
    void undoSwapsLooks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("steps");   // ';'-separated: "e pos removed inserted" or "p line from to look" or "clear"
        QTest::newRow("typing") << "aabb" << "e 2 0 xyz";
        QTest::newRow("Return and join") << "aa|bb|cc" << "e 4 0 |;e 1 3 ";
        QTest::newRow("paste of lines") << "ab|cd" << "e 1 0 x|y|z";
        QTest::newRow("paint") << "aa|bb" << "p 1 0 2 c";
        QTest::newRow("edit then paint in one item") << "aa|bb" << "e 1 1 x|y;p 0 0 1 c;p 2 0 2 d";
        QTest::newRow("clear") << "ab|cd||e" << "clear";
        QTest::newRow("base takes a look") << "ab|ba" << "base a";
    }
    void undoSwapsLooks()
    {
        QFETCH(QString, before);
        QFETCH(QString, steps);
        int items = 0;
        UndoCount undoCount(items);
        LineLooks looks;
        looks.setUndoItems(&undoCount);
        paint(looks, before);   // (no undo item yet: nothing kept)
        QCOMPARE(looks.undoEntries(), size_t(0));
        items = 1;
        QString text = before;
        for (const QString &step : steps.split(u';')) {
            const QStringList w = step.split(u' ');
            if (w[0] == u"e"_s) {
                QVERIFY(edit(looks, text, w[1].toInt(), w[2].toInt(), w.value(3)));
            } else if (w[0] == u"p"_s) {
                looks.paintLine(w[1].toLong(), w[2].toInt(), w[3].toInt(),
                                looks.lookFor(rgbOf(w[4].at(0)), false, false));
            } else if (w[0] == u"clear"_s) {
                looks.clearRuns(false);
            } else {
                looks.setBase(rgbOf(w[1].at(0)), false, false);
            }
        }
        const QString after = picture(looks);
        QCOMPARE(looks.undoEntries(), size_t(1));   // one item, one entry
        for (int round = 0; round < 2; ++round) {
            items = 0;   // undone
            QVERIFY(looks.replay());
            QCOMPARE(looks.redoEntries(), size_t(1));
            QCOMPARE(picture(looks), before);
            QCOMPARE(linesTotal(looks), long(before.size()));
            items = 1;   // redone
            QVERIFY(looks.replay());   // a redo that swaps looks reports them too
            QCOMPARE(looks.undoEntries(), size_t(1));
            QCOMPARE(picture(looks), after);
        }
    }

    // Items undo one at a time, newest first, and a new edit after an undo
    // leaves the older items in place.
    void undoItemsInOrder()
    {
        int items = 0;
        UndoCount undoCount(items);
        LineLooks looks;
        looks.setUndoItems(&undoCount);
        paint(looks, u"aaaa"_s);
        QString text = u"aaaa"_s;
        items = 1;
        looks.paintLine(0, 0, 1, looks.lookFor(rgbOf(u'b'), false, false));
        const QString one = picture(looks);
        items = 2;
        QVERIFY(edit(looks, text, 4, 0, u"|cc"_s));
        looks.paintLine(1, 0, 2, looks.lookFor(rgbOf(u'c'), false, false));
        const QString two = picture(looks);
        QCOMPARE(looks.undoEntries(), size_t(2));
        items = 1;
        QVERIFY(looks.replay());
        QCOMPARE(picture(looks), one);
        items = 0;
        QVERIFY(looks.replay());
        QCOMPARE(picture(looks), u"aaaa"_s);
        items = 2;   // both redone at once
        QVERIFY(looks.replay());
        QCOMPARE(picture(looks), two);
        QCOMPARE(looks.undoEntries(), size_t(2));
        QVERIFY(!looks.replay());   // nothing crossed
        QCOMPARE(picture(looks), two);
        // Lines that no longer fit an entry make the history go.
        looks.forgetHistory();
        looks.reset({1, 1, 1});
        items = 3;
        looks.paintLine(2, 0, 1, looks.lookFor(rgbOf(u'b'), false, false));   // top 2, bottom 0
        looks.lines().erase(0, 3);
        items = 2;
        QVERIFY(looks.replay());
        QCOMPARE(looks.undoEntries() + looks.redoEntries(), size_t(0));
    }

    // Paints made while recording is off keep nothing for undo.
    void paintsOutsideRecordingKeepNothing()
    {
        int items = 1;
        UndoCount undoCount(items);
        LineLooks looks;
        looks.setUndoItems(&undoCount);
        looks.reset({3});
        looks.setRecording(false);
        looks.paintLine(0, 0, 2, looks.lookFor(rgbOf(u'a'), false, false));
        QCOMPARE(looks.undoEntries(), size_t(0));
        looks.setRecording(true);
        looks.paintLine(0, 2, 3, looks.lookFor(rgbOf(u'b'), false, false));
        QCOMPARE(looks.undoEntries(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestLineLooks)
#include "tst_linelooks.moc"
