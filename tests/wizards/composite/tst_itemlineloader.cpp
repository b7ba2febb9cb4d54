// The item-line loader: lines cut into exact field values per wizard, the
// fill step on dialogs of the wizards' shape, and the modal show.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QTest>

#include "platform/richtextbox.h"
#include "testsupport.h"
#include "wizards/composite/itemlineloader.h"
#include "platform/resstrings.h"
#include "wizards/items/itemline.h"

using namespace modItemLineLoader;

namespace {

// "control=text", "control:checked", "control:unchecked", "control:on", sorted.
QStringList describe(const QList<LoadedField> &fields)
{
    QStringList out;
    for (const LoadedField &f : fields) {
        // Option fields carry neither text nor a checked state, only the chosen control's name, so
        // ":on" is all they can print.
        switch (f.kind) {
        case LoadedField::Text: out << f.control + "=" + f.text; break;
        case LoadedField::Check: out << f.control + (f.checked ? ":checked" : ":unchecked"); break;
        case LoadedField::Option: out << f.control + ":on"; break;
        }
    }
    // Sorting lets each expected list in parse_data be written in any order, whatever order the
    // parser emits fields in; "rtbItemPage=B12" and "rtbItemGives=..." compare as Gives first.
    out.sort();
    return out;
}

// A dialog of a wizard's shape: every control of the tag table, named as the
// wizard names it, plus the name and second fields.
class StandIn : public QDialog
{
public:
    // Builds one child per tag so findChild by the wizard's names works. Flags become pre-checked
    // boxes, and text tags become RichTextBoxes preset to "untouched" so a skipped field stays
    // visible. Other tags get one radio button per option. Two text fields become combos instead.
    explicit StandIn(const QString &formName)
    {
        setObjectName(formName);
        for (const ItemTag &t : ItemLineTagsFor(formName)) {
            if (t.kind == TagKind::Flag) {
                auto *box = new QCheckBox(this);
                box->setObjectName(t.field);
                box->setChecked(true);
            } else if (t.kind == TagKind::Text) {
                // Editable combo: the fill is expected to take the text as typed.
                if (QString(t.field) == "cmbItemStat") {
                    auto *combo = new QComboBox(this);
                    combo->setEditable(true);
                    combo->setObjectName(t.field);
                } else if (QString(t.field) == "SpellType") {
                    auto *combo = new QComboBox(this);
                    combo->addItems({"P/E", "M/H"});
                    combo->setCurrentIndex(-1);
                    combo->setObjectName(t.field);
                } else {
                    auto *box = new RichTextBox(this);
                    box->setObjectName(t.field);
                    box->setText("untouched");
                }
            } else {
                for (const TagOption &o : t.options) {
                    auto *option = new QRadioButton(this);
                    option->setObjectName(o.option);
                    // Only "Down" options start checked. Sibling radio buttons are auto-exclusive
                    // by default, so a fill that checks "Up" must turn "Down" off.
                    option->setChecked(QString(o.option).endsWith("Down"));
                }
            }
        }
        // The name and second fields are not in the tag table; the tests hand them to the fill and
        // load calls separately.
        name = new RichTextBox(this);
        second = new RichTextBox(this);
        // The preset shows whether a load that finds no comma split left the second field alone.
        second->setText("untouched");
    }
    // Records the name text at the moment of the show and returns Rejected without a modal loop,
    // so LoadItemIntoWizard runs headless. shownWith then proves the fill came before the show.
    int exec() override
    {
        shownWith = name->Text();
        return QDialog::Rejected;
    }
    // A control that is neither a RichTextBox nor a combo, or is absent, yields "<missing>", so a
    // misnamed control fails the compare instead of crashing.
    QString text(const char *control) const
    {
        QWidget *w = findChild<QWidget *>(control);
        if (auto *box = qobject_cast<RichTextBox *>(w))
            return box->Text();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        return "<missing>";
    }
    bool checked(const char *control) const
    {
        // An absent button counts as unchecked.
        auto *b = findChild<QAbstractButton *>(control);
        return b && b->isChecked();
    }

    RichTextBox *name = nullptr;
    RichTextBox *second = nullptr;
    // Stays empty until exec runs.
    QString shownWith;
};

} // namespace

