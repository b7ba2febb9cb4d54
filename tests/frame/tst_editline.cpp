// Edit Line on the active document: the section search (any letter case, a
// "[" inside an entry skipped), the refusals, the selection handed to each
// wizard, the fields filled, and the write-back: Done! unchanged leaves the
// file byte-identical, Cancel changes nothing. The wizards are stand-ins of
// the same shape, registered under the wizards' form names.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "editing/editline.h"
#include "editing/modfunctions.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/utilityobject.h"
#include "testsupport.h"
#include "wizards/composite/registercomposite.h"
#include "wizards/items/itemline.h"

namespace {

// Items for each category combo the item dialogs build. The combos are editable, so their text is
// not limited to these six. None is selected at construction, so any category recorded at the show
// was set after the dialog was built.
const QStringList kCategories = {"Combat", "Fire", "Magic", "Misc", "Social", "Speed"};

// The untagged parts and the category and kind controls of each item wizard.
struct ItemShape
{
    // Object name the dialog is built under, matched against the registered form names in shapeOf.
    const char *form;
    // Name of the control that takes the entry's first part, the item name.
    const char *name;
    // Tested through its first character, so an empty string leaves the composed head at one part.
    const char *second;          // "" for none
    // Each becomes an editable combo filled with kCategories; the ad dialog gets four, and the
    // data rows expect only the one matching the section to be filled, e.g. cmbDisadCat for
    // [Disads].
    QStringList lists;           // category combos
    // Each becomes an unchecked radio button; exec records only a checked one, such as
    // optPoType:on in the [POWERS] row.
    QStringList options;         // kind options
};

// Built once, on first call, as a function-local static, which lets ItemStandIn keep a reference
// into it for the rest of the run.
const QList<ItemShape> &shapes()
{
    static const QList<ItemShape> s = {
        {"frmAdWizard", "rtbItemName", "rtbItemCost",
         {"cmbAdCat", "cmbDisadCat", "cmbPoCat", "cmbQuirkCat"},
         {"optAdType", "optDisadType", "optPoType", "optQuirkType"}},
        {"frmSkillWizard", "rtbItemName", "cmbItemType",
         {"cmbItemClass"}, {}},
        {"frmSpellWizard", "SpellName", "",
         {"SpellCollege"}, {}},
        {"frmStatWizard", "StatName", "", {}, {}},
        {"frmModWizard", "ModName", "ModValue", {"ModGroup"}, {}},
    };
    return s;
}

// Linear search by form name; a form missing from the table falls back to the first shape, the ad
// dialog's, instead of failing.
const ItemShape &shapeOf(const QString &form)
{
    for (const ItemShape &s : shapes())
        if (form == QLatin1String(s.form))
            return s;
    return shapes().first();
}

// An item wizard's shape. Its modal show records what Edit Line left behind,
// then acts as Done! with the fields unchanged (the line composed from them
// replaces the target's selection) or as Cancel.
class ItemStandIn : public QDialog
{
public:
    // Chooses Done! (true) or Cancel (false) for the next show; init resets it to true, and tests
    // that must leave the document untouched clear it.
    static inline bool done = true;
    // init seeds this with the single entry <not shown>, so a size above one proves a show
    // happened.
    static inline QStringList shown;          // "control=value" at the show, sorted
    // Holds <no target> when WizardTarget is null at the show.
    static inline QString selection;          // the document's selection at the show
    // Copy of LoadItemMode at the show; itemEntries expects it set, while cleanup checks the flag
    // itself is cleared afterwards.
    static inline bool modeAtShow = false;
    // Copy of WizardBusy at the show, checked the same way as modeAtShow.
    static inline bool busyAtShow = false;

    // Builds the named controls of the item dialog in a start state Edit Line has to overwrite:
    // combos with no current item, kind options unchecked, flag boxes checked, and for option tags
    // only the option with an empty word checked. m_shape binds to the static table entry, so it
    // outlives the dialog.
    ItemStandIn(const QString &form, QWidget *owner) : QDialog(owner), m_shape(shapeOf(form))
    {
        setObjectName(form);
        for (const QString &list : m_shape.lists) {
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->addItems(kCategories);
            // Index -1 leaves the text empty, so value() reports nothing unless Edit Line sets a
            // category.
            combo->setCurrentIndex(-1);
            combo->setObjectName(list);
        }
        for (const QString &option : m_shape.options)
            (new QRadioButton(this))->setObjectName(option);
        // The name and second part go through addText, which picks a combo for stat and type
        // controls and a RichTextBox otherwise.
        addText(m_shape.name);
        if (*m_shape.second)
            addText(m_shape.second);
        // One control per tag of the form's tag table, named by the tag's field, so TagValues
        // later finds each by the same name.
        for (const ItemTag &t : ItemLineTagsFor(form)) {
            if (t.kind == TagKind::Flag) {
                auto *box = new QCheckBox(this);
                box->setObjectName(t.field);
                // Flags start checked, so an unchecked flag at the show means Edit Line cleared
                // it: in the stats row display(No) gives DisplayStat:unchecked, while
                // DoubleInPlay, with no tag in the entry, stays checked.
                box->setChecked(true);
            } else if (t.kind == TagKind::Text) {
                addText(t.field);
            } else {
                for (const TagOption &o : t.options) {
                    auto *option = new QRadioButton(this);
                    option->setObjectName(o.option);
                    // Only an option whose word is empty starts checked; the others are on at the
                    // show only if Edit Line checked them.
                    option->setChecked(!*o.word);
                }
            }
        }
    }

