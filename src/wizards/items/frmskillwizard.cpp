/*
 * Builds the skill wizard's form: a name field, a type list, an editable base-stat combo, eight
 * tag rows made from one table, the command buttons and a class combo, then calls LoadWizard. The
 * type list's slot sets Frame3's title, and Requirements reads that title back, so the caption is
 * the state the two share. ComposeLine joins the name and type code with the tag values that
 * TagValues gathers by control name for SkillLineTags(). ClearAfterInsert empties the fields
 * between insertions, and the row buttons open tag menus or the gives wizard on their own fields.
 */
#include "wizards/items/frmskillwizard.h"

#include <QComboBox>
#include <QPointer>

#include "editing/doctext.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "wizards/items/itemline.h"
#include "wizards/items/itemlists.h"
#include "wizards/items/wizardcontrols.h"

using namespace modFunctions;
using namespace wizardcontrols;

namespace {
const QString InvalidEntry = QStringLiteral("Invalid Entry!");
// The two Frame3 titles. Requirements compares the live title with DefaultRequiredCaption instead
// of re-reading the type.
const QString DefaultCaption = QStringLiteral("Skill Default");
const QString DefaultRequiredCaption = QStringLiteral("Skill Default (Required)");
} // namespace

// Exact, case-sensitive match. For example, "MA/H" gives true, while "ma/h", "" (no type chosen)
// and any other code give false.
bool frmSkillWizard::TypeNeedsDefault(const QString &typeCode)
{
    return typeCode == QLatin1String("MA/A") || typeCode == QLatin1String("MA/H")
           || typeCode == QLatin1String("MA/VH");
}

