// Where composed entries land, logical lines and category lists.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "editing/doctext.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace modFunctions;

// Hands a "(" typed into an editable combo box to AutoCloseParenthesis with
// the combo's own line edit, as the wizards' type-ahead filter does.
class OpenParenthesisKey : public QObject
{
public:
    // Keeps the combo only to reach its line edit. The test owns the combo and declares it before
    // this filter, so the combo outlives it.
    explicit OpenParenthesisKey(QComboBox *combo) : m_combo(combo) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a key press whose text is "(" counts. The filter runs before the combo sees the
        // key, so AutoCloseParenthesis puts ")" at the caret and leaves the caret in front of it
        // (as autoCloseParenthesis shows: "needs" with the caret at 5 gives "needs)" with the
        // caret still at 5). The "(" is then typed ahead of it, giving "()".
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->text() == QLatin1String("("))
            AutoCloseParenthesis(m_combo->lineEdit());
        // Never swallows the key: the base filter returns false, so the "(" still reaches the
        // combo after the ")" was added.
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_combo;
};

// Checks where InsertItemIntoDocument puts a new entry, how logical lines are gathered, line
// lengths, category lists, automatic ")" and the combo drop width. All of them run on a
// RichTextBox filled with CRLF text.
class TestDocText : public QObject
{
    Q_OBJECT

    // Inserts "NEW" for a category of the combo (entries Alpha, Beta, Gamma).
    static QString insertInto(const QString &doc, const QString &header, int index,
                              bool useCombo = true)
    {
        // Builds a throwaway box and combo for each call. The tag is always taken from the combo's
        // item at index, so the tag is "<Beta>" for index 1 even when the box stands in for the
        // list.
        RichTextBox box;
        box.setText(doc);
        QComboBox combo;
        combo.addItems({"Alpha", "Beta", "Gamma"});
        // With useCombo false the box itself is passed where the list widget goes, and only the
        // tag string carries the category.
        InsertItemIntoDocument(header, "<" + combo.itemText(index) + ">",
                               useCombo ? static_cast<QWidget *>(&combo) : &box, index, &box);
        // Typing "NEW" over the selection that the insertion leaves shows where the caret landed.
        box.setSelText("NEW");
        return box.Text();
    }

private slots:
    // MatchParenthesis is written by the tests below, so settings are kept apart from the real
    // ones for the whole run.
    void initTestCase() { testsupport::UseTemporarySettings(); }