class TestItemLineLoader : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before every other test function, so the settings setup covers all
    // rows below.
    void initTestCase() { testsupport::UseTemporarySettings(); }

    void parse_data()
    {
        // Each row gives a form, a raw line, whether a second field may be split off, the expected
        // name and second, the sorted field descriptions, and whether the line counts as complete.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("withSecond");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("second");        // "<none>": no comma split
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("complete");

        const QString ad = "frmAdWizard", skill = "frmSkillWizard", spell = "frmSpellWizard",
                      stat = "frmStatWizard", mod = "frmModWizard";
        // No tags: the line still splits into name and cost, and it is complete with no fields.
        QTest::newRow("ad without tags") << ad << "Name, 10" << true << "Name" << "10" << QStringList{} << true;
        QTest::newRow("skill example") << skill << "Knotwork, P/A, gives(+1 to SK:Quickhand), page(B12)" << true
                                       << "Knotwork" << "P/A"
                                       << QStringList{"rtbItemGives=+1 to SK:Quickhand", "rtbItemPage=B12"} << true;
        QTest::newRow("tags in another order") << skill << "Name, P/E, page(B1), gives(x)" << true << "Name" << "P/E"
                                               << QStringList{"rtbItemGives=x", "rtbItemPage=B1"} << true;
        QTest::newRow("tag words in any case") << ad << "Name, 5, GIVES(+1), Page(B2), NEEDS(AD:Foo)" << true
                                               << "Name" << "5"
                                               << QStringList{"rtbItemGives=+1", "rtbItemNeeds=AD:Foo", "rtbItemPage=B2"}
                                               << true;
        QTest::newRow("every ad tag") << ad << "N, 1, gives(g), mods(m), needs(n), notes(t), page(p), upto(u), cat(c)"
                                      << true << "N" << "1"
                                      << QStringList{"rtbItemCat=c", "rtbItemGives=g", "rtbItemMods=m", "rtbItemNeeds=n",
                                                     "rtbItemNotes=t", "rtbItemPage=p", "rtbItemUpto=u"}
                                      << true;
        // Tabs become blanks and blank pairs collapse even inside contents, so "x  y" comes back
        // as "x y".
        QTest::newRow("tabs and double blanks") << ad << "Name,\t5,  gives(x  y)" << true << "Name" << "5"
                                                << QStringList{"rtbItemGives=x y"} << true;
        // Five blanks collapse in one pass to three; the tag is still found and nothing is lost
        // from the cost.
        QTest::newRow("a run of blanks before a tag loses nothing") << ad << "Name, 5,     gives(x)" << true << "Name" << "5"
                                                                     << QStringList{"rtbItemGives=x"} << true;
        // The expected name shows the split falls at the comma nearest the tags, not at the first
        // comma of the line.
        QTest::newRow("commas inside the name") << ad << "Loyalty (Friends, Family), -10" << true
                                                << "Loyalty (Friends, Family)" << "-10" << QStringList{} << true;
        QTest::newRow("comma without a blank keeps the cost") << ad << "Name,5,gives(1)" << true << "Name" << "5"
                                                             << QStringList{"rtbItemGives=1"} << true;
        // Blanks before a comma are trimmed from the cost and from a tag's contents.
        QTest::newRow("blank before the comma") << ad << "Name, 5 ,gives(1) ,cat(A)" << true << "Name" << "5"
                                                << QStringList{"rtbItemCat=A", "rtbItemGives=1"} << true;
        QTest::newRow("trailing blanks are not the last tag's") << ad << "Name, 5, gives(1)   " << true << "Name" << "5"
                                                               << QStringList{"rtbItemGives=1"} << true;
        // Blanks inside a tag's parentheses are kept as given.
        QTest::newRow("contents are not trimmed") << ad << "Name, 5, notes( a b )" << true << "Name" << "5"
                                                  << QStringList{"rtbItemNotes= a b "} << true;
        // Only a closing parenthesis at the very end of the line is dropped, so the last tag keeps
        // ") // note".
        QTest::newRow("a remark after the last tag stays whole") << ad << "Name, 5, gives(x) // note" << true << "Name"
                                                                 << "5" << QStringList{"rtbItemGives=x) // note"} << true;
        // A tag's contents end at the first later occurrence of any tag word, even inside
        // parentheses. So gives gets "+1 to", and needs takes everything after the nested
        // "needs(".
        QTest::newRow("first occurrence of a tag word splits") << ad << "Name, 5, gives(+1 to needs(x)), needs(AD:F)"
                                                               << true << "Name" << "5"
                                                               << QStringList{"rtbItemGives=+1 to", "rtbItemNeeds=x)), needs(AD:F"}
                                                               << true;
        // A tag word at the start of the line is not taken as a tag: the line stays its own name
        // with no second, yet the later needs is still read, and the line is incomplete.
        QTest::newRow("a line starting with a tag") << ad << "gives(x), needs(y)" << true << "gives(x)" << "<none>"
                                                    << QStringList{"rtbItemNeeds=y"} << false;
        // Likewise at index 1: the whole line is the name, with no fields.
        QTest::newRow("a tag in the second character") << ad << "Xgives(1)" << true << "Xgives(1)" << "<none>"
                                                       << QStringList{} << false;
        // An empty tail after the last "(" leaves the whole line as the name, with no fields, and
        // the line is incomplete.
        QTest::newRow("nothing after the tag's parenthesis") << ad << "Name, 5, page(B1), gives(" << true
                                                             << "Name, 5, page(B1), gives(" << "<none>" << QStringList{}
                                                             << false;
        // A form with no tag table gets no split at all.
        QTest::newRow("a form without a table") << "frmOther" << "Name, 5, gives(1)" << true << "Name, 5, gives(1)"
                                                << "<none>" << QStringList{} << false;
        QTest::newRow("skill with default and stat") << skill << "Broadsword, P/A, default(DX-5), stat(DX)" << true
                                                     << "Broadsword" << "P/A"
                                                     << QStringList{"cmbItemStat=DX", "rtbItemDefault=DX-5"} << true;
        // With withSecond false, every comma before the first tag stays in the name.
        QTest::newRow("spell: no second field, commas stay in the name")
            << spell << "Fireball, Lesser, type(M/H), time(1 sec)" << false << "Fireball, Lesser" << "<none>"
            << QStringList{"SpellTime=1 sec", "SpellType=M/H"} << true;
        QTest::newRow("spell upto is a tag of its own")
            << spell << "Light, type(M/E), castingcost(2), upto(3), cat(Misc)" << false << "Light" << "<none>"
            << QStringList{"CastingCost=2", "ItemCat=Misc", "ItemUpto=3", "SpellType=M/E"} << true;
        // "No" turns a flag off, and round(No) selects the StatRoundNo option control.
        QTest::newRow("stat flags and rounding") << stat << "ST, basevalue(10), display(No), round(No)" << false << "ST"
                                                 << "<none>"
                                                 << QStringList{"DisplayStat:unchecked", "StatBaseValue=10", "StatRoundNo:on"}
                                                 << true;
        QTest::newRow("stat lower-case no, round up") << stat << "Will, doubleinplay(no), display(no), round(Up)" << false
                                                      << "Will" << "<none>"
                                                      << QStringList{"DisplayStat:unchecked", "DoubleInPlay:unchecked",
                                                                     "StatRoundUp:on"}
                                                      << true;
        // "Yes" and empty contents both leave a flag checked.
        QTest::newRow("stat yes, empty, down") << stat << "HT, display(Yes), doubleinplay(), round(Down)" << false << "HT"
                                               << "<none>"
                                               << QStringList{"DisplayStat:checked", "DoubleInPlay:checked",
                                                              "StatRoundDown:on"}
                                               << true;
        QTest::newRow("stat step, up and down costs") << stat << "DX, step(1), up(20), down(-10), symbol(D)" << false
                                                      << "DX" << "<none>"
                                                      << QStringList{"StatDownCost=-10", "StatStep=1", "StatSymbol=D",
                                                                     "StatUpCost=20"}
                                                      << true;
        QTest::newRow("mod line") << mod << "Fast, +5, upto(10), round(Up), gives(+1 ST)" << true << "Fast" << "+5"
                                  << QStringList{"ItemGives=+1 ST", "ItemUpto=10", "RoundUp:on"} << true;
        QTest::newRow("mod round down") << mod << "Slow, -5, round(down)" << true << "Slow" << "-5"
                                        << QStringList{"RoundDown:on"} << true;
    }
    void parse()
    {
        QFETCH(QString, form);
        QFETCH(QString, line);
        QFETCH(bool, withSecond);
        QFETCH(QString, name);
        QFETCH(QString, second);
        QFETCH(QStringList, fields);
        QFETCH(bool, complete);
        const ParsedItemLine parsed = ParseItemLine(form, line, withSecond);
        QCOMPARE(parsed.name, name);
        QCOMPARE(parsed.hasSecond ? parsed.second : QString("<none>"), second);
        QCOMPARE(describe(parsed.fields), fields);
        QCOMPARE(parsed.complete, complete);
    }

    // One table serves both halves: a line composed from every tag of a
    // wizard's table, cut again and composed from what the cut gave, is the
    // same line.
    void composedLinesComeBack_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QStringList>("values");   // one per tag, in table order
        // Each values list must match its table's length and order; the test checks the length
        // before pairing them.
        QTest::newRow("ad") << "frmAdWizard" << QStringList{"Loyalty (Friends, Family)", "-10"}
                            << QStringList{"+1 to ST", "x2", "AD:Big", "n", "B1", "3", "Social"};
        QTest::newRow("skill") << "frmSkillWizard" << QStringList{"Knotwork", "P/A"}
                               << QStringList{"DX-4", "+1 to SK:Quickhand", "+2", "SK:Rope", "x", "B12",
                                              "Fright Check", "5", "Craft"};
        QTest::newRow("spell") << "frmSpellWizard" << QStringList{"Fireball, Lesser"}
                               << QStringList{"M/H", "1 min", "2", "SP:Flame", "Hot", "M74", "1 sec", "3", "Fire"};
        QTest::newRow("stat") << "frmStatWizard" << QStringList{"Speed"}
                              << QStringList{"5", "0.25", "20", "1", "20", "-10", "Spd", "No", "No", "No"};
        // Empty flag values must come back as checked, which the reverse mapping below turns into
        // "" again.
        QTest::newRow("stat, flags set, round up") << "frmStatWizard" << QStringList{"ST"}
                                                   << QStringList{"10", "", "", "", "", "", "", "", "", "Up"};
        QTest::newRow("mod") << "frmModWizard" << QStringList{"Fast", "+5"} << QStringList{"10", "Up", "+1 ST"};
        QTest::newRow("mod, round down") << "frmModWizard" << QStringList{"Slow", "-5"}
                                         << QStringList{"", "", "+1 ST"};
    }
    void composedLinesComeBack()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, head);
        QFETCH(QStringList, values);
        const ItemTagTable &tags = ItemLineTagsFor(form);
        // A table change that adds or removes a tag fails here before any values are misaligned.
        QCOMPARE(values.size(), tags.size());
        QHash<QString, QString> given;
        for (qsizetype i = 0; i < tags.size(); ++i)
            given.insert(tags.at(i).field, values.at(i));
        const QString line = ComposeItemLine(head, tags, given);

        // A second field is expected exactly when the head has two parts.
        const ParsedItemLine parsed = ParseItemLine(form, line, head.size() > 1);
        QVERIFY(parsed.complete);
        QStringList headBack{parsed.name};
        if (parsed.hasSecond)
            headBack << parsed.second;
        QHash<QString, QString> back;
        // Maps each parsed field back to its tag's field key, so the line can be composed again
        // from what the cut gave.
        for (const LoadedField &f : parsed.fields) {
            for (const ItemTag &t : tags) {
                if (f.kind == LoadedField::Text && f.control == t.field)
                    back.insert(t.field, f.text);
                else if (f.kind == LoadedField::Check && f.control == t.field)
                    back.insert(t.field, f.checked ? "" : "No");
                else if (f.kind == LoadedField::Option)
                    for (const TagOption &o : t.options)
                        if (f.control == o.option)
                            back.insert(t.field, o.word);
            }
        }
        QCOMPARE(headBack, head);
        // Composing from the recovered values must give the identical line, proving no tag was
        // lost or reshaped.
        QCOMPARE(ComposeItemLine(headBack, tags, back), line);
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("want");
        QTest::newRow("tab") << "a\tb" << "a b";
        // A single pass replaces each pair once: 2 blanks become 1, 3 become 2, 4 become 2.
        QTest::newRow("pairs, one pass") << "a  b   c    d" << "a b  c  d";
        QTest::newRow("empty") << "" << "";
    }
    void normalize()
    {
        QFETCH(QString, line);
        QFETCH(QString, want);
        QCOMPARE(NormalizeBlanks(line), want);
    }

    // Every tag word of the tables is in the string table.
    void tagWordsExist()
    {
        // Each of the five forms must have a non-empty table.
        for (const char *form : {"frmAdWizard", "frmSkillWizard", "frmSpellWizard", "frmStatWizard", "frmModWizard"}) {
            const ItemTagTable &tags = ItemLineTagsFor(form);
            QVERIFY2(!tags.isEmpty(), form);
            // Each tag word must end with "(" and hold more than the parenthesis itself.
            for (const ItemTag &t : tags)
                QVERIFY2(t.Word().endsWith("(") && t.Word().size() > 1,
                         qPrintable(QString("%1 %2").arg(form).arg(t.stringId)));
        }
        QCOMPARE(platform::LoadResString(3000), QString("gives("));
        QCOMPARE(platform::LoadResString(3309), QString("round("));
        // Two different string ids give the same word, so tables may share a word under separate
        // ids.
        QCOMPARE(platform::LoadResString(3402), QString("round("));
    }

    void fillSetsEveryKindOfControl()
    {
        StandIn stat("frmStatWizard");
        // The stat form has no second field, so no widget is passed for it.
        FillItemWizard(&stat, ParseItemLine("frmStatWizard", "ST, step(2), display(No), round(Up)", false),
                       stat.name, nullptr);
        QCOMPARE(stat.name->Text(), QString("ST"));
        QCOMPARE(stat.text("StatStep"), QString("2"));
        // A field absent from the line keeps whatever the dialog already held.
        QCOMPARE(stat.text("StatBaseValue"), QString("untouched"));   // not in the line
        QVERIFY(!stat.checked("DisplayStat"));
        // DoubleInPlay is not in the line and keeps its preset checked state.
        QVERIFY(stat.checked("DoubleInPlay"));
        QVERIFY(stat.checked("StatRoundUp"));
        // StatRoundDown was preset checked; checking Up turned it off through radio exclusivity.
        QVERIFY(!stat.checked("StatRoundDown"));

        StandIn skill("frmSkillWizard");
        FillItemWizard(&skill, ParseItemLine("frmSkillWizard", "Brawling, P/E, stat(Fright Check)", true),
                       skill.name, skill.second);
        QCOMPARE(skill.text("cmbItemStat"), QString("Fright Check"));    // editable: taken as typed
        QCOMPARE(skill.second->Text(), QString("P/E"));

        // A list-only combo selects the entry; an unknown code is added, not lost.
        StandIn spell("frmSpellWizard");
        // Fetched before the fills so the same combo can be inspected after each one.
        auto *type = spell.findChild<QComboBox *>("SpellType");
        FillItemWizard(&spell, ParseItemLine("frmSpellWizard", "Fireball, type(m/h)", false), spell.name, nullptr);
        // "m/h" selects the existing "M/H" entry at index 1 despite the case difference.
        QCOMPARE(type->currentIndex(), 1);
        FillItemWizard(&spell, ParseItemLine("frmSpellWizard", "Fireball, type(X/Y)", false), spell.name, nullptr);
        QCOMPARE(type->currentText(), QString("X/Y"));
        // The two preset entries plus the one added for the unknown code.
        QCOMPARE(type->count(), 3);
    }

    void noSplitLeavesTheSecondField()
    {
        StandIn ad("frmAdWizard");
        QString line = "Lonely";
        // A line with no comma and no tags gives no split; the dialog is still shown, with the
        // whole line as the name.
        LoadItemIntoWizard(&ad, line, ad.name, ad.second);
        QCOMPARE(ad.second->Text(), QString("untouched"));
        QCOMPARE(ad.shownWith, QString("Lonely"));
        // With no split, the line passed by reference is left as it was.
        QCOMPARE(line, QString("Lonely"));
    }

    void loadFillsThenShows()
    {
        StandIn mod("frmModWizard");
        // The tab is normalized before splitting, so the cost comes out as "+5".
        QString line = "Fast,\t+5, gives(+1 ST)";
        LoadItemIntoWizard(&mod, line, mod.name, mod.second);
        QCOMPARE(mod.shownWith, QString("Fast"));       // filled before the modal show
        QCOMPARE(mod.second->Text(), QString("+5"));
        QCOMPARE(mod.text("ItemGives"), QString("+1 ST"));
        // After a split, the caller's line is replaced by the name alone.
        QCOMPARE(line, QString("Fast"));
    }
};

// QTEST_MAIN supplies main, and including the moc file lets the Q_OBJECT class defined in this
// source compile.
QTEST_MAIN(TestItemLineLoader)
#include "tst_itemlineloader.moc"
