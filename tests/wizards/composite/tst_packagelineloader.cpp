// The package-line loader: a body line of the package wizard read into the
// fields of its page, and taken out of the body as one undo step. Tried on a
// stand-in dialog that carries the package wizard's control names.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

#include "editing/dialogbase.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbtabcontrol.h"
#include "testsupport.h"
#include "wizards/composite/lineloaders.h"
#include "wizards/composite/packagelineparse.h"
#include "wizards/composite/registercomposite.h"

namespace {
// Both dump() and expect() walk this list in the same order, so their strings line up field by
// field; init() sets each of these fields to "old".
const char *const TextFields[] = {"ItemName", "AddLevel", "AddMods_0", "RichTextBox1", "CreateLevel",
                                  "AddMods_1", "Message", "DialogCaption", "EMessage", "RaceName"};

// The package wizard's controls, by name. Choosing an Add type empties the
// level and the modifiers as the wizard's page layout does for an advantage.
class StandInPackWizard : public QDialog
{
public:
    // The item order fixes the indexes that the rows expect: in AddItemType, 4 is Skill, 6 Another
    // Package, 7 Attribute Adjust and 8 Attribute Increase; in CreateItemType, 5 is Spell and 6 is
    // Stat. Both combos start at -1. The tabs are numbered from 1, from Add up to View Package at
    // 6.
    StandInPackWizard()
    {
        setObjectName("frmPackWizard");
        AddItemType = new QComboBox(this);
        AddItemType->setObjectName("AddItemType");
        AddItemType->addItems({"Advantage", "Disadvantage", "Power", "Quirk", "Skill", "Spell",
                               "Another Package", "Attribute Adjust", "Attribute Increase"});
        CreateItemType = new QComboBox(this);
        CreateItemType->setObjectName("CreateItemType");
        CreateItemType->addItems({"Advantage", "Disadvantage", "Power", "Quirk", "Skill", "Spell", "Stat"});
        AddItemType->setCurrentIndex(-1);
        CreateItemType->setCurrentIndex(-1);
        for (const char *a : {"AtrST", "AtrDX", "AtrIQ", "AtrHT"})
            (new QRadioButton(this))->setObjectName(a);
        for (const char *c : {"Check1", "Check2"})
            (new QCheckBox(this))->setObjectName(c);
        for (const char *f : TextFields)
            (new RichTextBox(this))->setObjectName(f);
        FullPackage = new RichTextBox(this);
        FullPackage->setObjectName("FullPackage");
        tabs = new vbTabControl(this);
        tabs->setObjectName("vbTabControl1");
        for (const char *t : {"Add", "Create", "Message", "EMessage", "Set Race", "View Package"})
            tabs->AddTab(t);
        // QComboBox::activated fires on a user's choice and not on setCurrentIndex, so typeChoices
        // counts only activations that the loader raises itself. Clearing AddLevel and AddMods_0
        // here is why the advantage and attribute rows expect these fields to be empty even when
        // the line says nothing about them.
        connect(AddItemType, &QComboBox::activated, this, [this] {
            ++typeChoices;
            for (const char *f : {"AddLevel", "AddMods_0"})
                findChild<RichTextBox *>(f)->setText(QString());
        });
    }
    // Every field, so that a row names what changed and shows what did not.
    QString dump() const
    {
        // A radio button appears in the dump only when it is checked. The check boxes print as 1
        // or 0, because the bool is promoted to int.
        QStringList out{QString("add %1").arg(AddItemType->currentIndex()),
                        QString("create %1").arg(CreateItemType->currentIndex())};
        for (const char *a : {"AtrST", "AtrDX", "AtrIQ", "AtrHT"})
            if (findChild<QRadioButton *>(a)->isChecked())
                out << a;
        for (const char *c : {"Check1", "Check2"})
            out << QString("%1 %2").arg(c).arg(findChild<QCheckBox *>(c)->isChecked());
        for (const char *f : TextFields)
            out << QString("%1 [%2]").arg(f, findChild<RichTextBox *>(f)->Text());
        out << QString("tab %1").arg(tabs->SelectedTab());
        return out.join("; ");
    }
    QComboBox *AddItemType, *CreateItemType;
    RichTextBox *FullPackage;
    vbTabControl *tabs;
    int typeChoices = 0;
};

// The dump of a fresh stand-in with every text field "old", Check1 and Check2
// ticked, changed where a row says.
QString expect(const QHash<QString, QString> &changes)
{
    // The defaults repeat what init() sets: both combos at -1, both boxes ticked, every text "old"
    // and tab 6. An "atr" entry goes right after "create", the same place dump() puts a checked
    // attribute. For example, the race row changes only RaceName and the tab.
    QStringList out{"add " + changes.value("add", "-1"), "create " + changes.value("create", "-1")};
    if (changes.contains("atr"))
        out << changes.value("atr");
    for (const char *c : {"Check1", "Check2"})
        out << QString("%1 %2").arg(c, changes.value(c, "1"));
    for (const char *f : TextFields)
        out << QString("%1 [%2]").arg(f, changes.value(f, "old"));
    out << "tab " + changes.value("tab", "6");
    return out.join("; ");
}
} // namespace