    // Each document opens with the version line, and each expected text is the full result after
    // "NEW" is typed at the caret.
    void insertion_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        const QString v = "Version=2\r\n";
        // <Beta> is already there: NEW goes straight under its tag, above the older "old" entry.
        QTest::newRow("existing category: newest first")
            << v + "[SKILLS]\r\n<Beta>\r\nold\r\n" << "[Skills]" << 1
            << v + "[SKILLS]\r\n<Beta>\r\nNEW\r\nold\r\n";
        // Header and tag match regardless of case, and the document keeps its own spelling.
        QTest::newRow("case-differing category")
            << v + "[Skills]\r\n<beta>\r\nold\r\n" << "[SKILLS]" << 1
            << v + "[Skills]\r\n<beta>\r\nNEW\r\nold\r\n";
        // With no [Skills] section, "x" first gets its missing line break, then a blank line, the
        // header as given, the tag and NEW.
        QTest::newRow("missing section is appended")
            << v + "[ADS]\r\nx" << "[Skills]" << 0
            << v + "[ADS]\r\nx\r\n\r\n[Skills]\r\n<Alpha>\r\nNEW\r\n";
        // Beta (index 1) is missing: it goes in front of <Gamma>, the next category of the combo
        // that the section has, and a blank line follows NEW.
        QTest::newRow("new category before its successor")
            << v + "[SKILLS]\r\n<Alpha>\r\na\r\n<Gamma>\r\ng\r\n" << "[SKILLS]" << 1
            << v + "[SKILLS]\r\n<Alpha>\r\na\r\n<Beta>\r\nNEW\r\n\r\n<Gamma>\r\ng\r\n";
        // Gamma has no successor: it goes at the end of SKILLS, just above [MODS].
        QTest::newRow("last category goes to the section end")
            << v + "[SKILLS]\r\n<Alpha>\r\na\r\n[MODS]\r\nm\r\n" << "[SKILLS]" << 2
            << v + "[SKILLS]\r\n<Alpha>\r\na\r\n<Gamma>\r\nNEW\r\n\r\n[MODS]\r\nm\r\n";
        // Gamma, Beta's successor, is not in the section, so Beta also lands at the section end
        // rather than above the header.
        QTest::newRow("successor missing: section end, not above the header")
            << v + "[SKILLS]\r\n<Alpha>\r\na\r\n[MODS]\r\nm\r\n" << "[SKILLS]" << 1
            << v + "[SKILLS]\r\n<Alpha>\r\na\r\n<Beta>\r\nNEW\r\n\r\n[MODS]\r\nm\r\n";
        // When the text ends without a break, one is added after "last entry", and no blank line
        // follows NEW.
        QTest::newRow("no final line break: nothing split")
            << v + "[SKILLS]\r\n<Alpha>\r\nlast entry" << "[SKILLS]" << 2
            << v + "[SKILLS]\r\n<Alpha>\r\nlast entry\r\n<Gamma>\r\nNEW\r\n";
        // The "[y]" inside an entry line is not taken as the next section's header, so Gamma goes
        // to the end of the text.
        QTest::newRow("a [ inside an entry does not end the section")
            << v + "[SKILLS]\r\n<Alpha>\r\nx needs([y])\r\n" << "[SKILLS]" << 2
            << v + "[SKILLS]\r\n<Alpha>\r\nx needs([y])\r\n<Gamma>\r\nNEW\r\n\r\n";
    }
    void insertion()
    {
        QFETCH(QString, doc);
        QFETCH(QString, header);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(insertInto(doc, header, index), expected);
    }

    void insertionWithoutCombo()
    {
        // The section has no categories yet: <Alpha> and NEW go right under the header, ahead of
        // the uncategorised "old".
        const QString out = insertInto("Version=2\r\n[SKILLS]\r\nold\r\n", "[SKILLS]", 0, false);
        QCOMPARE(out, QString("Version=2\r\n[SKILLS]\r\n<Alpha>\r\nNEW\r\nold\r\n"));
    }

    void insertedTextLookAndProtection()
    {
        RichTextBox box;
        box.setText("Version=2");
        // Marks the nine characters of "Version=2" as the protected version line before anything
        // is inserted after it.
        box.SetRangeFormat(0, 9, Qt::blue, true, false, true);   // the protected version line
        QComboBox combo;
        combo.addItem("Alpha");
        InsertItemIntoDocument("[Skills]", "<Alpha>", &combo, 0, &box);
        box.setSelText("NEW");
        // No Skills section exists, so it is appended. "Version=2" takes 0–8, the two line breaks
        // take 9–12, "[" sits at 13 and "<" at 23.
        QCOMPARE(box.Text(), QString("Version=2\r\n\r\n[Skills]\r\n<Alpha>\r\nNEW\r\n"));
        // From 11 on (past the first line break) nothing is protected, so the inserted text does
        // not take over the version line's protection.
        QVERIFY(!box.RangeHasProtected(11, box.TextLength()));  // nothing inherits protection
        box.SetSel(13, 14);
        // The "[" at 13 has the Sections colour.
        QCOMPARE(box.SelColor(), QColor(0, 128, 255));            // "Sections"
        box.SetSel(23, 24);
        // The "<" of the tag at 23 has the SubSections colour.
        QCOMPARE(box.SelColor(), QColor(255, 0, 255));            // "SubSections"
    }

    void fillSubSectionList_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("result");
        // No [SKILLS] section: the list stays empty and the call returns false.
        QTest::newRow("missing section") << "[ADS]\r\n<A>\r\n" << QStringList{} << false;
        // The header matches "[skills]" regardless of case. A section with no category line fills
        // nothing yet returns true.
        QTest::newRow("no categories") << "[skills]\r\nx\r\n[ADS]\r\n<A>\r\n" << QStringList{}
                                       << true;
        QTest::newRow("categories, more < later")
            << "[Skills]\r\n<A>\r\nx [b] y\r\n <B C> // c\r\n[ADS]\r\n<Z>\r\n"
            << QStringList{"A", "B C> // "} << true;
        // Both categories are listed, but here the call returns false.
        QTest::newRow("last < of the text") << "[SKILLS]\r\n<A>\r\n<B>\r\n"
                                           << QStringList{"A", "B"} << false;
    }
    void fillSubSectionList()
    {
        QFETCH(QString, doc);
        QFETCH(QStringList, entries);
        QFETCH(bool, result);
        RichTextBox box;
        box.setText(doc);
        QComboBox list;
        // The list is filled from the box's SKILLS section. The items are compared in order with
        // the expected entries.
        QCOMPARE(FillSubSectionList("[SKILLS]", &list, &box), result);
        QStringList got;
        for (int i = 0; i < list.count(); ++i)
            got << list.itemText(i);
        QCOMPARE(got, entries);
    }

    void logicalLine_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<long>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<long>("adjust");
        QTest::addColumn<long>("selLength");
        QTest::newRow("comma, bar, underscore, letter")
            << "a,\r\nb|\r\nc _\r\nd\r\nnext" << 1L << "a, _\r\nb| _\r\nc _\r\nd" << -4L << 16L;
        // A comment after the comma ends the logical line there; 9 = 7 characters plus the break.
        QTest::newRow("comment ends it") << "a, // x\r\nb\r\n" << 0L << "a, // x" << 0L << 9L;
        // A line opening with "*" is a comment line, so its trailing comma continues nothing; 6 =
        // 4 + 2.
        QTest::newRow("comment line ends it") << "* a,\r\nb\r\n" << 2L << "* a," << 0L << 6L;
        QTest::newRow("last line of the text") << "x\r\na,\r\n" << 3L << "a, _\r\n" << -2L << 8L;
        // Without a line break nothing is added, and 4 is clamped to the 2 characters there are.
        QTest::newRow("last line without break") << "a," << 0L << "a," << 0L << 4L;
    }
    void logicalLine()
    {
        QFETCH(QString, doc);
        QFETCH(long, caret);
        QFETCH(QString, expected);
        QFETCH(long, adjust);
        QFETCH(long, selLength);
        RichTextBox box;
        box.setText(doc);
        box.SetSel(caret, caret);
        // The line and the adjust come back through the references. Only the adjust is checked.
        long line = -1, adj = 0;
        QCOMPARE(GetLogicalLine(&box, line, adj), expected);
        QCOMPARE(adj, adjust);
        // Whatever the caret's column, the selection starts at the beginning of the caret's line.
        QCOMPARE(box.SelStart(), box.LineIndex(box.LineFromChar(caret)));
        // The expected length never runs past the end of the text.
        QCOMPARE(box.SelLength(), std::min(selLength, box.TextLength() - box.SelStart()));
    }

    // The length of the line holding a position, without its line break.
    void lineLength_data()
    {
        QTest::addColumn<long>("position");
        QTest::addColumn<long>("length");
        // Positions in "ab\r\ncde\r\n\r\nf": "ab" is 0–1, its break 2–3, "cde" 4–6, the breaks
        // 7–10 and "f" 11.
        QTest::newRow("first line") << 0L << 2L;
        // Position 2 is the "\r" after "ab" and still counts as that line.
        QTest::newRow("on the line break") << 2L << 2L;
        QTest::newRow("inside a line") << 5L << 3L;
        QTest::newRow("empty line") << 9L << 0L;
        QTest::newRow("last line without break") << 11L << 1L;
        // Position 12 is past the last character and still belongs to the "f" line.
        QTest::newRow("end of the text") << 12L << 1L;
    }
    void lineLength()
    {
        QFETCH(long, position);
        QFETCH(long, length);
        RichTextBox box;
        box.setText("ab\r\ncde\r\n\r\nf");
        QCOMPARE(GetLineLength(&box, position), length);
        // GetLineText of the same line agrees with GetLineLength, so neither counts the line
        // break.
        QCOMPARE(GetLineText(&box, box.LineFromChar(position)).size(), length);
    }

    void autoCloseParenthesis()
    {
        RichTextBox box;
        box.setText("needs");
        box.SetSel(5, 5);
        AutoCloseParenthesis(&box);
        QCOMPARE(box.Text(), QString("needs)"));
        QCOMPARE(box.SelStart(), 5L);
        // The setting is stored as the text "False". After this the second call adds nothing.
        platform::SaveSetting("TQXEdit", "Options", "MatchParenthesis", "False");
        AutoCloseParenthesis(&box);
        QCOMPARE(box.Text(), QString("needs)"));
    }

    // Typed keys, sent to the widget the user types into: "(" brings its
    // ")", and typing ")" right before one added that way steps over it.
    void parenthesesWhileTyping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // "field" and "comboEdit" are wired as the wizards wire theirs: only
        // "(" is handled by the form (AutoCloseParenthesis), nothing on ")".
        for (const char *kind : {"combo", "line", "field", "comboEdit"}) {
            // Typing ")" right in front of an added ")" steps over it, so the text stays as typed.
            QTest::addRow("%s: closed by hand", kind) << kind << "needs(x)" << "needs(x)";
            QTest::addRow("%s: nested", kind) << kind << "@MAX(a,(b))" << "@MAX(a,(b))";
            // The ")" added with "(" stays when nothing closes it.
            QTest::addRow("%s: left open", kind) << kind << "up(1" << "up(1)";
            // Only the first ")" steps over the added one; the second is typed.
            QTest::addRow("%s: a second ) after stepping over", kind) << kind << "f(x))" << "f(x))";
            QTest::addRow("%s: typed ) without an added one", kind) << kind << "a)" << "a)";
        }
    }
    void parenthesesWhileTyping()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        // autoCloseParenthesis runs earlier and leaves the setting at "False", so each row
        // switches it back on.
        platform::SaveSetting("TQXEdit", "Options", "MatchParenthesis", "True");
        QComboBox combo;
        combo.setEditable(true);
        QLineEdit line;
        RichTextBox field;
        field.SetSingleLine(true);
        // Made for every row but installed only for "comboEdit".
        OpenParenthesisKey comboKeys(&combo);
        QWidget *w = &line;
        if (kind == "combo") {
            w = &combo;
            // For "combo" and "line" the matching is attached to the widget itself, both for "("
            // and for stepping over ")".
            AttachParenthesisMatching(w);
        } else if (kind == "line") {
            AttachParenthesisMatching(w);
        } else if (kind == "field") {
            w = &field;
            // KeyPress hands over the key code by reference. Only 40, the code of "(", is acted
            // on.
            connect(&field, &RichTextBox::KeyPress, &field, [&field](int &keyAscii) {
                if (keyAscii == 40)
                    AutoCloseParenthesis(&field);
            });
        } else {
            w = &combo;
            combo.installEventFilter(&comboKeys);
        }
        // The keys go to the widget the row names. For both combo kinds that is the combo box
        // itself.
        QTest::keyClicks(w, typed);
        const QString got = kind == "field" ? field.Text() : kind == "line" ? line.text() : combo.currentText();
        QCOMPARE(got, text);
    }

    void comboDropWidth()
    {
        QWidget form;
        QComboBox combo;
        // The form's average character width is the unit of both expected widths.
        const int avg = GetAverageCharWidth(&form);
        QVERIFY(avg > 0);
        for (int i = 0; i < 8; ++i)
            combo.addItem(QString(10, QChar('x')));
        SetComboDropWidth(&combo, &form);
        // Eight items of ten characters give a width of 8 average characters.
        QCOMPARE(combo.view()->minimumWidth(), 8 * avg);
        combo.addItem("y");
        SetComboDropWidth(&combo, &form);
        // Adding a ninth, one-letter item raises the width to 12 average characters although the
        // longest item is unchanged, so the width depends on the item count too.
        QCOMPARE(combo.view()->minimumWidth(), 12 * avg);
    }
};

QTEST_MAIN(TestDocText)
#include "tst_doctext.moc"
