/*
 * Builds the Package Wizard, a stand-alone dialog with six tab pages. Five pages each compose one
 * kind of package line (add, create, message, dialog message and race), and the sixth holds the
 * package body FullPackage. Each page's Add to Package button checks or rebuilds its line, appends
 * it through appendToPackage and resets its fields. Done! joins a heading made from the name and
 * description to the body. It then inserts the entry under the chosen category, or in edit mode
 * writes it over the kept line range, colouring the body in the same step. The item type combos
 * reshape their pages through addLayout and createLayout. The Create page opens the item wizard
 * chosen by itemWizardOf.
 */
#include "wizards/composite/frmpackwizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "editing/busyguards.h"
#include "editing/doctext.h"
#include "editing/editmenus.h"
#include "editing/modcommonmenus.h"
#include "editing/modfunctions.h"
#include "editing/editline.h"
#include "engine/enginestate.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/utilityobject.h"
#include "platform/vbkeys.h"
#include "platform/vbtabcontrol.h"
#include "wizards/composite/wizardparts.h"
#include "wizards/items/wizardcontrols.h"

using namespace modFunctions;
using namespace wizardcontrols;
using namespace PackageLines;
namespace hl = modTQXSyntaxHighlighter;

namespace {
const QString PackagesHeader = QStringLiteral("[Packages]");
const QString PackagesSection = QStringLiteral("[PACKAGES]");
// Captions also act as flags: the level checks make a level mandatory only while its frame's title
// equals this string.
const QString LevelRequired = QStringLiteral("Level (Required)");
const QString LevelIfApplicable = QStringLiteral("Level (If Applicable)");
const QString LevelOptional = QStringLiteral("Level (Optional)");
const QString MustSelectType = QStringLiteral("MUST select an Item Type!");
// Shown when a message line is still its start text.
const QString InvalidMessage = QStringLiteral("Invalid Message!");

// What the Add page shows for an item type, and which fields a change to it empties.
struct AddLayout
{
    // Visibility of Frame10 (name) and Frame15 (level).
    bool name, level;
    const QString *levelCaption;   // null: unchanged
    // Visibility of Frame14 (attribute options), Frame13 (modifiers) and Check1 (points).
    bool attribute, mods, points;
    // When set, AddLevel or AddMods[0] is emptied on a type change.
    bool emptyLevel, emptyMods;
};

// Example: Skill shows the name and the level captioned Level (Required) and shows Check1. It
// hides the attribute and modifier frames, keeps the level text and empties the modifiers. Every
// other type falls to the default branch, which hides the level and empties both fields.
AddLayout addLayout(AddType type)
{
    switch (type) {
    case AddType::AttributeAdjust:
    case AddType::AttributeIncrease:
        // The attribute types hide the name, because the attribute frame takes its place.
        return {false, true, &LevelRequired, true, false, false, false, true};
    case AddType::Skill:
    case AddType::Spell:
        return {true, true, &LevelRequired, false, false, true, false, true};
    case AddType::AnotherPackage:
        // Only AnotherPackage shows the modifiers, and it keeps both the level and the modifiers
        // across a type change.
        return {true, true, &LevelIfApplicable, false, true, true, false, false};
    default:
        return {true, false, nullptr, false, false, false, true, true};
    }
}

// What the Create page shows for an item type; it empties nothing.
struct CreateLayout
{
    bool level;
    const QString *levelCaption;   // null: unchanged
    bool mods, points;
};

// Example: Stat shows the level as Level (Optional) with no points box. Quirk hides the level and
// leaves its caption alone. The default branch shows the level, the modifiers and the points.
CreateLayout createLayout(CreateType type)
{
    switch (type) {
    case CreateType::Skill:
    case CreateType::Spell: return {true, &LevelRequired, false, true};
    case CreateType::Stat: return {true, &LevelOptional, false, false};
    case CreateType::Quirk: return {false, nullptr, false, false};
    default: return {true, &LevelIfApplicable, true, true};
    }
}

// The item wizard of a Create page type, the kind option it is loaded with,
// and the controls the item-line loader fills first.
struct ItemWizardRow
{
    // Object name passed to CreateForm.
    const char *form;
    // Option button checked in that wizard, or null for none.
    const char *option;
    // Child controls looked up by name and handed to ItemLineLoader; secondField may be null.
    const char *nameField;
    const char *secondField;
};

// The row is picked by the enum's integer value, so CreateType order must match the row order.
// Values outside 0..6 are clamped to the first or last row.
const ItemWizardRow &itemWizardOf(CreateType type)
{
    static const ItemWizardRow rows[] = {
        {"frmAdWizard", "optAdType", "rtbItemName", "rtbItemCost"},
        {"frmAdWizard", "optDisadType", "rtbItemName", "rtbItemCost"},
        {"frmAdWizard", "optPoType", "rtbItemName", "rtbItemCost"},
        {"frmAdWizard", "optQuirkType", "rtbItemName", "rtbItemCost"},
        {"frmSkillWizard", nullptr, "rtbItemName", "cmbItemType"},
        {"frmSpellWizard", nullptr, "SpellName", nullptr},
        {"frmStatWizard", nullptr, "StatName", nullptr},
    };
    return rows[std::clamp(int(type), 0, 6)];
}
} // namespace

