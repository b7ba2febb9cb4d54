// Every checker of the item-line grammar on hostile input: random and
// truncated lines, deep nesting, very long lines, non-ASCII text. Each call
// must return, keep its result inside the text, change nothing but the
// letter case of ASCII letters, colour nothing outside its line and leave no
// @Function call or tag open behind it.
#include <QRandomGenerator>
#include <QtTest>

#include "grammartest.h"
#include "testsupport.h"

using namespace modTQXSyntaxHighlighter;

namespace {

// Runs every item-line checker on generated text and checks that each call returns and that its
// result stays inside the text. It also checks that each call changes the text only in the case of
// ASCII letters, colours nothing outside the line, and leaves the function stack and tag empty.
// randomLine builds lines from kTokens with seeded generators, so every run sees the same input.
// colorBetween frames a line between kBefore and kAfter in one shared RichTextBox, runs
// ColorItemLine in a batch, and then compares the text and its rendering.
// checkersOnRandomArguments calls single checkers directly at random start positions, including
// positions outside the line. kSections ends with an empty name, so lines are also coloured with
// no section set.
const QStringList kSections = {
    "[AUTHOR]", "[ADS]", "[DISADS]", "[QUIRKS]", "[POWERS]", "[BONUS]", "[STATS]", "[SKILLS]",
    "[SPELLS]", "[GROUPS]", "[MODS]", "[PACKAGES]", "[ELSEWHERE]", "",
};
// Used both as the open tag in CheckState and as the field tag given to CheckWizardField.
const QStringList kFieldTags = {
    "cat(", "cost(", "gives(", "mods(", "name(", "needs(", "notes(", "page(", "upto(",
    "castingcost(", "duration(", "time(", "default(", "basevalue(", "down(", "maxscore(",
    "minscore(", "step(", "symbol(", "up(", "value(", "round(", "display(", "doubleinplay(", "type(",
};
// Entries listed twice are drawn twice as often. The Kelvin sign and long s have case mappings
// that reach ASCII letters, and sameButCase rejects any such change.
const QStringList kTokens = {
    // grammar words, in several cases
    "gives(", "Needs(", "NOTES(", "default(", "upto(", "basevalue(", "type(", "round(", "up(",
    "display(", "step(", "minscore(", "cat(", "page(", "SK:", "sk:", "AD:", "SK_RL:", "sk_rl:",
    "ST:", "PA:", "GR:", "XX:", "ADD=", "add=", "CREATE=", "MESSAGE=", "EMESSAGE=", " .WITH. ",
    " .and. ", " .AT. ", "Race", "stadj", "@MAX(", "@if(", "@sqr(", "@FOO(", "@", "then", "ELSE",
    "to", "upto", "pts", "PTS", "SkillPoints", "%level", "colleges", "prereq", "InPlay", "yes",
    "No", "down", "P/A", "m/vh", " ~p ",
    // punctuation and white space
    "(", ")", "(", ")", ",", ",", ":", "|", "\"", "_", "\t", "\r\n", " ", " ", "  ", "<", ">",
    "=", ">=", "{", "}", "[", "]", "+", "-", "*", "/", "%", ".",
    // digits, letters, other scripts
    "1", "12", "0.5", "x", "Name", "Foo", "é", "ß", "Ω", "Ĩ", "\u212A", "\u017F", "😀", "\u00A0",
};

// Picks between 0 and maxTokens tokens inclusive, so an empty line is possible.
QString randomLine(QRandomGenerator &rng, int maxTokens)
{
    QString s;
    // bounded excludes its upper limit, hence the + 1.
    const int count = int(rng.bounded(maxTokens + 1));
    for (int k = 0; k < count; ++k)
        s += kTokens.at(int(rng.bounded(qsizetype(kTokens.size()))));
    return s;
}

// The same text but for the letter case of ASCII letters.
bool sameButCase(const QString &a, const QString &b)
{
    // A difference in length fails at once; after that, characters are compared position by
    // position.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a.at(i), y = b.at(i);
        // A difference is allowed only when both characters are ASCII, the first is a letter, and
        // they are equal in lower case. For example, 'a' against 'A' passes, while 'é' against 'É'
        // or 'a' against 'b' fails.
        if (x != y && !(x.unicode() < 128 && y.unicode() < 128 && x.isLetter()
                        && x.toLower() == y.toLower()))
            return false;
    }
    return true;
}

// These texts frame the line under test, so any colour or change that leaks past either end shows
// up in the start or end checks.
const QString kBefore = QStringLiteral("before~");
const QString kAfter = QStringLiteral("~after");

} // namespace

class TestGrammarRobustness : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void randomLines();
    void truncatedLines();
    void checkersOnRandomArguments();
    void wizardFieldsOnRandomText();
    void hugeLines_data();
    void hugeLines();