    // Replaces QDialog::exec without running an event loop, so a modal show returns at once. It
    // snapshots the controls, the target's selection and both flags, then writes or not according
    // to done.
    int exec() override
    {
        shown.clear();
        // Unnamed children and Qt's internal qt_-prefixed ones are skipped; empty values and
        // unchecked radio buttons are dropped.
        for (QWidget *w : findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
                continue;
            const QString v = value(w);
            if (!v.isEmpty() && v != ":off")
                shown << w->objectName() + (v.startsWith(':') ? v : "=" + v);
        }
        // Sorting makes the list independent of child creation order, matching the alphabetical
        // lists in the data rows.
        shown.sort();
        selection = WizardTarget ? WizardTarget->SelText() : QString("<no target>");
        modeAtShow = LoadItemMode;
        busyAtShow = WizardBusy;
        if (done) {
            const QString line = compose();
            // The mod line goes to ActiveRichEditHwnd as composed; every other item line goes to
            // WizardTarget after BreakLine, the same shape the round-trip rows feed in.
            if (QString(m_shape.form) == "frmModWizard")
                ActiveRichEditHwnd->setSelText(line);
            else
                WizardTarget->setSelText(UtilityObject::BreakLine(line));
        }
        return done ? Accepted : Rejected;
    }

private:
    // Creates the control for one untagged part or text tag: an editable empty combo for the stat
    // names, a fixed four-item combo with no selection for the type names, and a RichTextBox for
    // everything else.
    void addText(const QString &name)
    {
        if (name == "cmbItemStat" || name == "StatName") {
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setObjectName(name);
        } else if (name == "cmbItemType" || name == "SpellType") {
            auto *combo = new QComboBox(this);
            combo->addItems({"P/E", "P/A", "M/H", "M/E"});
            combo->setCurrentIndex(-1);
            combo->setObjectName(name);
        } else {
            (new RichTextBox(this))->setObjectName(name);
        }
    }
    // Reduces a control to the string exec records; RichTextBox is tested before the Qt types, and
    // any other widget yields an empty string, which exec drops.
    static QString value(QWidget *w)
    {
        if (auto *box = qobject_cast<RichTextBox *>(w))
            return box->Text();
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        if (auto *check = qobject_cast<QCheckBox *>(w))
            return check->isChecked() ? ":checked" : ":unchecked";
        if (auto *option = qobject_cast<QRadioButton *>(w))
            return option->isChecked() ? ":on" : ":off";
        return {};
    }
    // A name with no matching child gives findChild's null, which every qobject_cast in value()
    // passes through, so the result is an empty string.
    QString text(const QString &name) const { return value(findChild<QWidget *>(name)); }

    // Rebuilds the entry line from what the controls hold now: the name plus the optional second
    // part as the head, then the form's tag table with the values TagValues reads from this
    // dialog. With the fields unchanged this must reproduce the loaded entry, or the byte
    // comparisons fail.
    QString compose() const
    {
        QStringList head{text(m_shape.name)};
        if (*m_shape.second)
            head << text(m_shape.second);
        const ItemTagTable &tags = ItemLineTagsFor(m_shape.form);
        return ComposeItemLine(head, tags, TagValues(this, tags));
    }

    // Reference into the static shapes() table.
    const ItemShape &m_shape;
};

// The package, bonus and group wizards' shape: a category combo, the body box
// and the package's heading fields. Edit Line shows them modeless.
class BodyStandIn : public QDialog
{
public:
    // LoadItemMode as seen while the dialog is constructed; bodyEntries expects it set.
    static inline bool modeAtLoad = false;

    // Gives each of the three forms a category combo and a body box named after that form's
    // controls, and only the package form the name and description boxes; e.g. frmBonusWizard gets
    // FullBonusLine, with +1 DX and +1 ST as items, and FullBonus.
    BodyStandIn(const QString &form, QWidget *owner) : QDialog(owner)
    {
        setObjectName(form);
        modeAtLoad = LoadItemMode;
        const bool pack = form == "frmPackWizard", bonus = form == "frmBonusWizard";
        list = new QComboBox(this);
        list->setEditable(true);
        list->addItems(bonus ? QStringList{"+1 DX", "+1 ST"} : QStringList{"Fighters", "Mages", "Starter"});
        list->setCurrentIndex(-1);
        list->setObjectName(pack ? "PackCat" : bonus ? "FullBonusLine" : "GroupName");
        body = new RichTextBox(this);
        body->setObjectName(pack ? "FullPackage" : bonus ? "FullBonus" : "FullGroup");
        if (pack) {
            packName = new RichTextBox(this);
            packName->setObjectName("PackName");
            packDescription = new RichTextBox(this);
            packDescription->setObjectName("PackDescription");
        }
    }
    // What Done! writes over the kept range.
    QString compose() const
    {
        // Group and bonus forms write the body alone.
        if (!packName)
            return body->Text();
        // The package heading is the name, plus =description when there is one, in braces: Warrior
        // and A fighting man give {Warrior=A fighting man}, while Wizard with an empty description
        // gives {Wizard}, each followed by CRLF and the body.
        QString heading = packName->Text();
        if (!packDescription->Text().isEmpty())
            heading += "=" + packDescription->Text();
        return "{" + heading + "}\r\n" + body->Text();
    }