frmPackWizard::frmPackWizard()
    : DialogBase(nullptr, QStringLiteral("frmPackWizard"), FullPattern, 1110, 420)
{
    // The mode is fixed now: Edit Line clears LoadItemMode while the form stays open.
    m_editMode = LoadItemMode;
    setWindowTitle(QStringLiteral("Package Wizard"));
    SetHelpContextID(2200);
    // Fixed client size; edit mode hides the category but leaves the layout unchanged.
    SetClientSize(this, 8370, 6540);

    buildHeading();
    vbTabControl1 = new vbTabControl(this);
    vbTabControl1->setObjectName(QStringLiteral("vbTabControl1"));
    PlaceControl(vbTabControl1, 120, 1470, 8130, 330);
    // Six pages share one rectangle; vbTabControl1_TabClick shows exactly one of them.
    for (int i = 0; i < 6; ++i) {
        auto *page = new QFrame(this);
        page->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        page->setFrameShape(QFrame::StyledPanel);
        PlaceControl(page, 120, 1800, 8130, 4620);
        Picture1[i] = page;
    }
    buildAddPage(Picture1[0]);
    buildCreatePage(Picture1[1]);
    buildMessagePage(Picture1[2]);
    buildEMessagePage(Picture1[3]);
    buildRacePage(Picture1[4]);

    FullPackage = new RichTextBox(Picture1[5]);
    FullPackage->setObjectName(QStringLiteral("FullPackage"));
    FullPackage->setFont(hl::DocumentFont());
    FullPackage->SetEventMask(RichTextBox::ENM_CHANGE);
    PlaceControl(FullPackage, 60, 60, 8010, 4500);
    // Each edit of the body recolours all of it as a package section.
    connect(FullPackage, &RichTextBox::Change, this,
            [this] { colourBox(FullPackage, PackagesSection, true); });
    // Typing ( in the body adds the closing parenthesis.
    connect(FullPackage, &RichTextBox::KeyPress, this, [this](int &keyAscii) {
        if (keyAscii == '(')
            AutoCloseParenthesis(FullPackage);
    });
    connect(FullPackage, &RichTextBox::KeyDown, this, [](int &keyCode, int shift) {
        // Ctrl+L loads the line under the caret back into its page.
        if (keyCode == platform::vbKeyL && shift == platform::vbCtrlMask) {
            keyCode = 0;
            modCommonMenus::PackageLineLoader();
        }
    });
    FullPackage->installEventFilter(this);
    SetEditMenu(FullPackage, QStringLiteral("MultiItemRTFPopup"));

    // Load runs after every page is built and before the containers are registered.
    Load();
    const QList<QWidget *> containers{Frame13, Frame7, Frame19, Frame14, Frame3, Frame4,
                                      Picture1[0], Picture1[1], Picture1[2], Picture1[3],
                                      Picture1[4], Frame12};
    for (QWidget *container : containers)
        AddButtonContainer(container);

    // Hidden in edit mode; Command3 then drops the category check as well.
    if (m_editMode) {
        PackCat->setVisible(false);
        Label3->setVisible(false);
    }
    // Tabs are added after the pages exist. The call below shows the page for the currently
    // selected tab and hides the rest.
    for (const char *caption : {"Add", "Create", "Message", "EMessage", "Set Race", "View Package"})
        vbTabControl1->AddTab(QString::fromLatin1(caption));
    connect(vbTabControl1, &vbTabControl::TabClick, this, &frmPackWizard::vbTabControl1_TabClick);
    vbTabControl1_TabClick(vbTabControl1->SelectedTab());
    // The category combo is filled with the categories of the [Packages] section.
    FillSectionCategories(PackagesHeader, PackCat, this);
}

// ---- building the form --------------------------------------------------------

RichTextBox *frmPackWizard::addField(QWidget *parent, const char *name, bool closeParenthesis)
{
    // Every field is single-line and raises Change; closeParenthesis also wires the auto-closing (
    // for that field.
    auto *field = new RichTextBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetSingleLine(true);
    field->SetEventMask(RichTextBox::ENM_CHANGE);
    if (closeParenthesis) {
        connect(field, &RichTextBox::KeyPress, this, [field](int &keyAscii) {
            if (keyAscii == '(')
                AutoCloseParenthesis(field);
        });
    }
    return field;
}

QPushButton *frmPackWizard::addButton(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps these buttons from becoming the dialog's default, so Enter does not press them when
    // they have focus.
    b->setAutoDefault(false);
    SetButtonIcon(b, -2);
    return b;
}

