// The item-line grammar, by cases: each tests/engine/data/*.cases file holds
// lines ("< ") in a section ("[ADS]") or wizard fields of a tag ("{needs(}"),
// each followed by its expected rendering ("> ", see grammartest.h).
#include <QDir>
#include <QtTest>

#include "engine/grammar.h"
#include "grammartest.h"
#include "platform/registry.h"
#include "testsupport.h"

using namespace modTQXSyntaxHighlighter;

// Qt Test fixture for the item-line grammar. Slots run in declaration order against one shared
// RichTextBox, and some write shared state (CurrentSection, the WizardSyntaxCheck setting) that
// later slots then see.
class TestItemGrammar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cases_data();
    void cases();
    void fieldOptionOff();
    void fieldKeepsSelection();
    void fieldNeverChecksItselfAgain();
    void functionStackAcrossCalls();
    void checkerWithoutControl();
    void checkerReadsItsState_data();
    void checkerReadsItsState();
    void specialWordsByTag_data();
    void specialWordsByTag();
    void errorSpanStaysOnItsLine_data();
    void errorSpanStaysOnItsLine();
    void tablesAreConsistent();
    void sectionRules_data();
    void sectionRules();
    void markErrorUntil_data();
    void markErrorUntil();
private:
    // Created once in initTestCase and reused by every slot that renders; each slot first sets or
    // resets the text it checks.
    RichTextBox *m_box = nullptr;
};

void TestItemGrammar::initTestCase()
{
    // Runs before anything reads or saves a setting, so the SaveSetting calls in fieldOptionOff
    // and the colors LoadSyntaxColors reads go through the settings it sets up.
    testsupport::UseTemporarySettings();
    m_box = new RichTextBox;
    LoadSyntaxColors();
}

void TestItemGrammar::cases_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("fieldTag");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const QDir dir(QStringLiteral(TQX_TEST_DATA));
    const QStringList files = dir.entryList({QStringLiteral("*.cases")}, QDir::Files, QDir::Name);
    // An empty data directory fails the data function instead of yielding zero rows that would
    // pass.
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QString section, tag, input;
        int inputLine = 0;
        for (int k = 0; k < lines.size(); ++k) {
            QString line = lines.at(k);
            // Files saved with CRLF endings would otherwise keep a "\r" that breaks the "}" test
            // and ends up in the expected text.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.startsWith(QLatin1Char('['))) {
                section = line;
                tag.clear();
            } else if (line.startsWith(QLatin1Char('{')) && line.endsWith(QLatin1Char('}'))) {
                // "{needs(}" gives the tag "needs(".
                tag = line.mid(1, line.size() - 2);
            } else if (line.startsWith(QStringLiteral("< "))) {
                input = line.mid(2);
                inputLine = k + 1;
            } else if (line.startsWith(QStringLiteral("> "))) {
                // A "> " line with no pending "< " line fails and names the file and its 1-based
                // line; clearing inputLine after each row enforces one expectation per input.
                QVERIFY2(inputLine, qPrintable(name + QLatin1Char(':') + QString::number(k + 1)));
                const QString row = QStringLiteral("%1:%2 %3 %4")
                                        .arg(name).arg(inputLine).arg(tag.isEmpty() ? section : tag, input);
                QTest::newRow(qPrintable(row)) << section << tag << input << line.mid(2);
                inputLine = 0;
            }
        }
    }
}