    // Named PackCat, FullBonusLine or GroupName, depending on the form.
    QComboBox *list = nullptr;
    RichTextBox *body = nullptr;
    // Null except for frmPackWizard; compose and bodyEntries test it to tell a package apart.
    RichTextBox *packName = nullptr;
    RichTextBox *packDescription = nullptr;
};

// Exercises the section search: headers in lower, mixed and upper case, entries holding [ (Shy
// [very], notes(a [b] c)), a comment above every section, an Author section and a last line with
// no final CRLF. The first two lines are 82 characters: 11 for Version=2 and its CRLF, and 71 for
// the comment. That is the version block the refusal rows expect as left(82).
const QString kFixture =
    "Version=2\r\n* The version information above MUST be the first line of the data file\r\n"
    "* A comment above every section\r\n"
    "[ads]\r\n<Combat>\r\nFighter, 10, gives(+1 to ST), page(B1)\r\n<Social>\r\nCharm, 5\r\n"
    "[Disads]\r\n<Social>\r\nShy [very], -5, notes(a [b] c)\r\nLoner, -10\r\n"
    "[POWERS]\r\n<Magic>\r\nFly, 40\r\n"
    "[Quirks]\r\n<Misc>\r\nHums, -1\r\n"
    "[Skills]\r\n<Combat>\r\nBroadsword, P/A, default(DX-5), stat(DX)\r\n"
    "[Spells]\r\n<Fire>\r\nFireball, Lesser, type(M/H), time(1 sec)\r\n"
    "[Stats]\r\nST, basevalue(10), display(No), round(No)\r\n"
    "[Mods]\r\n<Speed>\r\nFast, +5, upto(10), round(Up), gives(+1 ST)\r\n"
    "[Author]\r\nName=me\r\n"
    "[Groups]\r\n<Fighters>\r\nAD:Fighter\r\nSK:Broadsword\r\n<Mages>\r\nSP:Fireball\r\n"
    "[Bonus]\r\n<+1 ST>\r\nSK:Broadsword\r\n"
    "[Packages]\r\n<Starter>\r\n{Warrior=A fighting man}\r\nADD=AD:Fighter\r\nADD=SK:Broadsword .AT. 2\r\n"
    "{Wizard}\r\nADD=SP:Fireball";

// Forms whose factories build ItemStandIn, shown modally by Edit Line.
const char *const kItemForms[] = {"frmAdWizard", "frmSkillWizard", "frmSpellWizard", "frmStatWizard",
                                  "frmModWizard"};
// Forms whose factories build BodyStandIn and record it in m_body.
const char *const kBodyForms[] = {"frmGroupWizard", "frmBonusWizard", "frmPackWizard"};

} // namespace

// Each test writes a file, opens it, places the caret and calls mnuEEditLine_Click. It then checks
// what the dialogs recorded and the document text or saved bytes.
class TestEditLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Last body dialog a factory made; as a QPointer it reads null once that dialog is deleted,
    // which is how the refusal tests see that none opened and why the repeated deletes act only
    // once.
    QPointer<BodyStandIn> m_body;

    // Writes Latin-1 bytes, the same encoding the byte comparisons after saving use.
    QString writeFile(const QString &name, const QString &text)
    {
        const QString path = m_dir.filePath(name);
        testsupport::WriteFileBytes(path, text.toLatin1());
        return path;
    }

    // Opens the text as a file and puts the caret at the first occurrence of
    // marker (plus offset).
    frmTQXEditor *openAt(const QString &path, const QString &marker, int offset = 0)
    {
        // Returns null when the file does not open, which every caller turns into a failed
        // QVERIFY.
        frmTQXEditor *doc = OpenDataFile(path, false);
        if (!doc)
            return nullptr;
        // indexOf takes the first occurrence: SK:Broadsword alone would match the group entry
        // first, so the bonus row adds \r\n[Packages] to its marker.
        const long at = doc->RichTextBox1->Text().indexOf(marker) + offset;
        // A collapsed selection: a caret with nothing selected.
        doc->RichTextBox1->SetSel(at, at);
        return doc;
    }