void frmPackWizard::buildHeading()
{
    Frame1 = Frame(this, "Frame1", "Package Heading Info (Required)", 120, 60, 6750, 1320);
    Label1 = Label(Frame1, "Label1", "Name:", 120, 300, 1020);
    PackName = addField(Frame1, "PackName", false);
    PlaceControl(PackName, 1200, 270, 5430, 300);
    Label2 = Label(Frame1, "Label2", "Description:", 120, 630, 1020);
    PackDescription = addField(Frame1, "PackDescription", false);
    PlaceControl(PackDescription, 1200, 600, 5430, 300);
    Label3 = Label(Frame1, "Label3", "Category:", 120, 960, 1020);
    PackCat = NewCategoryCombo(Frame1, "PackCat");
    PlaceControl(PackCat, 1200, 930, 5430, 315);

    // The row's Done, Cancel and Help buttons are kept under their form names.
    const CommandRow row = AddCommandRow(this, "Command3", "Command2", "Command4");
    Command3 = row.done;
    Command2 = row.cancel;
    Command4 = row.help;
    PlaceControl(Command3, 7020, 150, 1230, 375);
    PlaceControl(Command2, 7020, 630, 1230, 375);
    PlaceControl(Command4, 7020, 1110, 1230, 375);
    connect(Command3, &QPushButton::clicked, this, &frmPackWizard::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPackWizard::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPackWizard::Command4_Click);
}

void frmPackWizard::buildAddPage(QWidget *page)
{
    Frame16 = Frame(page, "Frame16", "Item Type (Required)", 60, 60, 3000, 615);
    AddItemType = NewTypeList(Frame16, "AddItemType", AddTypeNames());
    PlaceControl(AddItemType, 120, 225, 2760, 315);
    // A choice from code or the user; the user's choice of the same entry again as well.
    connect(AddItemType, &QComboBox::currentIndexChanged, this, &frmPackWizard::AddItemType_Click);
    // A new pick from the user can fire both signals; AddItemType_Click gives the same result when
    // run twice, so that is harmless.
    connect(AddItemType, &QComboBox::activated, this, &frmPackWizard::AddItemType_Click);

    Frame10 = Frame(page, "Frame10", "Item Name (Required)", 3180, 60, 4830, 615);
    ItemName = addField(Frame10, "ItemName", true);
    PlaceControl(ItemName, 120, 240, 4590, 300);

    // The attribute options take the item name's place.
    Frame14 = Frame(page, "Frame14", "Attribute (Required)", 3180, 60, 4830, 615);
    // Pointers to the members let the loop below assign each new option to its member.
    QRadioButton **options[] = {&AtrST, &AtrDX, &AtrIQ, &AtrHT};
    const char *codes[] = {"ST", "DX", "IQ", "HT"};
    for (int i = 0; i < 4; ++i) {
        auto *o = new QRadioButton(QString::fromLatin1(codes[i]), Frame14);
        o->setObjectName(QStringLiteral("Atr") + QString::fromLatin1(codes[i]));
        // Example: i = 2 (IQ) is placed at x = 120 + 2 * 1140 = 2400.
        PlaceControl(o, 120 + i * 1140, 270, 1020, 255);
        SetButtonIcon(o, 48);
        *options[i] = o;
    }
    // Starts hidden, because it shares Frame10's position; only the attribute types show it.
    Frame14->setVisible(false);

    Frame15 = Frame(page, "Frame15", "Level (If Applicable)", 60, 735, 3000, 615);
    AddLevel = addField(Frame15, "AddLevel", false);
    PlaceControl(AddLevel, 120, 240, 2760, 300);

    Check1 = CheckBox(page, "Check1", QStringLiteral("Add points instead of levels"),
                      3300, 975, 3000);
    SetButtonIcon(Check1, 47);

    Frame13 = Frame(page, "Frame13", "Modifiers", 60, 1410, 7950, 615);
    AddMods[0] = addField(Frame13, "AddMods_0", true);
    PlaceControl(AddMods[0], 120, 240, 6390, 300);
    Command5[0] = addButton(Frame13, "Command5_0", "Syntax Aid");
    PlaceControl(Command5[0], 6600, 195, 1230, 345);
    connect(Command5[0], &QPushButton::clicked, this, [this] { Command5_Click(0); });

    Frame7 = Frame(page, "Frame7", "Full Item Line", 60, 2085, 7950, 1020);
    FullItemLine = addField(Frame7, "FullItemLine", true);
    // The start text marks an unbuilt line; Command9 refuses to append while the line still equals
    // it.
    FullItemLine->setText(AddLineStart);
    PlaceControl(FullItemLine, 120, 240, 7710, 300);
    Command7 = addButton(Frame7, "Command7", "&Preview Item");
    PlaceControl(Command7, 120, 600, 1500, 345);
    Command9 = addButton(Frame7, "Command9", "Add to Package");
    PlaceControl(Command9, 1740, 600, 1500, 345);
    connect(Command7, &QPushButton::clicked, this, &frmPackWizard::Command7_Click);
    connect(Command9, &QPushButton::clicked, this, &frmPackWizard::Command9_Click);
    connect(FullItemLine, &RichTextBox::Change, this, [this] {
        // While the line is only its start text, colourBox runs without colouring, which just
        // resets the preview format.
        colourBox(FullItemLine, PackagesSection, FullItemLine->Text().trimmed() != AddLineStart);
    });
}