private:
    // Colours `line` as an item line of `section` between two other texts
    // (held: held by the box until the batch ends, as a file being opened);
    // returns the result rendered.
    QString colorBetween(const QString &section, const QString &line, bool held = false);
    // This box is created once in initTestCase and shared by every test, and each call resets its
    // text.
    RichTextBox *m_box = nullptr;
};

void TestGrammarRobustness::initTestCase()
{
    testsupport::UseTemporarySettings();
    m_box = new RichTextBox;
    // The syntax colours are loaded once, before any line is coloured or rendered.
    LoadSyntaxColors();
}

QString TestGrammarRobustness::colorBetween(const QString &section, const QString &line, bool held)
{
    // A held text stays with the box until the batch ends, and the held and unheld paths must give
    // the same rendering.
    if (held)
        m_box->HoldText(kBefore + line + kAfter);
    else
        m_box->setText(kBefore + line + kAfter);
    // The text is read back from the box, not built from the arguments, so every comparison uses
    // the text as the box stores it.
    const QString before = m_box->Text();
    // The slice drops the frame. For example, "before~ab~after" has 15 characters, and mid(7, 15 -
    // 7 - 6) gives "ab".
    const QString text = before.mid(kBefore.size(), before.size() - kBefore.size() - kAfter.size());
    // The guard makes m_box the current control until colorBetween returns.
    const CurrentControl current(m_box);
    CurrentSection = section;
    CheckState state;
    state.section = section;
    {
        RichTextBox::BatchGuard batch(m_box);
        ResetPreviewFormat();
        ControlSink sink(m_box);
        // The offset kBefore.size() maps line positions onto box positions after the prefix, and
        // the check starts at position 1.
        ColorItemLine(LineCheck{kBefore.size(), text, state, sink}, 1);
    }
    const QString after = m_box->Text();
    const QString where = section + QLatin1Char(' ') + line.left(200);
    // QVERIFY returns from the enclosing function on failure, so the checks sit in a lambda and
    // colorBetween can still return a value. Callers then look at QTest::currentTestFailed.
    [&] {
        QVERIFY2(!m_box->TextHeld(), qPrintable(where));
        QVERIFY2(sameButCase(before, after), qPrintable(where));
        QVERIFY2(after.startsWith(kBefore) && after.endsWith(kAfter), qPrintable(where));
        // A function stack with nothing left open holds exactly one empty entry.
        QCOMPARE(state.functions, QStringList{QString()});
        QCOMPARE(state.tag, QString());
    }();
    // Nothing outside the line is coloured.
    const QString out = grammartest::Render(m_box);
    [&] {
        QVERIFY2(out.startsWith(kBefore) && out.endsWith(kAfter),
                 qPrintable(where + " -> " + out.left(300)));
    }();
    return out;
}

void TestGrammarRobustness::randomLines()
{
    // The fixed seed makes the 300 lines the same on every run, so a failure can be reproduced.
    QRandomGenerator rng(20261212);
    for (int k = 0; k < 300; ++k) {
        const QString line = randomLine(rng, 30);
        // Each line is coloured in all 14 section names, both unheld and held, which gives 8400
        // calls in all.
        for (const QString &section : kSections) {
            const QString shown = colorBetween(section, line);
            // A text held until the pass ends comes out the same.
            const QString held = colorBetween(section, line, true);
            // The check stops at the first failure, because failures inside colorBetween's lambdas
            // do not end this function.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(held, shown);
        }
    }
}

