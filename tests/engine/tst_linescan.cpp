// The scan helpers the checkers share: letter-case compares that must say
// what Qt's case-insensitive compare says (also for the non-ASCII letters that
// Unicode folding maps onto ASCII ones), word lists, gathered words, the
// canonical rewrite and the parenthesis balance.
#include <QRandomGenerator>
#include <QtTest>

#include "engine/grammar.h"
#include "engine/linescan.h"
#include "grammartest.h"
#include "testsupport.h"

using namespace modTQXSyntaxHighlighter;
namespace g = modTQXSyntaxHighlighter::grammar;

// Qt Test fixture for the shared scan helpers, with one RichTextBox that the rewrite rows reset
// before each use.
class TestLineScan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void caseComparesAgreeWithQt();
    void wordListMatches_data();
    void wordListMatches();
    void gatheredWords_data();
    void gatheredWords();
    void rewrite_data();
    void rewrite();
    void parenthesesBalance_data();
    void parenthesesBalance();
private:
    RichTextBox *m_box = nullptr;
};

void TestLineScan::initTestCase()
{
    // Runs before LoadSyntaxColors so the colours are read through the settings it sets up.
    testsupport::UseTemporarySettings();
    m_box = new RichTextBox;
    LoadSyntaxColors();
}

// Compares the helpers against Qt's case-insensitive QString calls on 20000 randomly drawn pairs.
// The fixed seed makes any failure repeat with the same pair, which the message prints.
void TestLineScan::caseComparesAgreeWithQt()
{
    // Texts drawn from ASCII letters and the characters that Unicode folding
    // treats apart: KELVIN SIGN folds to "k", LONG S to "s"; sharp s, dotted and
    // dotless I, an accented letter, a surrogate pair and a lone surrogate.
    const QStringList pieces = {
        "a", "A", "k", "K", "s", "S", "i", "I", ":", " ", "\u212A", "\u017F", "\u00DF", "\u0130",
        "\u0131", "\u00E9", "\u00C9", QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xD83D)),
    };
    const QStringList asciiPieces = {"a", "A", "k", "K", "s", "S", "i", "I", ":", " "};
    QRandomGenerator rng(4711);
    // Joins 0 to maxPieces pieces, since bounded excludes its upper bound. The pieces are one or
    // two UTF-16 units long, so lengths in units vary.
    auto draw = [&rng](const QStringList &from, int maxPieces) {
        QString s;
        for (int n = int(rng.bounded(maxPieces + 1)); n > 0; --n)
            s += from.at(int(rng.bounded(qsizetype(from.size()))));
        return s;
    };
    int matches = 0;
    for (int k = 0; k < 20000; ++k) {
        // a may use any piece. b alternates between all pieces (odd k) and ASCII pieces only, so
        // both mixed pairs and pairs with an ASCII side come up often.
        const QString a = draw(pieces, 4), b = draw(k % 2 ? pieces : asciiPieces, 3);
        const QByteArray what = (a + " | " + b).toUtf8();
        const bool equal = a.compare(b, Qt::CaseInsensitive) == 0;
        matches += equal;
        QVERIFY2(scan::EqualsIgnoringCase(a, b) == equal, what.constData());
        QVERIFY2(scan::StartsWithIgnoringCase(a, b) == a.startsWith(b, Qt::CaseInsensitive), what.constData());
        QVERIFY2(scan::EndsWithIgnoringCase(a, b) == a.endsWith(b, Qt::CaseInsensitive), what.constData());
        // The needles of a line search are the grammar's words: ASCII.
        const QString needle = draw(asciiPieces, 2);
        if (needle.isEmpty())
            continue;
        // Start positions run from 0 to a.size() + 1, so searches beginning at or past the end are
        // compared too.
        const qsizetype from = qsizetype(rng.bounded(qsizetype(a.size() + 2)));
        QVERIFY2(scan::IndexOfIgnoringCase(a, needle, from) == a.indexOf(needle, from, Qt::CaseInsensitive),
                 (what + " find " + needle.toUtf8()).constData());
    }
    // The draw must reach matches, not only differences.
    QVERIFY(matches > 500);
    QVERIFY(scan::EqualsIgnoringCase(u"S\u212A:", u"sk:"));
    QVERIFY(scan::EqualsIgnoringCase(u"\u017Fk:", u"SK:"));
    // Sharp s does not match "ss": every match is one character against one character.
    QVERIFY(!scan::EqualsIgnoringCase(u"\u00DF", u"ss"));
}