void frmPackWizard::buildCreatePage(QWidget *page)
{
    Frame6 = Frame(page, "Frame6", "Item Type (Required)", 60, 60, 3000, 615);
    CreateItemType = NewTypeList(Frame6, "CreateItemType", CreateTypeNames());
    PlaceControl(CreateItemType, 120, 225, 2760, 315);
    connect(CreateItemType, &QComboBox::currentIndexChanged, this,
            &frmPackWizard::CreateItemType_Click);
    // Both signals are connected for the same reason as on the Add page.
    connect(CreateItemType, &QComboBox::activated, this, &frmPackWizard::CreateItemType_Click);

    Frame5 = Frame(page, "Frame5", "Level (If Applicable)", 3180, 60, 2400, 615);
    CreateLevel = addField(Frame5, "CreateLevel", false);
    PlaceControl(CreateLevel, 120, 240, 2160, 300);

    Check2 = CheckBox(page, "Check2", QStringLiteral("Add points instead of levels"),
                      5700, 300, 2310);
    SetButtonIcon(Check2, 47);

    Frame3 = Frame(page, "Frame3", "Modifiers", 60, 735, 7950, 615);
    AddMods[1] = addField(Frame3, "AddMods_1", true);
    PlaceControl(AddMods[1], 120, 240, 6390, 300);
    Command5[1] = addButton(Frame3, "Command5_1", "Syntax Aid");
    PlaceControl(Command5[1], 6600, 195, 1230, 345);
    connect(Command5[1], &QPushButton::clicked, this, [this] { Command5_Click(1); });

    Frame19 = Frame(page, "Frame19", "Created Item", 60, 1410, 7950, 1020);
    RichTextBox1 = addField(Frame19, "RichTextBox1", true);
    PlaceControl(RichTextBox1, 120, 240, 7710, 300);
    Command1 = addButton(Frame19, "Command1", "E&dit Current");
    PlaceControl(Command1, 120, 600, 1500, 345);
    Command6 = addButton(Frame19, "Command6", "Create &New");
    PlaceControl(Command6, 1740, 600, 1500, 345);
    connect(Command1, &QPushButton::clicked, this, &frmPackWizard::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &frmPackWizard::Command6_Click);
    // The created item is coloured as the section of the chosen create type, not as [PACKAGES].
    connect(RichTextBox1, &RichTextBox::Change, this,
            [this] { colourBox(RichTextBox1, CreateSection(ChosenCreateType()), true); });

    Frame4 = Frame(page, "Frame4", "Full Line", 60, 2490, 7950, 1020);
    FullCreateItem = addField(Frame4, "FullCreateItem", true);
    // The start text marks an unbuilt line; Command10 checks for it.
    FullCreateItem->setText(CreateLineStart);
    PlaceControl(FullCreateItem, 120, 240, 7710, 300);
    Command8 = addButton(Frame4, "Command8", "&Preview Item");
    PlaceControl(Command8, 120, 600, 1500, 345);
    Command10 = addButton(Frame4, "Command10", "Add to Package");
    PlaceControl(Command10, 1740, 600, 1500, 345);
    connect(Command8, &QPushButton::clicked, this, &frmPackWizard::Command8_Click);
    connect(Command10, &QPushButton::clicked, this, &frmPackWizard::Command10_Click);
    connect(FullCreateItem, &RichTextBox::Change, this, [this] {
        colourBox(FullCreateItem, PackagesSection,
                  FullCreateItem->Text().trimmed() != CreateLineStart);
    });
}

void frmPackWizard::buildMessagePage(QWidget *page)
{
    Frame2 = Frame(page, "Frame2", "Message Text:", 60, 60, 7950, 615);
    Message = addField(Frame2, "Message", false);
    PlaceControl(Message, 120, 240, 7710, 300);
    // The message line is rebuilt on every keystroke, so Add to Package needs no preview first.
    connect(Message, &RichTextBox::Change, this,
            [this] { FullMessageLine->setText(ComposeMessageLine(Message->Text())); });

    Frame11 = Frame(page, "Frame11", "Full Message Line:", 60, 735, 7950, 615);
    FullMessageLine = addField(Frame11, "FullMessageLine", false);
    FullMessageLine->setText(MessageLineStart);
    PlaceControl(FullMessageLine, 120, 240, 7710, 300);
    connect(FullMessageLine, &RichTextBox::Change, this, [this] {
        // The bare start text is left uncoloured.
        if (FullMessageLine->Text() != MessageLineStart)
            colourBox(FullMessageLine, PackagesSection, true);
    });

    Command12 = addButton(page, "Command12", "Preview");
    PlaceControl(Command12, 60, 1470, 1500, 345);
    Command13 = addButton(page, "Command13", "Add to Package");
    PlaceControl(Command13, 1680, 1470, 1500, 345);
    connect(Command12, &QPushButton::clicked, this, &frmPackWizard::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &frmPackWizard::Command13_Click);
}