// Section rows colour the line twice, first with text held until the pass ends and then plainly,
// and require the same rendering and text both times. Field rows run the wizard-field check
// instead. Both kinds must then match the expected rendering, give the same result through the
// control-free checkers, and change nothing but letter case.
void TestItemGrammar::cases()
{
    QFETCH(QString, section);
    QFETCH(QString, fieldTag);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const QString text = grammartest::Unescape(input);
    if (fieldTag.isEmpty()) {
        // A text held until the pass ends (a file being opened) comes out the same.
        grammartest::ColorLine(m_box, section, text, true);
        // After a held pass, no text may still be held by the box.
        QVERIFY(!m_box->TextHeld());
        const QString heldRender = grammartest::Render(m_box), heldText = m_box->Text();
        const CheckState after = grammartest::ColorLine(m_box, section, text);
        QCOMPARE(heldRender, grammartest::Render(m_box));
        QCOMPARE(heldText, m_box->Text());
        // Nothing stays open between lines.
        QCOMPARE(after.functions, QStringList{QString()});
        QCOMPARE(after.tag, QString());
    } else {
        // Field rows skip ColorLine, so the shared section is set here by hand.
        m_box->setText(text);
        CurrentSection = section;
        // A field check leaves the current control as it found it (a pass
        // that let events run keeps its document).
        RichTextBox document;
        // Makes document the current control (hRichEdit) for this scope, so the check below must
        // restore it rather than leave m_box or null behind.
        const CurrentControl current(&document);
        CheckWizardField(m_box, fieldTag);
        QCOMPARE(hRichEdit.data(), &document);
    }
    QCOMPARE(grammartest::Render(m_box), expected);
    // The checkers alone, with no control, report the same.
    QCOMPARE(grammartest::CheckWithoutControl(section, fieldTag, text), expected);
    // Only letter case may change.
    QCOMPARE(m_box->Text().toLower(), text.toLower());
}

// With WizardSyntaxCheck set to "False", the field check leaves both the blue formatting and the
// text untouched. Once the option is "True", "10x" in cost( is marked as one error run.
void TestItemGrammar::fieldOptionOff()
{
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("WizardSyntaxCheck"), QStringLiteral("False"));
    m_box->setText(QStringLiteral("10x"));
    // Paints the whole field blue so an untouched field can be told apart from one the check has
    // coloured.
    m_box->SetRangeFormat(0, 3, Qt::blue, false, false, false);
    CheckWizardField(m_box, QStringLiteral("cost("));
    QCOMPARE(m_box->SelColor(), QColor(Qt::blue));
    QCOMPARE(m_box->Text(), QStringLiteral("10x"));
    // The option is switched back on before the second check, and it stays on for the field checks
    // of the slots that follow.
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("WizardSyntaxCheck"), QStringLiteral("True"));
    CheckWizardField(m_box, QStringLiteral("cost("));
    QCOMPARE(grammartest::Render(m_box), QStringLiteral("«E:10x»"));
}

// The rewrites here ("TO"→"To", "skillpoints"→"SkillPoints") keep their lengths. SetSel(4, 9) is
// read back as start 4 and length 5, and the selection must come back the same.
void TestItemGrammar::fieldKeepsSelection()
{
    m_box->setText(QStringLiteral("+1 TO skillpoints"));
    m_box->SetSel(4, 9);
    CheckWizardField(m_box, QStringLiteral("gives("));
    QCOMPARE(m_box->Text(), QStringLiteral("+1 To SkillPoints"));
    QCOMPARE(m_box->SelStart(), 4L);
    QCOMPARE(m_box->SelLength(), 5L);
}

// The handler itself calls CheckWizardField, so the check's own rewrite of "yes" to "Yes" can
// re-enter it.
void TestItemGrammar::fieldNeverChecksItselfAgain()
{
    // A rewrite changes the field's text; a Change handler that checks the
    // field again must not run a check inside the check.
    RichTextBox field;
    field.SetEventMask(RichTextBox::ENM_CHANGE);
    int checks = 0;
    connect(&field, &RichTextBox::Change, &field, [&] {
        ++checks;
        CheckWizardField(&field, QStringLiteral("display("));
    });
    field.setText(QStringLiteral("yes"));
    QCOMPARE(field.Text(), QStringLiteral("Yes"));
    QCOMPARE(grammartest::Render(&field), QStringLiteral("«K:Yes»"));
    // One Change comes from setText and at most one more from the rewrite; any higher count fails.
    QVERIFY(checks >= 1 && checks <= 2);
}