void TestLineScan::wordListMatches_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("match");
    QTest::addColumn<QString>("canonical");
    // find reports Exact, IgnoreCase or None and puts the matched entry in its output argument. An
    // exact match wins even when an entry that matches only by case comes earlier ("To to" finds
    // "to"). Otherwise the first entry that matches by case is the one returned ("TO" gives "To").
    const int none = g::WordList::None, exact = g::WordList::Exact, ignoring = g::WordList::IgnoreCase;
    QTest::newRow("exact") << " SK: AD: " << "AD:" << exact << "AD:";
    QTest::newRow("letter case") << " SK: AD: " << "ad:" << ignoring << "AD:";
    QTest::newRow("exact entry wins over an earlier one") << " To to " << "to" << exact << "to";
    QTest::newRow("first entry of letter case") << " To to " << "TO" << ignoring << "To";
    QTest::newRow("first letter differs") << " SK: " << "AK:" << none << "";
    QTest::newRow("other length") << " SK: " << "SK" << none << "";
    QTest::newRow("empty word") << " SK: " << "" << none << "";
    QTest::newRow("longer than any entry") << " SK: " << QString(70, QLatin1Char('S')) << none << "";
    // Compared by lower case: KELVIN SIGN's is "k"; LONG S has none of its own.
    QTest::newRow("kelvin sign") << " SK: " << "S\u212A:" << ignoring << "SK:";
    QTest::newRow("kelvin sign first") << " KEY " << "\u212Aey" << ignoring << "KEY";
    QTest::newRow("long s") << " SK: " << "\u017Fk:" << none << "";
    QTest::newRow("other letter") << " SK: " << "S\u00C9:" << none << "";
    // Entries of one length whose first, second and last letters agree.
    QTest::newRow("entries alike at their ends") << " abXz abYz abZz " << "ABZZ" << ignoring << "abZz";
    QTest::newRow("exact entry after one of letter case") << " abXz ABYZ abYz " << "abYz" << exact << "abYz";
    QTest::newRow("none of the alike entries") << " abXz abYz " << "abWz" << none << "";
    QTest::newRow("kelvin sign inside") << " ABKDE " << "ab\u212Ade" << ignoring << "ABKDE";
    QTest::newRow("one-letter word") << " A B C " << "b" << ignoring << "B";
}

void TestLineScan::wordListMatches()
{
    QFETCH(QString, entries);
    QFETCH(QString, word);
    QFETCH(int, match);
    QFETCH(QString, canonical);
    // The list is built from narrow Latin-1 text, so its entries are ASCII while the words looked
    // up may be any UTF-16.
    const QByteArray latin = entries.toLatin1();
    const g::WordList list(latin.constData());
    QString found;
    QCOMPARE(int(list.find(word, &found)), match);
    QCOMPARE(found, canonical);
    QCOMPARE(list.contains(word), match != g::WordList::None);
}

// Indexes are 1-based positions in text, and gaps in them skip characters. withCloser(n) appends
// the character at n: "gi ves(" with 3 skipped gives "gives", and closing with 7 gives "gives(".
// With nothing added, only the closer remains (":").
void TestLineScan::gatheredWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("added");   // 1-based indexes
    QTest::addColumn<int>("closer");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("closed");
    QTest::newRow("one piece") << "gives(" << QList<int>{1, 2, 3, 4, 5} << 6 << "gives" << "gives(";
    QTest::newRow("skipped blank") << "gi ves(" << QList<int>{1, 2, 4, 5, 6} << 7 << "gives" << "gives(";
    QTest::newRow("closer apart") << "SK :" << QList<int>{1, 2} << 4 << "SK" << "SK:";
    QTest::newRow("skip then one piece") << "a_bcd:" << QList<int>{1, 3, 4, 5} << 6 << "abcd" << "abcd:";
    QTest::newRow("empty") << "x:" << QList<int>{} << 2 << "" << ":";
}