void TestGrammarRobustness::truncatedLines()
{
    // Realistic lines cut at every length.
    const QList<QPair<QString, QString>> lines = {
        {"[SKILLS]", "Broadsword, P/A, default(DX-5, SK:Sword-2), needs(ST >= 10 | SK:Foo), page(B51)"},
        {"[ADS]", "Name, 5, gives(@IF(ST > 10 then @MAX(ST, 2) else 1) to SkillPoints upto 5, +2 pts SK:Foo)"},
        {"[STATS]", "ST, basevalue(SK_RL:Foo + \"a-b\"), round(down), display(yes), minscore(10), up(1/2)"},
        {"[PACKAGES]", "CREATE=SK:Sword, P/A, needs(x) .WITH. Fine, +5% .AND. Cheap .AT. 10 pts"},
        {"[PACKAGES]", "EMESSAGE=You got ~P and ~P .WITH. Sword"},
        {"[PACKAGES]", "ADD=STAdj .AT. +2"},
        {"[BONUS]", "+2 SK:Foo"},
        {"[GROUPS]", "SK:Foo: Bar"},
    };
    for (const auto &[section, line] : lines) {
        // Lengths run from 0 to the full size, so every prefix and every suffix is tried,
        // including the empty string and the whole line.
        for (int len = 0; len <= line.size(); ++len) {
            colorBetween(section, line.left(len));
            colorBetween(section, line.mid(len));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestGrammarRobustness::checkersOnRandomArguments()
{
    using Checker = std::function<long(const LineCheck &, long)>;
    const QList<QPair<const char *, Checker>> checkers = {
        {"NumberList )", [](const LineCheck &l, long s) { return CheckNumberList(l, s, QLatin1Char(')')); }},
        {"NumberList ,", [](const LineCheck &l, long s) { return CheckNumberList(l, s, QLatin1Char(',')); }},
        {"ScoreLimit", [](const LineCheck &l, long s) { return CheckScoreLimit(l, s); }},
        {"ModValue", [](const LineCheck &l, long s) { return CheckModValue(l, s); }},
        {"YesNo", [](const LineCheck &l, long s) { return CheckYesNoTag(l, s); }},
        {"Numeric", [](const LineCheck &l, long s) { return CheckNumericTag(l, s); }},
        {"Round", [](const LineCheck &l, long s) { return CheckRoundTag(l, s); }},
        {"SkillType )", [](const LineCheck &l, long s) { return CheckSkillType(l, s, QLatin1Char(')')); }},
        {"SkillType ,", [](const LineCheck &l, long s) { return CheckSkillType(l, s, QLatin1Char(',')); }},
        {"FreeText", [](const LineCheck &l, long s) { return CheckFreeTextTag(l, s); }},
        {"Needs", [](const LineCheck &l, long s) { return CheckNeedsTag(l, s); }},
        {"Gives", [](const LineCheck &l, long s) { return CheckGivesTag(l, s); }},
        {"Default", [](const LineCheck &l, long s) { return CheckDefaultTag(l, s); }},
        {"Formula", [](const LineCheck &l, long s) { return CheckFormulaTag(l, s); }},
        {"FunctionCall", [](const LineCheck &l, long s) {
             // An @IF( call is pushed first so that CheckFunctionCall has an open call to close.
             // This is also why only this checker is exempt from the stack check below.
             l.state.PushFunction(QStringLiteral("@IF("));
             return CheckFunctionCall(l, s);
         }},
        {"MarkErrorUntil", [](const LineCheck &l, long s) {
             // The error start can fall before the line or below zero, and the closing character
             // alternates between ')' and ',' with the parity of the start.
             long errorStart = s - 10;
             return MarkErrorUntil(l, s, errorStart, s % 2 ? QLatin1Char(')') : QLatin1Char(','));
         }},
    };
    QRandomGenerator rng(7);
    ControlSink sink(m_box);
    // Random arguments, then a few hostile ones.
    QStringList lines;
    for (int k = 0; k < 150; ++k)
        lines << randomLine(rng, 25);
    QString calls, longLine;
    for (int k = 0; k < 10000; ++k)
        calls += QStringLiteral("@max(");
    while (longLine.size() < 100000)
        longLine += randomLine(rng, 50);
    // The hostile lines cover deep parentheses, unmatched closers, 10000 nested calls with and
    // without closers, a line of about 100000 characters, and a lone quote or @.
    lines << QString(10000, QLatin1Char('(')) + QString(10000, QLatin1Char(')'))
          << QString(10000, QLatin1Char(')')) << calls + QString(10000, QLatin1Char(')'))
          << calls << longLine << QStringLiteral("\"") << QStringLiteral("@");
    for (const QString &line : std::as_const(lines)) {
        const long n = line.size();
        for (const auto &[name, check] : checkers) {
            // The text is reset before each checker, so every checker sees the original line.
            m_box->setText(line);
            const QString before = m_box->Text();
            // For short lines the start runs from -1 to n + 2, which covers both ends and the
            // positions just outside them. For example, with n = 5, rng.bounded(9) gives 0 to 8,
            // and so a start from -1 to 7.
            const long start = n > 1000 ? 1 : long(rng.bounded(qint64(n + 4))) - 1;   // -1 .. n + 2
            CheckState state;
            // A random open tag is given so that checkers which branch on the tag take different
            // paths.
            state.tag = kFieldTags.at(int(rng.bounded(qsizetype(kFieldTags.size()))));
            long r;
            {
                // The batch ends before the text is compared.
                RichTextBox::BatchGuard batch(m_box);
                r = check(LineCheck{0, before, state, sink}, start);
            }
            const QString where = QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(start)
                                  + QLatin1Char(' ') + line.left(200);
            QVERIFY2(sameButCase(before, m_box->Text()), qPrintable(where));
            // The result must lie between 1 and n + 1 only when the start was already in that
            // range.
            if (start >= 1 && start <= n + 1)
                QVERIFY2(r >= 1 && r <= n + 1, qPrintable(where + " -> " + QString::number(r)));
            QVERIFY2((state.functions.size() == 1 && state.functions.first().isEmpty())
                         || QString::fromLatin1(name) == QLatin1String("FunctionCall"),
                     qPrintable(where));
        }
    }
}

void TestGrammarRobustness::wizardFieldsOnRandomText()
{
    QRandomGenerator rng(99);
    for (int k = 0; k < 200; ++k) {
        // Carriage returns and line feeds are stripped so that the field holds a single line.
        const QString text = randomLine(rng, 20).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (const QString &tag : kFieldTags) {
            m_box->setText(text);
            const QString before = m_box->Text();
            // CheckWizardField is only required to leave the text unchanged apart from the case of
            // ASCII letters.
            CheckWizardField(m_box, tag);
            QVERIFY2(sameButCase(before, m_box->Text()), qPrintable(tag + text));
        }
    }
}

void TestGrammarRobustness::hugeLines_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("line");
    // Each tag below wraps 10000 opening parentheses, an x and 10000 closing ones.
    const QString open(10000, QLatin1Char('(')), close(10000, QLatin1Char(')'));
    for (const char *tag : {"needs(", "gives(+1 to ", "upto(", "default(", "notes(", "minscore(", "up("})
        QTest::newRow(qPrintable(QStringLiteral("10000 parentheses in ") + tag))
            << "[PACKAGES]" << QStringLiteral("Name, 5, ") + tag + open + "x" + close + ")";
    QString calls;
    for (int k = 0; k < 10000; ++k)
        calls += QStringLiteral("@MAX(");
    // Nested @MAX( calls make the function stack 10000 deep inside one tag.
    QTest::newRow("10000 nested calls in upto(") << "[ADS]" << "Name, 5, upto(" + calls + "1" + QString(10000, ')') + ")";
    QTest::newRow("10000 nested calls in gives(") << "[ADS]" << "Name, 5, gives(" + calls + "1, 2" + QString(10000, ')') + " to ST)";
    QTest::newRow("10000 parentheses in a name") << "[ADS]" << open + close + ", 5";
    QTest::newRow("10000 parentheses in a group") << "[GROUPS]" << "SK:" + open + close;
    QTest::newRow("10000 parentheses in a package") << "[PACKAGES]" << "ADD=SK:" + open + close + " .AT. 3";

    QRandomGenerator rng(100000);
    QString random;
    // The fixed seed gives the same random text of about 100000 characters on every run.
    while (random.size() < 100000)
        random += randomLine(rng, 50);
    // All six sections share this one random text.
    for (const QString section : {"[ADS]", "[SKILLS]", "[STATS]", "[PACKAGES]", "[BONUS]", "[GROUPS]"})
        QTest::newRow(qPrintable("100000 random characters in " + section)) << section << random;
    QTest::newRow("100000 characters of notes") << "[ADS]" << "Name, 5, notes(" + QString(100000, 'a') + ")";
    QTest::newRow("100000 commas") << "[ADS]" << "Name" + QString(100000, ',');
    QTest::newRow("100000 at signs in gives") << "[ADS]" << "Name, 5, gives(" + QString(100000, '@') + ")";
    QTest::newRow("100000 at signs in needs") << "[ADS]" << "Name, 5, needs(ST > " + QString(100000, '@') + ")";
    QTest::newRow("50000 elements in needs") << "[ADS]" << "Name, 5, needs(" + QStringLiteral("1|").repeated(50000) + ")";
    QTest::newRow("50000 bonuses in gives") << "[ADS]" << "Name, 5, gives(" + QStringLiteral("+1 to ST,").repeated(20000) + "+1 to ST)";
    QTest::newRow("50000 math characters") << "[STATS]" << "ST, basevalue(" + QStringLiteral("+-").repeated(50000) + ")";
    QTest::newRow("50000 modifiers") << "[PACKAGES]" << "CREATE=AD:Foo .WITH. " + QStringLiteral("M .AND. ").repeated(12000) + "M";
    QTest::newRow("50000 markers") << "[PACKAGES]" << "EMESSAGE=x .WITH. " + QStringLiteral(" ~p ").repeated(20000);
    // These lines end inside a quote or right after @, so the checkers must stop at the end of the
    // text.
    QTest::newRow("lone quote and @ at the end") << "[ADS]" << "Name, 5, gives(\"+1 to ST), needs(\"@";
    QTest::newRow("@ at the end") << "[ADS]" << "Name, 5, upto(ST)@";
}

void TestGrammarRobustness::hugeLines()
{
    QFETCH(QString, section);
    QFETCH(QString, line);
    // Beyond returning, each row must pass the checks inside colorBetween.
    colorBetween(section, line);
}

QTEST_MAIN(TestGrammarRobustness)
#include "tst_grammarrobustness.moc"