// ModeFromGlobals() is read once here, so the mode stays fixed for the form's life.
frmSkillWizard::frmSkillWizard()
    : ItemWizardBase(QStringLiteral("frmSkillWizard"), ModeFromGlobals(), FullPattern, 165, 1440,
                     2400)
{
    setWindowTitle(QStringLiteral("Skill Wizard"));
    SetClientSize(this, 8400, 6870);

    Frame1 = Frame(this, "Frame1", QStringLiteral("Skill Name (Required)"), 120, 60, 5910, 615);
    Label(Frame1, "Label1", QStringLiteral("Name:"), 120, 270, 600);
    rtbItemName = AddField(Frame1, "rtbItemName", QStringLiteral("name("));
    PlaceControl(rtbItemName, 780, 240, 5010, 300);

    Frame2 = Frame(this, "Frame2", QStringLiteral("Skill Type (Required)"), 120, 735, 2400, 615);
    Label(Frame2, "Label2", QStringLiteral("Type:"), 120, 270, 540);
    cmbItemType = new QComboBox(Frame2);   // a list only: no typing
    cmbItemType->setObjectName(QStringLiteral("cmbItemType"));
    cmbItemType->addItems(SkillTypeCodes());
    // Adding items selects index 0, so this resets the list to show no type. It runs before the
    // connect below because the slot uses Frame3, which does not exist until the tag loop creates
    // it.
    cmbItemType->setCurrentIndex(-1);
    PlaceControl(cmbItemType, 690, 225, 1560, 315);
    connect(cmbItemType, &QComboBox::currentIndexChanged, this, &frmSkillWizard::cmbItemType_Click);

    Frame9 = Frame(this, "Frame9", QStringLiteral("Skill Base Stat"), 2640, 735, 3390, 615);
    Label(Frame9, nullptr, QStringLiteral("stat("), 60, 270, 540, Qt::AlignRight);
    // The stat is read through currentText by tagValue, so typed text that is not in the list
    // still goes into the line.
    cmbItemStat = ListCombo(Frame9, "cmbItemStat", StatNames());
    PlaceControl(cmbItemStat, 630, 225, 2430, 315);
    Label(Frame9, nullptr, QStringLiteral(")"), 3090, 270, 120);
    AttachTypeAhead(cmbItemStat, false);

    // The tag rows: frame, "tag(" field ")" and the row's button.
    struct TagRow
    {
        // closeParenthesis is handed to AddField. It is false only for the cat row.
        const char *frame, *caption, *field, *tag, *button, *buttonCaption;
        bool closeParenthesis;
    };
    // rows, frames, fields and buttons are matched by index, and a null button means the row has
    // none. Reordering one array without the others would store controls in the wrong members.
    const TagRow rows[] = {
        {"Frame3", "Skill Default", "rtbItemDefault", "default(", "cmdDefault", "Syntax Aid", true},
        {"Frame4", "Skill Gives", "rtbItemGives", "gives(", "cmdGivesWizard", "Wizard", true},
        {"Frame5", "Skill Mods", "rtbItemMods", "mods(", nullptr, nullptr, true},
        {"Frame6", "Skill Needs", "rtbItemNeeds", "needs(", "cmdNeeds", "Syntax Aid", true},
        {"Frame7", "Skill Notes", "rtbItemNotes", "notes(", nullptr, nullptr, true},
        {"Frame8", "Skill Page", "rtbItemPage", "page(", nullptr, nullptr, true},
        {"Frame10", "Skill Upto", "rtbItemUpto", "upto(", "cmdUpto", "Syntax Aid", true},
        {"Frame12", "Alternate Item Categories", "rtbItemCat", "cat(", nullptr, nullptr, false},
    };
    QGroupBox **frames[] = {&Frame3, &Frame4, &Frame5, &Frame6, &Frame7, &Frame8, &Frame10, &Frame12};
    RichTextBox **fields[] = {&rtbItemDefault, &rtbItemGives, &rtbItemMods, &rtbItemNeeds,
                              &rtbItemNotes,   &rtbItemPage,  &rtbItemUpto, &rtbItemCat};
    QPushButton **buttons[] = {&cmdDefault, &cmdGivesWizard, nullptr, &cmdNeeds,
                               nullptr,     nullptr,         &cmdUpto, nullptr};
    // Rows are 675 apart, starting at 1410. The eighth row (i = 7) lands at 1410 + 7 * 675 = 6135,
    // the same top as the class frame. The loop bound of 8 must equal the length of each array.
    long top = 1410;
    for (int i = 0; i < 8; ++i, top += 675) {
        const TagRow &r = rows[i];
        QGroupBox *f = Frame(this, r.frame, QString::fromLatin1(r.caption), 120, top, 5910, 615);
        *frames[i] = f;
        Label(f, nullptr, QString::fromLatin1(r.tag), 60, 270, 900, Qt::AlignRight);
        // The ")" label sits at 1020 + width. That puts it at 4470 on rows with a button, which
        // starts at 4620, and at 5670 on rows without one.
        const long width = r.button ? 3450 : 4650;
        *fields[i] = AddField(f, r.field, QString::fromLatin1(r.tag), r.closeParenthesis);
        PlaceControl(*fields[i], 990, 240, width, 300);
        Label(f, nullptr, QStringLiteral(")"), 1020 + width, 270, 120);
        if (r.button)
            *buttons[i] = Button(f, r.button, QString::fromLatin1(r.buttonCaption), 4620, 195, 1200, 345);
    }
    // These connects come after the loop because the button pointers are only set inside it.
    connect(cmdDefault, &QPushButton::clicked, this, &frmSkillWizard::cmdDefault_Click);
    connect(cmdGivesWizard, &QPushButton::clicked, this, &frmSkillWizard::cmdGivesWizard_Click);
    connect(cmdNeeds, &QPushButton::clicked, this, &frmSkillWizard::cmdNeeds_Click);
    connect(cmdUpto, &QPushButton::clicked, this, &frmSkillWizard::cmdUpto_Click);

    AddCommandButtons(this);
    PlaceControl(cmdOK, 6180, 150, 2100, 375);
    PlaceControl(cmdCancel, 6180, 630, 2100, 375);
    PlaceControl(cmdHelp, 6180, 1110, 2100, 375);

    Frame11 = Frame(this, "Frame11", QStringLiteral("Class (Required)"), 6180, 1650, 2100, 615);
    // This combo supplies the class the line is placed under in "[Skills]".
    cmbItemClass = AddCategoryCombo(Frame11, "cmbItemClass", QStringLiteral("[Skills]"));
    PlaceControl(cmbItemClass, 120, 225, 1860, 315);

    // The edit menu's Help item shows the wizard's page for every control.
    for (QGroupBox *f : findChildren<QGroupBox *>())
        SetHelpId(f, 2400);

    // Runs last, once every control and help id exists.
    LoadWizard();
}