// Positions are 1-based. In "@MAX(@MIN(1, 2), 3) + 1", with "@MAX(" already pushed, scanning from
// 6 (the "@" of @MIN) passes the nested call, which pushes and pops itself, and returns 19, the
// ")" that closes @MAX. That leaves the stack empty again.
void TestItemGrammar::functionStackAcrossCalls()
{
    // A call pushes, its ")" pops; an unclosed call ends with its text.
    CheckState state;
    ControlSink sink(m_box);
    const QString text = QStringLiteral("@MAX(@MIN(1, 2), 3) + 1");
    m_box->setText(text);
    state.PushFunction(QStringLiteral("@MAX("));
    QCOMPARE(CheckFunctionCall(LineCheck{0, text, state, sink}, 6), 19L);
    QCOMPARE(state.functions, QStringList{QString()});

    state.PushFunction(QStringLiteral("@IF("));
    state.PushFunction(QStringLiteral("@MAX("));
    // The first push replaces the empty-string entry instead of stacking on top of it, and the
    // list runs from bottom to top.
    QCOMPARE(state.functions, (QStringList{QStringLiteral("@IF("), QStringLiteral("@MAX(")}));
    const QString open = QStringLiteral("1, 2");
    // "1, 2" has no ")", so the scan returns one past the end (4 + 1 = 5) and pops only the
    // innermost call, leaving "@IF(" on top.
    QCOMPARE(CheckFunctionCall(LineCheck{0, open, state, sink}, 1), long(open.size()) + 1);
    QCOMPARE(state.TopFunction(), QStringLiteral("@IF("));
    state.PopFunction();
    QCOMPARE(state.functions, QStringList{QString()});
    // Popping an already empty stack keeps the single empty entry.
    state.PopFunction();
    QCOMPARE(state.functions, QStringList{QString()});
}

// The offset 100 is the line's 0-based start in some larger text, and each run lands at 100 +
// position − 1. "+" at position 1 goes to 100, "TO" at 4–5 goes to 103, "skillpoints" at 7–17 goes
// to 106 with length 11, and ")" at 18 goes to 117. The return value 18 is the ")" that ends the
// tag; "1" gets no run. Rewrite offsets use the same base, which Rewritten takes as its second
// argument.
void TestItemGrammar::checkerWithoutControl()
{
    // A checker on a plain string: runs and rewrites at the line's offsets,
    // the current section and the current control untouched.
    CurrentSection = QStringLiteral("[SKILLS]");
    const QString text = QStringLiteral("+1 TO skillpoints), x");
    CheckState state;
    state.tag = QStringLiteral("gives(");
    RecordingSink sink;
    QCOMPARE(CheckGivesTag(LineCheck{100, text, state, sink}, 1), 18L);
    const QList<StyleSpan> runs{{100, 1, Style::MathCharacters, false},
                               {103, 2, Style::Keywords, false},
                               {106, 11, Style::SpecialKeywords, false},
                               {117, 1, Style::ItemTags, false}};
    QCOMPARE(sink.runs, runs);
    const QList<TextRewrite> rewrites{{103, QStringLiteral("To")}, {106, QStringLiteral("SkillPoints")}};
    QCOMPARE(sink.rewrites, rewrites);
    QCOMPARE(sink.Rewritten(text, 100), QStringLiteral("+1 To SkillPoints), x"));
    QCOMPARE(state.functions, QStringList{QString()});
    QCOMPARE(CurrentSection, QStringLiteral("[SKILLS]"));
    // No current control is set before the call, and the checker must not set one.
    QVERIFY(hRichEdit.isNull());
}

// The shared section and the state's section are deliberately different in each row, so the result
// shows which one the checker read.
void TestItemGrammar::checkerReadsItsState_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("shared");
    QTest::addColumn<QString>("expected");
    // "No" rounds only in [STATS]: the checker goes by its state's section,
    // whatever the shared one says.
    QTest::newRow("stats") << "[STATS]" << "[ADS]" << "Name, round(«K:No»«T:)»";
    QTest::newRow("ads") << "[ADS]" << "[STATS]" << "Name, «E:round(no)»";
}