void frmPackWizard::buildEMessagePage(QWidget *page)
{
    Frame18 = Frame(page, "Frame18", "Dialog Caption", 60, 60, 7950, 615);
    DialogCaption = addField(Frame18, "DialogCaption", false);
    PlaceControl(DialogCaption, 120, 240, 7710, 300);

    Frame17 = Frame(page, "Frame17", "Message Text:", 60, 735, 7950, 1815);
    EMessage = new RichTextBox(Frame17);
    EMessage->setObjectName(QStringLiteral("EMessage"));
    // A long paragraph wraps on screen; the line is built from paragraphs.
    EMessage->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PlaceControl(EMessage, 120, 240, 7710, 1455);
    // Filtered so that Enter stays in this box.
    EMessage->installEventFilter(this);

    Frame12 = Frame(page, "Frame12", "Full Message Line:", 60, 2610, 7950, 1020);
    FullEMessage = addField(Frame12, "FullEMessage", false);
    FullEMessage->setText(EMessageLineStart);
    PlaceControl(FullEMessage, 120, 240, 7710, 300);
    Command16 = addButton(Frame12, "Command16", "Preview");
    PlaceControl(Command16, 120, 600, 1500, 345);
    connect(Command16, &QPushButton::clicked, this, &frmPackWizard::Command16_Click);
    connect(FullEMessage, &RichTextBox::Change, this, [this] {
        if (FullEMessage->Text() != EMessageLineStart)
            colourBox(FullEMessage, PackagesSection, true);
    });

    Command15 = addButton(page, "Command15", "Preview");
    PlaceControl(Command15, 60, 3750, 1500, 345);
    Command14 = addButton(page, "Command14", "Add to Package");
    PlaceControl(Command14, 1680, 3750, 1500, 345);
    connect(Command15, &QPushButton::clicked, this, &frmPackWizard::Command15_Click);
    connect(Command14, &QPushButton::clicked, this, &frmPackWizard::Command14_Click);
}

void frmPackWizard::buildRacePage(QWidget *page)
{
    Frame8 = Frame(page, "Frame8", "Race Name (Required)", 60, 60, 7950, 615);
    RaceName = addField(Frame8, "RaceName", false);
    PlaceControl(RaceName, 120, 240, 7710, 300);
    connect(RaceName, &RichTextBox::Change, this,
            [this] { FullRaceLine->setText(ComposeRaceLine(RaceName->Text())); });

    Frame9 = Frame(page, "Frame9", "Full Race Line", 60, 735, 7950, 615);
    FullRaceLine = addField(Frame9, "FullRaceLine", false);
    FullRaceLine->setText(RaceLineStart);
    PlaceControl(FullRaceLine, 120, 240, 7710, 300);
    connect(FullRaceLine, &RichTextBox::Change, this, [this] {
        if (FullRaceLine->Text() != AddLineStart)
            colourBox(FullRaceLine, PackagesSection, true);
    });

    Command11 = addButton(page, "Command11", "Add to Package");
    PlaceControl(Command11, 60, 1470, 1500, 345);
    connect(Command11, &QPushButton::clicked, this, &frmPackWizard::Command11_Click);
}

// ---- shared steps ---------------------------------------------------------------

AddType frmPackWizard::ChosenAddType() const { return AddType(AddItemType->currentIndex()); }
// A combo index of -1 (nothing chosen) is cast as well; the callers check the type first where it
// matters.
CreateType frmPackWizard::ChosenCreateType() const
{
    return CreateType(CreateItemType->currentIndex());
}

// Checks run with this dialog as the parent of their messages.
bool frmPackWizard::runChecks(const QList<Check> &checks)
{
    return RunWizardChecks(checks, this);
}

void frmPackWizard::colourBox(RichTextBox *box, const QString &section, bool colour)
{
    const hl::CurrentControl current(box);
    // The selection is saved because colouring moves it; it is restored before EndRichUpdate.
    const long start = box->SelStart();
    const long length = box->SelLength();
    // An empty section keeps whatever CurrentSection was set last, which is global state shared
    // with every other box.
    if (!section.isEmpty())
        hl::CurrentSection = section;
    hl::BeginRichUpdate(box);
    hl::ResetPreviewFormat();
    // With colour false the box gets only the reset preview format.
    if (colour)
        hl::ColorTextRange(0, box->TextLength());
    box->SetSel(start, start + length);
    hl::EndRichUpdate(box);
    // Forces a repaint of the recoloured text.
    box->viewport()->update();
}

void frmPackWizard::appendToPackage(const QString &line, bool breakLine)
{
    const long end = FullPackage->TextLength();
    FullPackage->SetSel(end, end);
    // The separator depends on the body's current text. The Add, Create and dialog-message lines
    // are passed through BreakLine; the message and race lines are not.
    const QString separator = AppendSeparator(FullPackage->Text());
    FullPackage->setSelText(separator + (breakLine ? UtilityObject::BreakLine(line) : line));
    // The caret returns to the start of the body.
    FullPackage->SetSel(0, 0);
}