// Frame11 is hidden outside Insert mode, matching Requirements, which asks for a class only in
// Insert mode.
void frmSkillWizard::OnLoad()
{
    if (Mode() != WizardMode::Insert)
        Frame11->setVisible(false);
    if (Mode() != WizardMode::Package)
        SetComboDropWidth(cmbItemStat, this);
}

// Fires on every index change, including the reset to -1 in ClearAfterInsert. At -1 currentText is
// "", which restores the plain caption.
void frmSkillWizard::cmbItemType_Click()
{
    Frame3->setTitle(TypeNeedsDefault(cmbItemType->currentText()) ? DefaultRequiredCaption
                                                                   : DefaultCaption);
}

// Checks run in this order: name, type, default (only while the caption says Required), then
// class.
QList<ItemWizardBase::Requirement> frmSkillWizard::Requirements() const
{
    QList<Requirement> rows{Required(rtbItemName, InvalidEntry), Required(cmbItemType, InvalidEntry)};
    if (Frame3->title() == DefaultRequiredCaption)
        rows << Required(rtbItemDefault, InvalidEntry);
    // The class places the line; Edit Line replaces the selected entry and
    // the package wizard takes the line, so only Insert mode needs one.
    if (Mode() == WizardMode::Insert)
        rows << Required(cmbItemClass, InvalidEntry);
    return rows;
}

// The head is the name and type code, for example "Climbing, MA/A". Each filled tag follows in
// SkillLineTags() order as ", " + word + value + ")".
QString frmSkillWizard::ComposeLine() const
{
    return ComposeItemLine({rtbItemName->Text(), cmbItemType->currentText()}, SkillLineTags(),
                           TagValues(this, SkillLineTags()));
}

// rtbItemCat and the class combo keep their values, so consecutive skills share them.
void frmSkillWizard::ClearAfterInsert()
{
    rtbItemName->setText(QString());
    // The line takes currentText, so both the selection and the typed text are cleared.
    cmbItemStat->setCurrentIndex(-1);
    cmbItemStat->setEditText(QString());
    for (RichTextBox *field : {rtbItemDefault, rtbItemGives, rtbItemMods, rtbItemNeeds, rtbItemNotes,
                               rtbItemPage, rtbItemUpto})
        field->setText(QString());
    // Reset last. It fires cmbItemType_Click, which puts Frame3 back to the plain caption.
    cmbItemType->setCurrentIndex(-1);
}

void frmSkillWizard::cmdDefault_Click()
{
    // Opens the "Default" tag menu acting on the default field. The needs and upto buttons below
    // do the same with their own tag word and field.
    modCommonMenus::ShowTagMenu(QStringLiteral("Default"), rtbItemDefault, this, false, 0);
}

void frmSkillWizard::cmdGivesWizard_Click()
{
    // Opens the gives wizard on the gives field.
    OpenGivesWizard(rtbItemGives);
}

void frmSkillWizard::cmdNeeds_Click()
{
    modCommonMenus::ShowTagMenu(QStringLiteral("Needs"), rtbItemNeeds, this, false, 0);
}

void frmSkillWizard::cmdUpto_Click()
{
    modCommonMenus::ShowTagMenu(QStringLiteral("Upto"), rtbItemUpto, this, false, 0);
}