void TestItemGrammar::checkerReadsItsState()
{
    QFETCH(QString, section);
    QFETCH(QString, shared);
    QFETCH(QString, expected);
    CurrentSection = shared;
    const QString text = QStringLiteral("Name, round(no)");
    CheckState state;
    state.section = section;
    state.tag = QStringLiteral("round(");
    RecordingSink sink;
    // "Name, round(" is 12 characters long, so position 13 is the "n" of "no".
    CheckRoundTag(LineCheck{0, text, state, sink}, 13);
    QCOMPARE(grammartest::RenderRuns(text, sink), expected);
    QCOMPARE(CurrentSection, shared);
}

// The rows show that the canonical spelling depends on the tag ("PREREQ" becomes "prereq" under
// gives( but "Prereq" under upto(). A word from another tag's list is an error there ("%level" in
// needs(, "InPlay" in gives(). "then" is a keyword only while "@IF(" is the innermost call, and
// words in no list stay plain.
void TestItemGrammar::specialWordsByTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("gives point word") << "gives(" << "" << "skillpoints" << "«S:SkillPoints»";
    QTest::newRow("gives keyword") << "gives(" << "" << "to" << "«K:To»";
    QTest::newRow("gives spells") << "gives(" << "" << "Spells" << "«S:Spells»";
    QTest::newRow("needs colleges") << "needs(" << "" << "colleges" << "«S:Colleges»";
    QTest::newRow("needs spells") << "needs(" << "" << "SPELLS" << "«S:Spells»";
    QTest::newRow("gives word in needs") << "needs(" << "" << "%level" << "«E:%level»";
    QTest::newRow("upto word in gives") << "gives(" << "" << "InPlay" << "«E:InPlay»";
    QTest::newRow("prereq in upto") << "upto(" << "" << "prereq" << "«S:Prereq»";
    QTest::newRow("prereq in gives") << "gives(" << "" << "PREREQ" << "«S:prereq»";
    QTest::newRow("then in @IF") << "default(" << "@IF(" << "then" << "«K:THEN»";
    QTest::newRow("then outside @IF") << "default(" << "@MAX(" << "then" << "then";
    QTest::newRow("plain word") << "gives(" << "" << "ST" << "ST";
    QTest::newRow("to outside gives") << "needs(" << "" << "to" << "to";
}

void TestItemGrammar::specialWordsByTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, function);
    QFETCH(QString, word);
    QFETCH(QString, expected);
    grammartest::Reset(m_box, word);
    CheckState state;
    if (!function.isEmpty())
        state.PushFunction(function);
    state.tag = tag;
    {
        RichTextBox::BatchGuard batch(m_box);
        ControlSink sink(m_box);
        ColorSpecialWord(LineCheck{0, m_box->Text(), state, sink}, word);
    }
    QCOMPARE(grammartest::Render(m_box), expected);
}

// Each line holds an error that the checker marks up to the end of the line.
void TestItemGrammar::errorSpanStaysOnItsLine_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("line");
    QTest::newRow("cost without its comma") << "[ADS]" << "Name, 5x";
    QTest::newRow("mod value to the end") << "[MODS]" << "Mod, 5 per level";
    QTest::newRow("skill type to the end") << "[SKILLS]" << "Sword, X/Y";
    QTest::newRow("bare skill") << "[SKILLS]" << "Sword";
    QTest::newRow("group prefix") << "[GROUPS]" << "XX:Foo";
}

void TestItemGrammar::errorSpanStaysOnItsLine()
{
    // The line stands between other text of the control; its error span must
    // reach neither the character before it nor the one after it.
    QFETCH(QString, section);
    QFETCH(QString, line);
    // "before~" is 7 characters long, so the line starts at 0-based offset 7. That offset is
    // passed to the LineCheck, and the scan starts at position 1 of the line.
    m_box->setText(QStringLiteral("before~") + line + QStringLiteral("~after"));
    LoadSyntaxColors();
    const CurrentControl current(m_box);
    {
        RichTextBox::BatchGuard batch(m_box);
        ResetPreviewFormat();
        CheckState state;
        state.section = section;
        ControlSink sink(m_box);
        ColorItemLine(LineCheck{7, line, state, sink}, 1);
    }
    const QString out = grammartest::Render(m_box);
    // There must be an error run, and neither "~" next to the line may fall inside it.
    QVERIFY2(out.contains(QStringLiteral("«E:")), qPrintable(out));
    QVERIFY2(out.startsWith(QStringLiteral("before~")), qPrintable(out));
    QVERIFY2(out.endsWith(QStringLiteral("~after")), qPrintable(out));
}