void TestLineScan::gatheredWords()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, added);
    QFETCH(int, closer);
    QFETCH(QString, word);
    QFETCH(QString, closed);
    scan::Word w(text);
    for (int i : added)
        w.add(i);
    QCOMPARE(w.isEmpty(), added.isEmpty());
    if (!added.isEmpty())
        QCOMPARE(w.start(), long(added.first()));
    QCOMPARE(w.view().toString(), word);
    // A copy goes on on its own; clearing starts afresh.
    scan::Word copy = w;
    QCOMPARE(w.withCloser(closer).toString(), closed);
    QCOMPARE(copy.view().toString(), word);
    w.clear();
    QVERIFY(w.isEmpty());
    // After clear, one added index yields just that character, text.mid(closer − 1, 1).
    w.add(closer);
    QCOMPARE(w.view().toString(), text.mid(closer - 1, 1));
    QCOMPARE(copy.view().toString(), word);
}

// from is a 1-based position. The text at from is replaced by the canonical spelling when it
// matches by lower case, and the result is true even when nothing changes. A different word, or
// one that runs past the end ("xs" from 2), gives false and leaves the text as it was.
void TestLineScan::rewrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");
    QTest::newRow("letter case") << "x sk:y" << 3 << "SK:" << true << "x SK:y";
    QTest::newRow("already canonical") << "SK:" << 1 << "SK:" << true << "SK:";
    QTest::newRow("other word") << "SP:" << 1 << "SK:" << false << "SP:";
    QTest::newRow("runs off the text") << "xs" << 2 << "SK:" << false << "xs";
    // Folding alone does not make the same letter: nothing is replaced.
    QTest::newRow("kelvin sign in the text") << "S\u212A:" << 1 << "SK:" << false << "S\u212A:";
    QTest::newRow("long s in the text") << "\u017Fk:" << 1 << "SK:" << false << "\u017Fk:";
    // A canonical spelling outside ASCII: the same letter where lower case and folding agree.
    QTest::newRow("kelvin sign canonical") << "ok" << 2 << "\u212A" << true << "o\u212A";
    QTest::newRow("long s canonical") << "os" << 2 << "\u017F" << false << "os";
}

void TestLineScan::rewrite()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QString, canonical);
    QFETCH(bool, result);
    QFETCH(QString, after);
    grammartest::Reset(m_box, text);
    // Rewrite scans the text read back from the box after Reset, and the result is read from the
    // box again.
    const QString before = m_box->Text();
    bool r;
    {
        RichTextBox::BatchGuard batch(m_box);
        CheckState state;
        ControlSink sink(m_box);
        r = scan::Rewrite(LineCheck{0, before, state, sink}, from, canonical);
    }
    QCOMPARE(r, result);
    QCOMPARE(m_box->Text(), after);
}

// A length of 16 puts rows on both sides of a 16-character boundary. Besides "(" and ")", the rows
// hold non-ASCII text, a surrogate pair and U+2028.
void TestLineScan::parenthesesBalance_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("balanced");
    const QString open16(16, QLatin1Char('(')), close16(16, QLatin1Char(')'));
    QTest::newRow("empty") << "" << true;
    QTest::newRow("one open") << "(" << false;
    QTest::newRow("pair") << "a(b)c" << true;
    // Only the two counts are compared, not the order, so ")(" counts as balanced.
    QTest::newRow("closed first") << ")(" << true;
    QTest::newRow("whole blocks") << open16 + close16 << true;
    QTest::newRow("block and tail") << open16 + close16 + "()" + "x" << true;
    QTest::newRow("one short across blocks") << open16 + QString(15, QLatin1Char(')')) << false;
    QTest::newRow("extra in the tail") << open16 + close16 + QString(17, QLatin1Char('x')) + ")" << false;
    QTest::newRow("other scripts") << QString::fromUtf8("(\u00E9\xF0\x9F\x98\x80)") + QString(40, QChar(0x2028)) << true;
    QTest::newRow("long line") << QString(5000, QLatin1Char('(')) + QString(4999, QLatin1Char(')')) << false;
}

void TestLineScan::parenthesesBalance()
{
    QFETCH(QString, text);
    QFETCH(bool, balanced);
    QCOMPARE(scan::ParenthesesBalance(text), balanced);
    // Each row is also checked against a plain count of "(" and ")" in the text.
    QCOMPARE(scan::ParenthesesBalance(text), text.count(QLatin1Char('(')) == text.count(QLatin1Char(')')));
}

QTEST_MAIN(TestLineScan)
#include "tst_linescan.moc"