void frmPackWizard::vbTabControl1_TabClick(int tab)
{
    // Tab numbers are 1-based. Example: tab 6 shows Picture1[5], the View Package page, and hides
    // the other five.
    for (int i = 0; i < 6; ++i)
        Picture1[i]->setVisible(tab == i + 1);
}

bool frmPackWizard::eventFilter(QObject *watched, QEvent *event)
{
    // While a multi-line box has the focus, Enter breaks its line instead of
    // pressing Done!.
    if (watched == FullPackage || watched == EMessage)
        KeepEnterInBox(Command3, event);
    return DialogBase::eventFilter(watched, event);
}

// ---- Add page -------------------------------------------------------------------

void frmPackWizard::AddItemType_Click()
{
    // Applies the layout for the chosen type; it runs from the constructor's Load and on every
    // choice.
    const AddLayout l = addLayout(ChosenAddType());
    Frame10->setVisible(l.name);
    Frame15->setVisible(l.level);
    if (l.levelCaption)
        Frame15->setTitle(*l.levelCaption);
    Frame14->setVisible(l.attribute);
    Frame13->setVisible(l.mods);
    // Unchecked before it is hidden, so a hidden box can never ask for points.
    if (!l.points)
        Check1->setChecked(false);
    Check1->setVisible(l.points);
    if (l.emptyLevel)
        AddLevel->setText(QString());
    if (l.emptyMods)
        AddMods[0]->setText(QString());
    // isHidden tests the frame's own flag, which is still right while the whole page is off
    // screen. isVisible would be false there.
    Command5[0]->setVisible(!Frame13->isHidden());
}

bool frmPackWizard::Command7_Click()
{
    // Each predicate returns true on failure and skips a frame that its layout hides.
    const bool ok = runChecks({
        Required(AddItemType, MustSelectType),
        {nullptr,
         [this] { return !Frame10->isHidden() && ItemName->Text().isEmpty(); },
         QStringLiteral("MUST select an Item Name!"), ItemName},
        {nullptr,
         [this] {
             // The level is mandatory only for the types captioned Level (Required): the attribute
             // types, Skill and Spell.
             return !Frame15->isHidden() && Frame15->title() == LevelRequired
                    && AddLevel->Text().isEmpty();
         },
         QStringLiteral("MUST select a level!"), AddLevel},
        {nullptr,
         [this] {
             // All four attribute options unchecked fails only while the attribute frame shows;
             // AddItemType is the control this check names.
             return !Frame14->isHidden() && !AtrST->isChecked() && !AtrDX->isChecked()
                    && !AtrIQ->isChecked() && !AtrHT->isChecked();
         },
         QStringLiteral("MUST select an Attribute!"), AddItemType},
    });
    if (!ok)
        return false;
    QString attribute;
    // The first checked option's caption becomes the attribute. It is empty when none is checked,
    // which the checks allow only while Frame14 is hidden.
    for (QRadioButton *o : {AtrST, AtrDX, AtrIQ, AtrHT}) {
        if (o->isChecked()) {
            attribute = o->text();
            break;
        }
    }
    // Hidden fields are passed as they stand; a field is empty only where its layout emptied it.
    FullItemLine->setText(ComposeAddLine({ChosenAddType(), ItemName->Text(), AddLevel->Text(),
                                          Check1->isChecked(), attribute, AddMods[0]->Text()}));
    return true;
}