// Cross-checks the grammar tables against each other. Section tag lists only hold item tags that
// have checkers. A section's bit set must have bit i set exactly when ItemTags entry i is in its
// list, and index lookups of checkers must agree with lookups by name. Wizard tags, function
// arities, prefix lists and the fixed list sizes are checked the same way.
void TestItemGrammar::tablesAreConsistent()
{
    namespace g = grammar;
    // Every tag a section allows is an item tag with a checker of its own.
    for (const char *section : {"[ADS]", "[DISADS]", "[QUIRKS]", "[POWERS]", "[SKILLS]", "[SPELLS]",
                                "[MODS]", "[STATS]", "[PACKAGES]"}) {
        const g::WordList *tags = g::SectionTags(QString::fromLatin1(section));
        QVERIFY2(tags, section);
        for (const QString &tag : tags->entries()) {
            QVERIFY2(g::ItemTags().find(tag) == g::WordList::Exact, qPrintable(tag));
            QVERIFY2(g::ItemTagChecker(tag) != g::Checker::None, qPrintable(tag));
        }
        // The section's set of item tags holds exactly the tags of its list,
        // and each item tag's checker is the one its spelling has.
        const quint64 set = g::SectionTagSet(QString::fromLatin1(section).toLower());
        const QStringList &all = g::ItemTags().entries();
        for (qsizetype i = 0; i < all.size(); ++i) {
            QCOMPARE(bool(set >> i & 1u), tags->contains(all.at(i)));
            QCOMPARE(g::ItemTagCheckerAt(i), g::ItemTagChecker(all.at(i)));
        }
    }
    QVERIFY(!g::SectionTags(QStringLiteral("[AUTHOR]")));
    // A section with no tag list gives a null list and an empty bit set.
    QCOMPARE(g::SectionTagSet(QStringLiteral("[AUTHOR]")), quint64(0));
    // A word in no list of special words is in none of the table's lists.
    for (const g::SpecialWords &row : g::SpecialWordTable())
        for (const QString &word : row.words->entries())
            QVERIFY2(g::AnySpecialWord().contains(word.toUpper()), qPrintable(word));
    // [PACKAGES] allows every item tag, in the same order, and the lower-case name finds it.
    QCOMPARE(g::SectionTags(QStringLiteral("[packages]"))->entries(), g::ItemTags().entries());
    // Every tag the wizards pass, but name(, has a checker.
    for (const char *tag : {"cat(", "cost(", "gives(", "mods(", "needs(", "notes(", "page(", "upto(",
                            "castingcost(", "duration(", "time(", "default(", "basevalue(", "down(",
                            "maxscore(", "minscore(", "step(", "symbol(", "up(", "value("})
        QVERIFY2(g::WizardFieldChecker(QString::fromLatin1(tag)) != g::Checker::None, tag);
    QCOMPARE(g::WizardFieldChecker(QStringLiteral("name(")), g::Checker::None);
    // Wizard-field lookup is case-sensitive: "Needs(" finds no checker, although "needs(" does.
    QCOMPARE(g::WizardFieldChecker(QStringLiteral("Needs(")), g::Checker::None);
    // Arity and the prefix lists.
    QCOMPARE(g::FunctionNames().entries().size(), 10);
    QCOMPARE(g::FunctionArity(QStringLiteral("@POWER(")), g::Arity::Two);
    QCOMPARE(g::FunctionArity(QStringLiteral("@NLOG(")), g::Arity::One);
    QCOMPARE(g::FunctionArity(QStringLiteral("@IF(")), g::Arity::If);
    for (const QString &name : g::FunctionNames().entries())
        QVERIFY(name.size() <= g::kLongestFunctionName);
    QCOMPARE(g::ReferencePrefixes().entries().size(), 15);
    for (const QString &p : g::AddPrefixes().entries())
        QVERIFY2(g::ReferencePrefixes().contains(p) || g::PackagePrefixes().contains(p), qPrintable(p));
    // "STAT:" maps to "[STATS]", so the referenced section is not always the prefix wrapped in
    // brackets.
    QCOMPARE(g::ReferencedSection(QStringLiteral("DISADS:")), QStringLiteral("[DISADS]"));
    QCOMPARE(g::ReferencedSection(QStringLiteral("STAT:")), QStringLiteral("[STATS]"));
    QCOMPARE(g::SkillCodes().entries().size(), 13);
}