using Changes = QHash<QString, QString>;

class TestPackageLineLoader : public QObject
{
    Q_OBJECT
    QPointer<StandInPackWizard> wizard;

private slots:
    void initTestCase()
    {
        // The hook must be installed by the time lineLeavesTheBody runs, because that test
        // verifies Installed() before calling it.
        testsupport::UseTemporarySettings();
        RegisterCompositeWizards();
    }
    void init()
    {
        // Each test gets a fresh wizard. Every field is first set to a non-empty, non-default
        // value, so a field the loader never touched shows "old", 1 or tab 6, and can be told
        // apart from one it cleared.
        wizard = new StandInPackWizard;
        for (const char *f : TextFields)
            wizard->findChild<RichTextBox *>(f)->setText("old");
        for (const char *c : {"Check1", "Check2"})
            wizard->findChild<QCheckBox *>(c)->setChecked(true);
        wizard->tabs->setSelectedTab(6);
    }
    void cleanup() { delete wizard; }

    void line_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Changes>("changes");
        // ".AT. 4pts" splits into AddLevel "4" and a ticked Check1, and the text after .WITH. goes
        // to AddMods_0.
        QTest::newRow("skill with points and modifiers")
            << "ADD=SK:Knotwork .AT. 4pts .WITH. Fine"
            << Changes{{"add", "4"}, {"AddMods_0", "Fine"}, {"Check1", "1"}, {"AddLevel", "4"},
                       {"ItemName", "Knotwork"}, {"tab", "1"}};
        // Without "pts", Check1 is cleared. AddMods_0 is empty because choosing the type cleared
        // it, not because the line set it.
        QTest::newRow("advantage with a level")
            << "ADD=AD:Friendly Face .AT. 10"
            << Changes{{"add", "0"}, {"Check1", "0"}, {"AddLevel", "10"}, {"AddMods_0", ""},
                       {"ItemName", "Friendly Face"}, {"tab", "1"}};
        // The name's last letters "pts" stay with the name; only a level can carry the points
        // suffix.
        QTest::newRow("a name ending in pts keeps it")
            << "ADD=AD:Good Concepts"
            << Changes{{"add", "0"}, {"Check1", "0"}, {"AddLevel", ""}, {"AddMods_0", ""},
                       {"ItemName", "Good Concepts"}, {"tab", "1"}};
        // "STAdj" picks Attribute Adjust and the ST radio button. ItemName and Check1 keep their
        // old values.
        QTest::newRow("attribute adjust")
            << "ADD=STAdj .AT. 2"
            << Changes{{"add", "7"}, {"atr", "AtrST"}, {"AddLevel", "2"}, {"AddMods_0", ""}, {"tab", "1"}};
        QTest::newRow("attribute increase")
            << "ADD=DX .AT. 1"
            << Changes{{"add", "8"}, {"atr", "AtrDX"}, {"AddLevel", "1"}, {"AddMods_0", ""}, {"tab", "1"}};
        // For Another Package, everything after "PA:" goes into ItemName, ".AT. 1" included, so
        // AddLevel is left as cleared.
        QTest::newRow("another package takes the rest")
            << "ADD=PA:Messenger .AT. 1"
            << Changes{{"add", "6"}, {"AddLevel", ""}, {"AddMods_0", ""}, {"ItemName", "Messenger .AT. 1"},
                       {"tab", "1"}};
        // Keywords match in any letter case. The race name goes to RaceName, and the Set Race tab
        // (5) is selected.
        QTest::newRow("race in any case") << "add=race .at. Sylvan"
                                          << Changes{{"RaceName", "Sylvan"}, {"tab", "5"}};
        QTest::newRow("blanks before the keyword")
            << "   MESSAGE=Choose wisely" << Changes{{"Message", "Choose wisely"}, {"tab", "3"}};
        // The create combo has no activation handler here, so nothing is cleared. Check2 stays
        // ticked and AddMods_1 keeps "old".
        QTest::newRow("create a stat")
            << "CREATE=ST:Charm .AT. 12"
            << Changes{{"create", "6"}, {"CreateLevel", "12"}, {"RichTextBox1", "Charm"}, {"tab", "2"}};
        // An upper-case "PTS" also counts as points.
        QTest::newRow("create a spell with points and modifiers")
            << "CREATE=SP:Flame Jet .AT. 3PTS .WITH. Cheap"
            << Changes{{"create", "5"}, {"AddMods_1", "Cheap"}, {"Check2", "1"}, {"CreateLevel", "3"},
                       {"RichTextBox1", "Flame Jet"}, {"tab", "2"}};
        // With no level, Check2 is cleared while CreateLevel keeps "old".
        QTest::newRow("create without a level")
            << "CREATE=AD:Luck" << Changes{{"create", "0"}, {"Check2", "0"}, {"RichTextBox1", "Luck"}, {"tab", "2"}};
        QTest::newRow("message") << "MESSAGE=Choose wisely"
                                 << Changes{{"Message", "Choose wisely"}, {"tab", "3"}};
        // The text before .WITH. is the caption. Each ~P becomes CR LF, and the blanks around it
        // are dropped.
        QTest::newRow("emessage")
            << "EMESSAGE=Warning .WITH. First ~P Second"
            << Changes{{"DialogCaption", "Warning"}, {"EMessage", "First\r\nSecond"}, {"tab", "4"}};
        // Without .WITH., DialogCaption is left alone. ~P splits paragraphs whether or not a blank
        // is next to it.
        QTest::newRow("emessage without a caption")
            << "EMESSAGE=First~P Second ~PThird" << Changes{{"EMessage", "First\r\nSecond\r\nThird"}, {"tab", "4"}};
        // A trailing " _" joins the next physical line. The run of blanks before it and the tab
        // after the break fold into one space, giving "Fine, Quick".
        QTest::newRow("continued over two lines")
            << "ADD=SK:Knotwork .AT. 4 .WITH. Fine,  _\r\n\tQuick"
            << Changes{{"add", "4"}, {"AddMods_0", "Fine, Quick"}, {"Check1", "0"}, {"AddLevel", "4"},
                       {"ItemName", "Knotwork"}, {"tab", "1"}};
        // Neither a comment nor an empty line changes anything, not even the tab.
        QTest::newRow("a comment fills nothing") << "* a remark" << Changes{};
        QTest::newRow("an empty line fills nothing") << "" << Changes{};
    }
    void line()
    {
        QFETCH(QString, line);
        QFETCH(Changes, changes);
        FillPackageWizard(wizard, ParsePackageLine(line));
        QCOMPARE(wizard->dump(), expect(changes));
    }

    // The combo is already at Skill, yet choosing Skill again still raises one activation, so the
    // page layout runs again. "IQ" in the create combo resolves to Stat, index 6.
    void sameTypeRunsTheLayoutAgain()
    {
        wizard->AddItemType->setCurrentIndex(4);
        SetPackageItemType("SK:Knotwork", wizard->AddItemType);
        QCOMPARE(wizard->AddItemType->currentIndex(), 4);
        QCOMPARE(wizard->typeChoices, 1);
        SetPackageItemType("IQ", wizard->CreateItemType);
        QCOMPARE(wizard->CreateItemType->currentIndex(), 6);
    }

    void lineLeavesTheBody_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<long>("caret");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        // Caret 3 lies in the first line; that line goes together with its CR LF.
        QTest::newRow("first of three") << "MESSAGE=One\r\nMESSAGE=Two\r\nMESSAGE=Three" << 3L
                                        << "MESSAGE=Two\r\nMESSAGE=Three" << "One";
        // "MESSAGE=One\r\n" is 13 characters, so caret 15 lies in the last line. That line goes,
        // but the line break before it stays.
        QTest::newRow("last line") << "MESSAGE=One\r\nMESSAGE=Two" << 15L << "MESSAGE=One\r\n" << "Two";
        // A following line that begins with a tab belongs to the same entry, so both physical
        // lines leave the body and their texts join with a space.
        QTest::newRow("a continued line goes whole")
            << "MESSAGE=One,\r\n\tTwo\r\nMESSAGE=Three" << 2L << "MESSAGE=Three" << "One, Two";
        // A line that fills no field is still removed, and Message keeps "old".
        QTest::newRow("an unknown line goes too") << "junk\r\nMESSAGE=Two" << 1L << "MESSAGE=Two" << "old";
    }
    void lineLeavesTheBody()
    {
        // Through the hook the body's context menu and Ctrl+L call.
        QFETCH(QString, body);
        QFETCH(long, caret);
        QFETCH(QString, left);
        QFETCH(QString, message);
        RichTextBox *box = wizard->FullPackage;
        box->setText(body);
        // An empty selection at the caret tells the loader which line to take.
        box->SetSel(caret, caret);
        QVERIFY(modCommonMenus::PackageLineLoader.Installed());
        // The hook takes no arguments; it finds the wizard and its body on its own. Removing the
        // line must be a single undo step, as the Undo below checks.
        modCommonMenus::PackageLineLoader();
        QCOMPARE(box->Text(), left);
        QCOMPARE(wizard->findChild<RichTextBox *>("Message")->Text(), message);
        box->Undo();
        QCOMPARE(box->Text(), body);
    }
};

// QTEST_MAIN is used because the tests build widgets and so need a QApplication.
QTEST_MAIN(TestPackageLineLoader)
#include "tst_packagelineloader.moc"