void frmPackWizard::Command9_Click()
{
    // A failed check appends nothing, not the line an earlier preview left.
    if (!Command7_Click() || FullItemLine->Text() == AddLineStart)
        return;
    appendToPackage(FullItemLine->Text(), true);
    ItemName->setText(QString());
    AddLevel->setText(QString());
    AddMods[0]->setText(QString());
    for (QRadioButton *o : {AtrST, AtrDX, AtrIQ, AtrHT}) {
        // Exclusive options cannot all be unchosen otherwise.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // Focus moves to Add to Package before the line is reset.
    Command9->setFocus();
    FullItemLine->setText(AddLineStart);
}

// ---- Create page ----------------------------------------------------------------

void frmPackWizard::CreateItemType_Click()
{
    // The Create layout only shows, hides and re-captions; it never empties a field.
    const CreateLayout l = createLayout(ChosenCreateType());
    Frame5->setVisible(l.level);
    if (l.levelCaption)
        Frame5->setTitle(*l.levelCaption);
    Frame3->setVisible(l.mods);
    if (!l.points)
        Check2->setChecked(false);
    Check2->setVisible(l.points);
    // isHidden is used for the same reason as on the Add page.
    Command5[1]->setVisible(!Frame3->isHidden());
}

bool frmPackWizard::Command8_Click()
{
    // The created item comes first; if it is missing, the check names Create New as its control.
    const bool ok = runChecks({
        {nullptr, [this] { return RichTextBox1->Text().isEmpty(); },
         QStringLiteral("MUST create item first!"), Command6},
        Required(CreateItemType, MustSelectType),
        {nullptr,
         [this] {
             // Level is mandatory only for Skill and Spell, the types captioned Level (Required).
             return !Frame5->isHidden() && Frame5->title() == LevelRequired
                    && CreateLevel->Text().isEmpty();
         },
         QStringLiteral("Invalid Entry!"), CreateLevel},
    });
    if (!ok)
        return false;
    FullCreateItem->setText(ComposeCreateLine({ChosenCreateType(), RichTextBox1->Text(),
                                               CreateLevel->Text(), Check2->isChecked(),
                                               AddMods[1]->Text()}));
    return true;
}

void frmPackWizard::Command10_Click()
{
    // A failed rebuild or a line still at its start text appends nothing.
    if (!Command8_Click() || FullCreateItem->Text() == CreateLineStart)
        return;
    appendToPackage(FullCreateItem->Text(), true);
    // The created item and its level and modifiers are cleared; CreateItemType keeps its choice.
    RichTextBox1->setText(QString());
    CreateLevel->setText(QString());
    AddMods[1]->setText(QString());
    Command10->setFocus();
    FullCreateItem->setText(CreateLineStart);
}

void frmPackWizard::openItemWizard(bool withLine)
{
    // Without a type there is no row to pick.
    if (!runChecks({Required(CreateItemType, MustSelectType)}))
        return;
    const ItemWizardRow &row = itemWizardOf(ChosenCreateType());
    // Package mode while the item wizard runs, and only then: a wizard that
    // is not installed leaves the next Insert in Insert mode too.
    const CallingWizardHold calling(QStringLiteral("frmPackWizard"));
    // RichTextBox1 is made the wizard target before the item wizard is created.
    WizardTarget = RichTextBox1;
    // QPointer turns null if the wizard is deleted while it runs, which the second test below
    // guards.
    QPointer<QDialog> wizard = CreateForm(QString::fromLatin1(row.form), this);
    if (wizard) {
        // Example: the second row opens frmAdWizard with optDisadType checked.
        if (row.option)
            if (auto *option = wizard->findChild<QAbstractButton *>(QString::fromLatin1(row.option)))
                option->setChecked(true);
        QString line = RichTextBox1->Text();
        QWidget *name = wizard->findChild<QWidget *>(QString::fromLatin1(row.nameField));
        QWidget *second = row.secondField
                              ? wizard->findChild<QWidget *>(QString::fromLatin1(row.secondField))
                              : nullptr;
        // Edit Current hands ItemLineLoader the current created item and the two controls (second
        // is null for the spell and stat rows). Create New simply runs the wizard empty.
        if (withLine)
            modFunctions::ItemLineLoader(wizard, line, name, second);
        else
            wizard->exec();
        if (wizard) {
            // Unload runs only if the wizard has not unloaded itself; the widget is then released
            // with deleteLater.
            if (auto *form = qobject_cast<DialogBase *>(wizard.data()); form && !form->IsUnloaded())
                form->Unload();
            wizard->deleteLater();
        }
    }
    // The item wizard gave the main window its menus back.
    modCommonMenus::ClearMainMenus();
}

// Create New opens the item wizard empty.
void frmPackWizard::Command6_Click() { openItemWizard(false); }
// Edit Current opens it loaded with RichTextBox1's line.
void frmPackWizard::Command1_Click() { openItemWizard(true); }

void frmPackWizard::Command5_Click(int index)
{
    // Only while the menu (and a mod wizard it opens) runs does a Modifiers
    // box wait for a modifier line.
    PackFieldHold waiting(index);
    modCommonMenus::ShowPackModsMenu();
}

// ---- Message, EMessage and Set Race pages ----------------------------------------

void frmPackWizard::Command12_Click()
{
    // The package name is required because it becomes the preview's title.
    if (!RequireText(PackName, QStringLiteral("MUST enter a name for the package!")))
        return;
    // The preview shows only the message text, under the package name.
    if (FullMessageLine->Text() != MessageLineStart) {
        platform::MsgBox(Message->Text(), platform::vbInformation, PackName->Text(), this);
    } else {
        platform::MsgBox(InvalidMessage, platform::vbExclamation, QString(), this);
        Message->setFocus();
    }
}

void frmPackWizard::Command13_Click()
{
    // No preview is needed, because Message's Change handler keeps the line current.
    if (FullMessageLine->Text() == MessageLineStart) {
        platform::MsgBox(InvalidMessage, platform::vbExclamation, QString(), this);
        Message->setFocus();
        return;
    }
    appendToPackage(FullMessageLine->Text(), false);
    // Emptying Message makes its Change handler rebuild FullMessageLine from the empty text.
    Message->setText(QString());
}

QString frmPackWizard::eMessageLine() const
{
    // One part per paragraph of the box (a wrapped paragraph is still one),
    // up to the paragraph that holds the end of the text.
    QStringList paragraphs;
    // Example: if the end of the text lies on paragraph 2, paragraphs 0 to 2 are read, giving
    // three parts.
    const long last = EMessage->LineFromChar(EMessage->TextLength());
    for (long i = 0; i <= last; ++i)
        paragraphs << GetLineText(EMessage, i);
    return ComposeEMessageLine(DialogCaption->Text(), paragraphs);
}

// Returns whether the line was built, so Preview and Add to Package can stop on a failed check.
bool frmPackWizard::Command16_Click()
{
    if (!runChecks({Required(DialogCaption, QStringLiteral("Invalid caption!")),
                    Required(EMessage, QStringLiteral("Invalid message!"))}))
        return false;
    EMessage->setFocus();
    EMessage->SetSel(0, 0);
    FullEMessage->setText(eMessageLine());
    return true;
}

void frmPackWizard::Command15_Click()
{
    // A failed build has shown its message; nothing more is shown.
    if (!Command16_Click())
        return;
    platform::MsgBox(EMessage->Text(), platform::vbInformation, DialogCaption->Text(), this);
}

void frmPackWizard::Command14_Click()
{
    if (!Command16_Click())
        return;
    // Guards the case where a successful build still left only the start text.
    if (FullEMessage->Text() == EMessageLineStart) {
        platform::MsgBox(InvalidMessage, platform::vbExclamation, QString(), this);
        EMessage->setFocus();
        return;
    }
    appendToPackage(FullEMessage->Text(), true);
    DialogCaption->setText(QString());
    EMessage->setText(QString());
    // Reset by hand, because no Change handler rebuilds this line from its fields.
    FullEMessage->setText(EMessageLineStart);
}

void frmPackWizard::Command11_Click()
{
    // The race line is current through RaceName's Change handler; the bare start text means no
    // race was entered.
    if (FullRaceLine->Text() == RaceLineStart) {
        platform::MsgBox(QStringLiteral("Invalid Race!"), platform::vbExclamation, QString(), this);
        RaceName->setFocus();
        return;
    }
    appendToPackage(FullRaceLine->Text(), false);
    RaceName->setText(QString());
    // Focus stays on the button after the add.
    Command11->setFocus();
}

// ---- Done!, Cancel, Help, close ----------------------------------------------------

void frmPackWizard::Command3_Click()
{
    QList<Check> checks{
        Required(FullPackage, QStringLiteral("You must create a Package first!")),
        Required(PackName, QStringLiteral("Invalid Name!")),
    };
    // Edit Line writes over the entry it kept: no category is needed (its
    // box is hidden then and could not be filled).
    if (!m_editMode)
        checks << Required(PackCat, QStringLiteral("MUST enter a category!"));
    if (!runChecks(checks))
        return;

    const QString heading = ComposeHeading(PackName->Text(), PackDescription->Text());
    // The heading, a CRLF and then the body form one entry.
    const QString entry = heading + QStringLiteral("\r\n") + FullPackage->Text();
    // The body gets the colours of its preview: normal text first, then
    // coloured line by line as a package body. The heading keeps the
    // insertion style.
    const auto looks = [&heading, &entry](RichTextBox *document, long start) {
        // Example: a 20-character heading inserted at 100 gives bodyStart = 100 + 20 + 2 = 122,
        // just past the CRLF. bodyEnd is 100 plus the whole entry length.
        const long bodyStart = start + long(heading.size()) + 2;
        const long bodyEnd = start + long(entry.size());
        const long selStart = document->SelStart();
        const long selLength = document->SelLength();
        const hl::CurrentControl current(document);
        hl::CurrentSection = PackagesSection;
        hl::BeginRichUpdate(document);
        // The body is first reset to normal text, so leftover styles do not survive, and only then
        // coloured as package lines.
        hl::ColorStyle(bodyStart, bodyEnd, hl::Style::NormalText);
        hl::ColorTextRange(bodyStart, bodyEnd);
        document->SetSel(selStart, selStart + selLength);
        hl::EndRichUpdate(document);
    };
    {
        // The busy hold ends at the closing brace, before the form closes or clears itself.
        WizardBusyHold busy;
        if (m_editMode) {
            // Text and colours are one undo step of the document.
            if (!modFunctions::EditLineRange.Write(entry, looks))
                return;   // refused, with its reason: the wizard stays open with its text
        } else if (!InsertEntry(PackagesHeader, PackCat, entry, looks)) {
            return;
        }
    }
    // Edit mode closes after a successful write; insert mode stays open, emptied, for the next
    // package.
    if (m_editMode) {
        Unload();
        return;
    }
    // The arrow cursor is set only after the busy hold has ended.
    modVariables::SetSystemCursor(modVariables::IDC_ARROW);
    PackName->setText(QString());
    PackDescription->setText(QString());
    // The category keeps its choice for the next package.
    FullPackage->setText(QString());
}

void frmPackWizard::Command2_Click() { Unload(); }

void frmPackWizard::Command4_Click() { ShowHelpTopic(HelpContextID()); }

void frmPackWizard::OnUnload()
{
    // The item and mod wizards opened from here go with it.
    for (const char *name : {"frmAdWizard", "frmSkillWizard", "frmSpellWizard", "frmStatWizard",
                             "frmModWizard"}) {
        // Only wizards whose parent is this dialog are unloaded; the same forms opened elsewhere
        // are left alone.
        auto *form = qobject_cast<DialogBase *>(FindForm(QString::fromLatin1(name)));
        if (form && form->parentWidget() == this)
            form->Unload();
    }
}