void TestItemGrammar::sectionRules_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("tagAllowed");
    QTest::addColumn<bool>("plainPrefix");
    // The tag lookup ignores case ("Needs(") and the section lookup does too ("[mods]"). [AUTHOR]
    // has no tag list, so no tag is allowed there.
    QTest::newRow("needs in spells") << "[SPELLS]" << "Needs(" << true << true;
    QTest::newRow("gives in spells") << "[SPELLS]" << "gives(" << false << true;
    QTest::newRow("round in mods, any case") << "[mods]" << "round(" << true << true;
    QTest::newRow("type in ads") << "[ADS]" << "type(" << false << true;
    QTest::newRow("display in packages") << "[PACKAGES]" << "display(" << true << true;
    QTest::newRow("needs in author") << "[AUTHOR]" << "needs(" << false << true;
    QTest::newRow("PA: in bonus") << "[BONUS]" << "PA:" << false << false;
    QTest::newRow("st: in ads") << "[ADS]" << "st:" << false << false;
    QTest::newRow("STAT: in packages") << "[PACKAGES]" << "STAT:" << false << true;
    QTest::newRow("SK: in bonus") << "[BONUS]" << "SK:" << false << true;
}

void TestItemGrammar::sectionRules()
{
    QFETCH(QString, section);
    QFETCH(QString, word);
    QFETCH(bool, tagAllowed);
    QFETCH(bool, plainPrefix);
    QCOMPARE(IsTagAllowedInSection(section, word), tagAllowed);
    QCOMPARE(IsPlainPrefix(section, word), plainPrefix);
}

// scanStart and stop are 1-based positions, while errorStart is a 0-based offset at which the
// error run begins. In "a(b,c),d)" the "," at 4 lies inside parentheses and is passed over; the
// "," at 7 stops the scan. With ")" as the terminator, the ")" at 6 closes the "(" at 2, so the
// scan stops at 9. In "x(y)z" nothing stops it, so it returns 6 (length + 1) and the error runs to
// the end. An errorStart of −4 is drawn from offset 0.
void TestItemGrammar::markErrorUntil_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("scanStart");
    QTest::addColumn<long>("errorStart");
    QTest::addColumn<QChar>("terminator");
    QTest::addColumn<long>("stop");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comma outside parentheses") << "a(b,c),d)" << 1L << 1L << QChar(',') << 7L << "a«E:(b,c),»d)";
    QTest::newRow("parenthesis closing nothing") << "a(b,c),d)" << 1L << 1L << QChar(')') << 9L << "a«E:(b,c),d)»";
    QTest::newRow("start before the text") << "x)y" << 1L << -4L << QChar(')') << 2L << "«E:x)»y";
    QTest::newRow("no terminator: to the end") << "x(y)z" << 1L << 1L << QChar(')') << 6L << "x«E:(y)z»";
}

void TestItemGrammar::markErrorUntil()
{
    QFETCH(QString, text);
    QFETCH(long, scanStart);
    QFETCH(long, errorStart);
    QFETCH(QChar, terminator);
    QFETCH(long, stop);
    QFETCH(QString, expected);
    grammartest::Reset(m_box, text);
    {
        RichTextBox::BatchGuard batch(m_box);
        CheckState state;
        ControlSink sink(m_box);
        QCOMPARE(MarkErrorUntil(LineCheck{0, text, state, sink}, scanStart, errorStart, terminator), stop);
    }
    QVERIFY(errorStart >= 0);
    QCOMPARE(grammartest::Render(m_box), expected);
}

QTEST_MAIN(TestItemGrammar)
#include "tst_itemgrammar.moc"