private slots:
    void initTestCase()
    {
        // Settings go to a temporary store for the whole run.
        testsupport::UseTemporarySettings();
        RegisterCompositeWizards();     // the item-line loader
        // Each item form now builds an ItemStandIn; the lambda captures the form pointer, a string
        // literal from kItemForms.
        for (const char *form : kItemForms)
            modFunctions::FormFactories.insert(form, [form](QWidget *owner) { return new ItemStandIn(form, owner); });
        // Body factories also capture this, to record the new dialog in m_body before returning
        // it.
        for (const char *form : kBodyForms)
            modFunctions::FormFactories.insert(form, [this, form](QWidget *owner) {
                m_body = new BodyStandIn(form, owner);
                return m_body.data();
            });
    }

    void init()
    {
        // Each test starts from cleared settings, no open documents and an empty recent-files
        // list.
        testsupport::ClearSettings();
        platform::SaveSetting("TQXEdit", "Options", "AutoSyntaxCheck", "False");
        DocumentCount = 0;
        MRUList = cMRUFileList();
        // Dialogs default to Done!, and shown to the sentinel that proves no show.
        ItemStandIn::done = true;
        ItemStandIn::shown = {"<not shown>"};
    }

    void cleanup()
    {
        // Edit Line leaves body dialogs open, so each test deletes the last one and the main form.
        // It then checks that no busy, load-item or wizard flag survived.
        delete m_body;
        delete ExistingMainForm();
        QVERIFY(!Busy());
        QVERIFY(!LoadItemMode);
        QVERIFY(!WizardBusy);
    }

    // Each item section opens its wizard filled; Done! unchanged writes the
    // entry back byte for byte.
    void itemEntries_data()
    {
        // Each row holds a marker locating the entry, the sorted controls the dialog must show,
        // and the selection Edit Line must hand it.
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("selection");

        // The header is [ads] in lower case, and the ads dialog must still be chosen.
        QTest::newRow("ads, lower-case header") << "Fighter, 10"
            << QStringList{"cmbAdCat=Combat", "optAdType:on", "rtbItemCost=10", "rtbItemGives=+1 to ST",
                           "rtbItemName=Fighter", "rtbItemPage=B1"}
            << "Fighter, 10, gives(+1 to ST), page(B1)";
        QTest::newRow("ads, second category") << "Charm"
            << QStringList{"cmbAdCat=Social", "optAdType:on", "rtbItemCost=5", "rtbItemName=Charm"} << "Charm, 5";
        // Loner follows Shy [very]; the [ in that entry must not be taken for a section header.
        QTest::newRow("disads, a [ inside an entry above") << "Loner"
            << QStringList{"cmbDisadCat=Social", "optDisadType:on", "rtbItemCost=-10", "rtbItemName=Loner"}
            << "Loner, -10";
        // The bracketed text stays in the name and notes, including the inner [b].
        QTest::newRow("disads, the entry holding [") << "Shy"
            << QStringList{"cmbDisadCat=Social", "optDisadType:on", "rtbItemCost=-5", "rtbItemName=Shy [very]",
                           "rtbItemNotes=a [b] c"}
            << "Shy [very], -5, notes(a [b] c)";
        QTest::newRow("powers, upper-case header") << "Fly"
            << QStringList{"cmbPoCat=Magic", "optPoType:on", "rtbItemCost=40", "rtbItemName=Fly"} << "Fly, 40";
        QTest::newRow("quirks") << "Hums"
            << QStringList{"cmbQuirkCat=Misc", "optQuirkType:on", "rtbItemCost=-1", "rtbItemName=Hums"} << "Hums, -1";
        // The skill's second part P/A lands in the type combo and stat(DX) in the editable stat
        // combo.
        QTest::newRow("skills") << "Broadsword, P/A"
            << QStringList{"cmbItemClass=Combat", "cmbItemStat=DX", "cmbItemType=P/A", "rtbItemDefault=DX-5",
                           "rtbItemName=Broadsword"}
            << "Broadsword, P/A, default(DX-5), stat(DX)";
        // Spells have no second part, so Fireball, Lesser stays together as the name while the
        // type arrives through its tag.
        QTest::newRow("spells") << "Fireball, Lesser"
            << QStringList{"SpellCollege=Fire", "SpellName=Fireball, Lesser", "SpellTime=1 sec", "SpellType=M/H"}
            << "Fireball, Lesser, type(M/H), time(1 sec)";
        QTest::newRow("stats") << "ST, basevalue"
            << QStringList{"DisplayStat:unchecked", "DoubleInPlay:checked", "StatBaseValue=10", "StatName=ST",
                           "StatRoundNo:on"}
            << "ST, basevalue(10), display(No), round(No)";
        // round(Up) checks RoundUp, and the ModGroup combo shows the category Speed.
        QTest::newRow("mods") << "Fast"
            << QStringList{"ItemGives=+1 ST", "ItemUpto=10", "ModGroup=Speed", "ModName=Fast", "ModValue=+5",
                           "RoundUp:on"}
            << "Fast, +5, upto(10), round(Up), gives(+1 ST)";
    }
    // Done! writes the composed line over the selection, so a byte-identical save proves the
    // composed line equals the loaded one.
    void itemEntries()
    {
        QFETCH(QString, marker);
        QFETCH(QStringList, shown);
        QFETCH(QString, selection);
        const QString path = writeFile("items.tqx", kFixture);
        frmTQXEditor *doc = openAt(path, marker, 3);     // anywhere on the entry's line
        QVERIFY(doc);
        // The dialog must be shown while Edit Line still holds both flags, as modeAtShow and
        // busyAtShow record.
        MainForm()->mnuEEditLine_Click();
        QCOMPARE(ItemStandIn::shown, shown);
        QCOMPARE(ItemStandIn::selection, selection);
        QVERIFY(ItemStandIn::modeAtShow);
        QVERIFY(ItemStandIn::busyAtShow);
        // A changed CRLF, letter case or spacing anywhere in the file would fail the comparison
        // that follows.
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(path), kFixture.toLatin1());
    }

    // Entries a wizard composed, broken by the line breaker or not, come back
    // unchanged, also as the last line of a file without a final line break.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        // Long enough for BreakLine to split it; the QVERIFY below requires at least two \r\n\t
        // continuation breaks.
        const QString ad = "Giant Warrior of the Northern Wastes, 20, gives(+2 to ST and +1 to HT), "
                           "needs(AD:Big and AD:Tall), notes(A very tall fighter from far away), page(B99), "
                           "upto(ST 20), cat(Giants and other big folk)";
        const QString broken = UtilityObject::BreakLine(ad);
        QVERIFY(broken.count("\r\n\t") >= 2);
        QTest::newRow("broken ad line") << "Version=2\r\n[Ads]\r\n<Combat>\r\n" + broken + "\r\n<Social>\r\n" << "Giant";
        // The same text without a trailing CRLF, so the entry runs to the end of the file.
        QTest::newRow("broken ad line, last in the file") << "Version=2\r\n[Ads]\r\n<Combat>\r\n" + broken << "Giant";
        const QString skill = "Knotwork, P/A, default(DX-4), gives(+1 to SK:Quickhand), mods(+2), needs(SK:Rope), "
                              "notes(x), page(B12), stat(DX), upto(5), cat(Craft)";
        QTest::newRow("every skill tag, broken")
            << "Version=2\r\n[Skills]\r\n<Craft>\r\n" + UtilityObject::BreakLine(skill) + "\r\n" << "Knotwork";
        const QString spell = "Light, type(M/E), duration(1 min), castingcost(2), needs(SP:Dark), notes(n), page(M1), "
                              "time(1 sec), upto(3), cat(Misc)";
        QTest::newRow("every spell tag, broken")
            << "Version=2\r\n[Spells]\r\n<Light>\r\n" + UtilityObject::BreakLine(spell) + "\r\n" << "Light, type";
        const QString stat = "Speed, basevalue(5), step(0.25), maxscore(20), minscore(1), up(20), down(-10), "
                             "symbol(Spd), doubleinplay(No), display(No), round(Up)";
        QTest::newRow("every stat tag, broken")
            << "Version=2\r\n[Stats]\r\n" + UtilityObject::BreakLine(stat) + "\r\n" << "Speed";
        // A mod line without a final line break.
        QTest::newRow("mod, last in the file") << "Version=2\r\n[Mods]\r\n<Speed>\r\nSlow, -5, upto(3)" << "Slow";
        // A remark after the entry stays as it was, after the entry.
        QTest::newRow("skill with a remark")
            << "Version=2\r\n[Skills]\r\n<Combat>\r\nSword, P/A, default(DX-5) \t// a note\r\nAxe, P/A\r\n" << "Sword";
        // A remark glued to the entry with no space, on the file's last line.
        QTest::newRow("stat with a remark, last in the file")
            << "Version=2\r\n[Stats]\r\nST, basevalue(10), round(Up)// no blank" << "ST,";
        // The remark follows the last continuation line and itself holds a closing parenthesis.
        QTest::newRow("broken skill with a remark")
            << "Version=2\r\n[Skills]\r\n<Craft>\r\n" + UtilityObject::BreakLine(skill) + " // x)\r\n" << "Knotwork";
        // A "//" inside a tag's parentheses is the tag's text, not a remark.
        QTest::newRow("\"//\" inside parentheses")
            << "Version=2\r\n[Ads]\r\n<Social>\r\nName, 5, notes(see http://x.org)\r\nNext, 1\r\n" << "Name,";
        // The // sits inside parentheses nested two deep, and this entry is the file's last line.
        QTest::newRow("\"//\" inside nested parentheses, last in the file")
            << "Version=2\r\n[Ads]\r\n<Social>\r\nName, 5, notes(see (the site http://x.org) first), page(B2)"
            << "Name,";
        // A // inside notes(...) and a real remark after page(B12) on one line; only the latter is
        // a remark.
        QTest::newRow("a remark after \"//\" inside parentheses")
            << "Version=2\r\n[Skills]\r\n<Craft>\r\nKnotwork, P/A, notes(see http://x.org), page(B12) // mine\r\n"
            << "Knotwork";
    }
    // The caret sits at the marker's start and Done! writes back, so the file must come back
    // identical; shown holding more than the sentinel proves the dialog opened.
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        const QString path = writeFile("round.tqx", text);
        frmTQXEditor *doc = openAt(path, marker);
        QVERIFY(doc);
        MainForm()->mnuEEditLine_Click();
        QVERIFY(ItemStandIn::shown.size() > 1);
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(path), text.toLatin1());
    }

    // Three physical lines are one entry: loaded as one line, selected
    // without the final line break.
    void entryOverThreeLines()
    {
        // The entry spans three lines: the second starts with a tab after a line ending in a
        // comma, and the third follows a line ending in _. The dialog gets notes as tall story,
        // joined across the _ break. The selection covers all three lines, without the CRLF before
        // Next.
        const QString path = writeFile("three.tqx", "Version=2\r\n[Ads]\r\n<Magic>\r\nGiant, 20, gives(+2 to ST),\r\n"
                                                    "\tneeds(AD:Big), notes(tall _\r\nstory)\r\nNext, 1\r\n");
        frmTQXEditor *doc = openAt(path, "Giant");
        QVERIFY(doc);
        // Cancel, so only what was loaded is checked.
        ItemStandIn::done = false;
        MainForm()->mnuEEditLine_Click();
        QCOMPARE(ItemStandIn::shown,
                 (QStringList{"cmbAdCat=Magic", "optAdType:on", "rtbItemCost=20", "rtbItemGives=+2 to ST",
                              "rtbItemName=Giant", "rtbItemNeeds=AD:Big", "rtbItemNotes=tall story"}));
        QCOMPARE(ItemStandIn::selection,
                 QString("Giant, 20, gives(+2 to ST),\r\n\tneeds(AD:Big), notes(tall _\r\nstory)"));
    }

    // While the document's own check runs the selection is the check's:
    // nothing is loaded, nothing is selected, and it works again after.
    void nothingLoadedWhileTheDocumentIsChecked()
    {
        const QString path = writeFile("checked.tqx", kFixture);
        frmTQXEditor *doc = openAt(path, "Broadsword, P/A");
        QVERIFY(doc);
        RichTextBox *rtb = doc->RichTextBox1;
        const long caret = rtb->SelStart();
        ItemStandIn::done = false;
        {
            // The check run lasts for this scope; Edit Line called inside it must load nothing and
            // leave the caret collapsed where it was.
            const RichTextBox::CheckRun check(rtb);
            MainForm()->mnuEEditLine_Click();
        }
        QCOMPARE(ItemStandIn::shown, QStringList{"<not shown>"});
        QCOMPARE(rtb->SelStart(), caret);
        QCOMPARE(rtb->SelLength(), 0L);
        // Once the scope has ended, the same caret loads the skill entry.
        MainForm()->mnuEEditLine_Click();
        QCOMPARE(ItemStandIn::selection, QString("Broadsword, P/A, default(DX-5), stat(DX)"));
    }

    void cancelChangesNothing()
    {
        const QString path = writeFile("cancel.tqx", kFixture);
        frmTQXEditor *doc = openAt(path, "Broadsword, P/A");
        QVERIFY(doc);
        // Cancel must leave both the text and the modified flag as opened, even though the dialog
        // was loaded with the skill entry.
        ItemStandIn::done = false;
        MainForm()->mnuEEditLine_Click();
        QCOMPARE(ItemStandIn::selection, QString("Broadsword, P/A, default(DX-5), stat(DX)"));
        QCOMPARE(doc->RichTextBox1->Text(), kFixture);
        QVERIFY(!doc->Modified());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("selection");
        // Both version rows share this message and expect the first 82 characters selected: the
        // version line and the comment after it, without the comment's CRLF.
        const QString version = "This section CANNOT be edited!!! If you change anything, VYN won't recognize the "
                                "data file as being from version 2, and a lot of functionality will be lost!!!";
        QTest::newRow("version line") << "Version" << version << int(platform::vbExclamation) << kFixture.left(82);
        QTest::newRow("above every section") << "* A comment" << version << int(platform::vbExclamation)
                                             << kFixture.left(82);
        // Inside [Author] the refusal carries the information icon, and the expected selection is
        // the word Author from the header.
        QTest::newRow("author section") << "Name=me"
            << "Sorry, the Author section may not be edited in this manner. Add comment lines and type whatever "
               "you like in this section."
            << int(platform::vbInformation) << "Author";
    }
    void refusals()
    {
        QFETCH(QString, marker);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, selection);
        const QString path = writeFile("refuse.tqx", kFixture);
        frmTQXEditor *doc = openAt(path, marker);
        QVERIFY(doc);
        frmMDITQXEditor *main = MainForm();
        // Default buttons 7 to 10 are switched on first, so the loop at the end can tell whether
        // Edit Line turned them off: it must for the version block and must leave them on for the
        // Author section.
        for (int b = 7; b <= 10; ++b)
            main->SetDefaultButtonEnabled(b, true);
        // Records message boxes instead of showing them, with their prompt and button flags, so
        // the icon can be compared.
        testsupport::MsgBoxRecorder boxes;
        main->mnuEEditLine_Click();
        QCOMPARE(boxes.calls.size(), 1);
        QCOMPARE(boxes.calls.at(0).prompt, message);
        QCOMPARE(boxes.calls.at(0).buttons, icon);
        // Neither kind of dialog may open on a refusal.
        QCOMPARE(ItemStandIn::shown, QStringList{"<not shown>"});
        QVERIFY(!m_body);
        QCOMPARE(doc->RichTextBox1->SelText(), selection);
        const bool versionBlock = selection.startsWith("Version");
        for (int b = 7; b <= 10; ++b)
            QCOMPARE(main->DefaultButtonEnabled(b), !versionBlock);
        QCOMPARE(doc->RichTextBox1->Text(), kFixture);
    }

    // Lines that are no entry, and a version block whose 82nd character
    // falls between a CR and its LF: one message, nothing opens, nothing
    // changes.
    void refusalsOfLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("message");      // what the message begins with
        const QString versionMessage = "This section CANNOT be edited!!!";
        const QString header = "This line is a section header";
        const QString category = "This line is a category line";
        // Version=2\r\n is 11 characters, so these widths move the 82nd character across the
        // comment's line break: with width 69 it is the LF, with 70 the CR, with 71 the last x.
        // Each width must still be refused as the version block.
        for (int width : {68, 69, 70, 71, 72}) {
            // The * and a space plus width-2 x's give a line of exactly width characters.
            const QString comment = "* " + QString(width - 2, 'x');
            QTest::addRow("%d-character line after the version line", width)
                << "Version=2\r\n" + comment + "\r\nfoo, P/A\r\n" << "foo" << versionMessage;
        }
        // With no section header at all, foo [bar] must not count as one, so the caret still sits
        // in the version block.
        QTest::newRow("a [ inside an entry above none") << "Version=2\r\nfoo [bar], 5\r\n" << "foo" << versionMessage;
        QTest::newRow("first section's header") << kFixture << "[ads]" << header;
        QTest::newRow("later section's header") << kFixture << "[Disads]" << header;
        // Leading spaces before [Skills] still make the line a header.
        QTest::newRow("indented header") << "Version=2\r\n[Ads]\r\n  [Skills]\r\n<Combat>\r\nSword, P/A\r\n"
                                         << "[Skills]" << header;
        QTest::newRow("author section's header") << kFixture << "[Author]" << header;
        QTest::newRow("ads category") << kFixture << "<Social>\r\nCharm" << category;
        QTest::newRow("skills category") << "Version=2\r\n[Skills]\r\n<Animal>\r\nRiding, P/A\r\n" << "<Animal>"
                                         << category;
        QTest::newRow("mods category") << kFixture << "<Speed>" << category;
        // Category lines in [Mods] and [Packages] are refused like item categories, while
        // bodyEntries accepts a group's category line.
        QTest::newRow("packages category") << kFixture << "<Starter>" << category;
    }
    void refusalsOfLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        QFETCH(QString, message);
        const QString path = writeFile("lines.tqx", text);
        frmTQXEditor *doc = openAt(path, marker);
        QVERIFY(doc);
        testsupport::MsgBoxRecorder boxes;
        MainForm()->mnuEEditLine_Click();
        QCOMPARE(boxes.calls.size(), 1);
        // Only the message's beginning is compared; the full prompt is printed on failure.
        QVERIFY2(boxes.calls.at(0).prompt.startsWith(message), qPrintable(boxes.calls.at(0).prompt));
        QCOMPARE(ItemStandIn::shown, QStringList{"<not shown>"});
        QVERIFY(!m_body);
        QCOMPARE(doc->RichTextBox1->Text(), text);
        QVERIFY(!doc->Modified());
    }

    // Edit Line at every caret position of generated documents: it always
    // ends, with one message, one wizard or nothing, and with the wizard
    // cancelled (or a body wizard left open) the document is unchanged.
    void everyCaretPositionEnds()
    {
        // A fixed seed, so each run generates the same four documents.
        QRandomGenerator random(31);
        ItemStandIn::done = false;
        // Headers in mixed case, plus [Unknown], which matches none of the registered forms.
        const QStringList sections = {"[Ads]", "[disads]", "[SKILLS]", "[Spells]", "[Stats]", "[Mods]",
                                      "[Groups]", "[Bonus]", "[Packages]", "[Author]", "[Unknown]"};
        // Lines of many kinds, including the three-line entry, a line starting with a bracket, an
        // empty line and a blank one.
        const QStringList entries = {"Fighter, 10, gives(+1 to ST)", "Shy [very], -5", "Sword, P/A",
                                     "Giant, 20, gives(+2 to ST),\r\n\tneeds(AD:Big), notes(tall _\r\nstory)",
                                     "{Warrior=A man}", "ADD=SK:Sword .AT. 2", "SK:Sword", "+1 ST",
                                     "* a comment", "", "  ", "[x] odd, 1", "Name=me"};
        for (int round = 0; round < 4; ++round) {
            // The version block with a comment line of 68 to 72 characters, or
            // a text that has none.
            QStringList lines;
            // Rounds 0 to 2 open with the version block, its comment 68 to 72 characters long (66
            // to 70 x's after the * and space); round 3 has none.
            if (round < 3)
                lines << "Version=2" << "* " + QString(66 + int(random.bounded(5)), 'x');
            // 8 to 17 further lines.
            const int count = 8 + int(random.bounded(10));
            for (int i = 0; i < count; ++i) {
                // Out of ten picks: one section header, one category, one long comment and seven
                // entries.
                const quint32 pick = random.bounded(10);
                if (pick == 0)
                    lines << sections.at(int(random.bounded(sections.size())));
                else if (pick == 1)
                    lines << "<Cat" + QString::number(i) + ">";
                else if (pick == 2)
                    lines << "* " + QString(60 + int(random.bounded(15)), 'y');
                else
                    lines << entries.at(int(random.bounded(entries.size())));
            }
            // Half the documents end with a CRLF; the rest end on their last line.
            const QString text = lines.join("\r\n") + (random.bounded(2) ? "\r\n" : "");
            const QString path = writeFile(QString("random%1.tqx").arg(round), text);
            frmTQXEditor *doc = OpenDataFile(path, false);
            QVERIFY(doc);
            RichTextBox *rtb = doc->RichTextBox1;
            const QString opened = rtb->Text();   // letter case as the colouring pass leaves it
            // Includes TextLength itself, the caret after the last character.
            for (long at = 0; at <= rtb->TextLength(); ++at) {
                const QString where = QString("round %1, caret %2 in:\n%3").arg(round).arg(at).arg(text);
                rtb->SetSel(at, at);
                // Reset at each position, so a show is counted only for this caret.
                ItemStandIn::shown = {"<not shown>"};
                testsupport::MsgBoxRecorder boxes;
                MainForm()->mnuEEditLine_Click();
                // A message, a shown item dialog and an open body dialog each count as one
                // outcome; more than one from a single call fails.
                const int outcomes = int(boxes.calls.size()) + (ItemStandIn::shown.size() > 1 ? 1 : 0)
                                     + (m_body ? 1 : 0);
                QVERIFY2(outcomes <= 1, qPrintable(where));
                QVERIFY2(rtb->Text() == opened, qPrintable(where));
                QVERIFY2(!LoadItemMode && !WizardBusy, qPrintable(where));
                // The body dialog is deleted and the kept range cleared, so nothing carries over
                // to the next caret.
                delete m_body;
                modFunctions::EditLineRange.Clear();
            }
            QVERIFY(!doc->Modified());
            // Closes the document's subwindow before the next round.
            doc->parentWidget()->close();
        }
    }

    // Group, bonus and package entries: the wizard is filled and left open,
    // Edit Line is over, and the kept range takes the unchanged result back
    // byte for byte.
    void bodyEntries_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("heading");        // package: name "|" description
        QTest::addColumn<QString>("selection");

        // The caret on SK:Broadsword, the last line of the Fighters group, loads the whole group
        // body and selects it without its final CRLF.
        QTest::newRow("group") << "SK:Broadsword\r\n<Mages>" << "frmGroupWizard" << "Fighters"
                               << "AD:Fighter\r\nSK:Broadsword" << "" << "AD:Fighter\r\nSK:Broadsword";
        // A caret on the <Mages> line itself loads the Mages group instead of being refused, as a
        // category line is in item sections.
        QTest::newRow("group, caret on its header line") << "<Mages>" << "frmGroupWizard" << "Mages"
                                                         << "SP:Fireball" << "" << "SP:Fireball";
        QTest::newRow("bonus") << "SK:Broadsword\r\n[Packages]" << "frmBonusWizard" << "+1 ST" << "SK:Broadsword"
                               << "" << "SK:Broadsword";
        // The package's selection starts at its {heading}, which fills PackName and
        // PackDescription, split at the =.
        QTest::newRow("package with a description") << "ADD=AD:Fighter" << "frmPackWizard" << "Starter"
            << "ADD=AD:Fighter\r\nADD=SK:Broadsword .AT. 2" << "Warrior|A fighting man"
            << "{Warrior=A fighting man}\r\nADD=AD:Fighter\r\nADD=SK:Broadsword .AT. 2";
        // The caret is on the last package's heading, which has no description and belongs to the
        // file's last entry.
        QTest::newRow("package at the end, caret on its heading") << "{Wizard}" << "frmPackWizard" << "Starter"
            << "ADD=SP:Fireball" << "Wizard|" << "{Wizard}\r\nADD=SP:Fireball";
    }
    void bodyEntries()
    {
        QFETCH(QString, marker);
        QFETCH(QString, form);
        QFETCH(QString, category);
        QFETCH(QString, body);
        QFETCH(QString, heading);
        QFETCH(QString, selection);
        const QString path = writeFile("bodies.tqx", kFixture);
        frmTQXEditor *doc = openAt(path, marker);
        QVERIFY(doc);
        MainForm()->mnuEEditLine_Click();
        // The body dialog must exist, be visible and modeless, and have been constructed while
        // LoadItemMode was set.
        QVERIFY(m_body);
        QCOMPARE(m_body->objectName(), form);
        QVERIFY(BodyStandIn::modeAtLoad);
        QVERIFY(m_body->isVisible());
        QVERIFY(!m_body->isModal());
        QCOMPARE(m_body->list->currentText(), category);
        QCOMPARE(m_body->body->Text(), body);
        if (m_body->packName)
            QCOMPARE(m_body->packName->Text() + "|" + m_body->packDescription->Text(), heading);
        RichTextBox *rtb = doc->RichTextBox1;
        QCOMPARE(rtb->SelText(), selection);
        // EditRangeStart and EditRangeEnd must equal the selection's start and its length.
        QCOMPARE(EditRangeStart, rtb->SelStart());
        QCOMPARE(EditRangeEnd, rtb->SelLength());
        // The kept range remembers the text it loaded, which must equal the selection.
        QCOMPARE(modFunctions::EditLineRange.LoadedText(), selection);

        testsupport::MsgBoxRecorder boxes;
        // Writing the unchanged compose() through the kept range must show no message and, once
        // saved, leave the file byte-identical.
        QVERIFY(modFunctions::EditLineRange.Write(m_body->compose()));
        QVERIFY(boxes.calls.isEmpty());
        QCOMPARE(SaveDocumentCommand(doc), SaveResult::Saved);
        QCOMPARE(testsupport::ReadFileBytes(path), kFixture.toLatin1());
    }

    // The range moves with typing above it and is written into its own
    // document when another one is active; once that document has closed,
    // the write is refused and the wizard keeps its text.
    void keptRangeFollowsItsDocument()
    {
        const QString pathA = writeFile("a.tqx", kFixture);
        // File b has its own Fighters group, so a write landing in the wrong document would show
        // in b's text.
        const QString pathB = writeFile("b.tqx", "Version=2\r\n[Groups]\r\n<Fighters>\r\nAD:Other\r\n");
        frmTQXEditor *a = openAt(pathA, "AD:Fighter");
        QVERIFY(a);
        MainForm()->mnuEEditLine_Click();
        QVERIFY(m_body);
        // Changes the body in the dialog before Done!.
        m_body->body->setText("AD:Fighter\r\nAD:Hero");

        RichTextBox *rtbA = a->RichTextBox1;
        const long comment = rtbA->Text().indexOf("* A comment");
        rtbA->SetSel(comment, comment);
        // Eight characters typed above the range; the later write must still replace the Fighters
        // body at its shifted position.
        QTest::keyClicks(rtbA, "* typed ");
        frmTQXEditor *b = openAt(pathB, "AD:Other");
        QVERIFY(b);
        TRY_COMPARE(MainForm()->ActiveDocument(), b);
        // A selection in b, the active document, which must stay untouched by the write into a.
        b->RichTextBox1->SetSel(0, 5);

        // Not while its document's own check runs: a message, nothing written,
        // the range kept for the next Done!.
        {
            testsupport::MsgBoxRecorder boxes;
            const RichTextBox::CheckRun check(rtbA);
            // A check run on a blocks the write with a message, and a keeps its old body.
            QVERIFY(!modFunctions::EditLineRange.Write(m_body->compose()));
            QCOMPARE(boxes.calls.size(), 1);
            QVERIFY(boxes.calls.at(0).prompt.contains("being checked"));
            QVERIFY(rtbA->Text().contains("AD:Fighter\r\nSK:Broadsword"));
        }
        // After the check ends, the write goes into a, moved by the typed text, and b is
        // unchanged.
        QVERIFY(modFunctions::EditLineRange.Write(m_body->compose()));
        // Expected text: the typed characters before the comment line and the Fighters body
        // replaced.
        QString expected = kFixture;
        expected.insert(comment, "* typed ");
        expected.replace("<Fighters>\r\nAD:Fighter\r\nSK:Broadsword", "<Fighters>\r\nAD:Fighter\r\nAD:Hero");
        QCOMPARE(rtbA->Text(), expected);
        QCOMPARE(b->RichTextBox1->Text(), QString("Version=2\r\n[Groups]\r\n<Fighters>\r\nAD:Other\r\n"));

        // Again, and the document closes before Done!.
        rtbA->SetSel(rtbA->Text().indexOf("AD:Hero"), rtbA->Text().indexOf("AD:Hero"));
        // Makes a active again, so Edit Line loads its new body, AD:Fighter\r\nAD:Hero.
        MainForm()->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(a->parentWidget()));
        TRY_COMPARE(MainForm()->ActiveDocument(), a);
        MainForm()->mnuEEditLine_Click();
        QCOMPARE(modFunctions::EditLineRange.LoadedText(), QString("AD:Fighter\r\nAD:Hero"));
        // Clears the modified flag so a closes with no unsaved changes.
        a->SetModified(false);
        a->parentWidget()->close();
        // Closing a must leave the kept range without a document.
        TRY_VERIFY(!modFunctions::EditLineRange.Document());
        testsupport::MsgBoxRecorder boxes;
        // With its document gone the write fails with a message, while the body dialog and its
        // text remain and b stays untouched.
        QVERIFY(!modFunctions::EditLineRange.Write(m_body->compose()));
        QCOMPARE(boxes.calls.size(), 1);
        QVERIFY(boxes.calls.at(0).prompt.contains("has been closed"));
        QVERIFY(m_body);
        QCOMPARE(m_body->body->Text(), QString("AD:Fighter\r\nAD:Hero"));
        QCOMPARE(b->RichTextBox1->Text(), QString("Version=2\r\n[Groups]\r\n<Fighters>\r\nAD:Other\r\n"));
    }
};

// Creates the application and runs each private slot as a test, with initTestCase once before all
// and init and cleanup around each.
QTEST_MAIN(TestEditLine)
#include "tst_editline.moc"
