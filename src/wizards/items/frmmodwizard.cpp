/*
 * Builds the Mod Wizard on ItemWizardBase: a group combo, name and value fields, an upto field, a
 * gives field and an Up/Down rounding choice, composed into one item line. The mode is chosen once
 * at construction from PackFieldIndex and LoadItemMode. It decides whether the group is shown and
 * required, where the line is delivered and whether the pack wizard takes over afterwards. In
 * Package mode the line goes into the pack wizard's AddMods_<n> box and is joined to any mods
 * already there with " .AND. ".
 */
#include "wizards/items/frmmodwizard.h"

#include <QComboBox>

#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "wizards/items/itemline.h"
#include "wizards/items/wizardcontrols.h"

using namespace modFunctions;
using namespace wizardcontrols;

namespace {
const QString InvalidEntry = QStringLiteral("Invalid Entry!");
} // namespace

// A pack field index wins over the load-item flag. Examples: (3, true) gives Package, (-1, true)
// gives EditLine and (-1, false) gives Insert.
WizardMode frmModWizard::ModeFor(int packFieldIndex, bool loadItemMode)
{
    if (packFieldIndex != -1)
        return WizardMode::Package;
    return loadItemMode ? WizardMode::EditLine : WizardMode::Insert;
}

// m_packField takes PackFieldIndex here; DeliveryTarget uses it to name the pack wizard's box.
frmModWizard::frmModWizard()
    : ItemWizardBase(QStringLiteral("frmModWizard"), ModeFor(PackFieldIndex, LoadItemMode),
                     FullPattern, 1650, 2145, 2100),
      m_packField(PackFieldIndex)
{
    setWindowTitle(QStringLiteral("Mod Wizard"));
    SetClientSize(this, 6420, 4170);

    Frame1 = Frame(this, "Frame1", QStringLiteral("Mod Group (Required)"), 120, 60, 4800, 615);
    ModGroup = AddCategoryCombo(Frame1, "ModGroup", QStringLiteral("[Mods]"));
    PlaceControl(ModGroup, 120, 225, 4560, 315);

    Frame2 = Frame(this, "Frame2", QStringLiteral("Mod Info (Required)"), 120, 735, 4800, 1005);
    Label(Frame2, "Label1", QStringLiteral("Name:"), 120, 270, 600);
    ModName = AddField(Frame2, "ModName", QStringLiteral("name("));
    PlaceControl(ModName, 780, 240, 3900, 300);
    Label(Frame2, "Label2", QStringLiteral("Value:"), 120, 630, 600);
    ModValue = AddField(Frame2, "ModValue", QStringLiteral("value("), false);
    PlaceControl(ModValue, 780, 600, 3900, 300);

    Frame3 = Frame(this, "Frame3", QStringLiteral("Upto"), 120, 1800, 3270, 1095);
    ItemUpto = AddField(Frame3, "ItemUpto", QStringLiteral("upto("));
    PlaceControl(ItemUpto, 120, 270, 3030, 300);
    Command4 = Button(Frame3, "Command4", QStringLiteral("Syntax Aid"), 120, 630, 1200, 345);

    Frame4 = Frame(this, "Frame4", QStringLiteral("Round"), 3510, 1800, 1410, 1095);
    RoundUp = Option(Frame4, "RoundUp", QStringLiteral("Up"), 150, 300, 1100);
    RoundDown = Option(Frame4, "RoundDown", QStringLiteral("Down"), 150, 630, 1100);
    // Down is the default rounding, and ClearAfterInsert restores it.
    RoundDown->setChecked(true);

    Frame5 = Frame(this, "Frame5", QStringLiteral("Bonuses"), 120, 2955, 4800, 1095);
    ItemGives = AddField(Frame5, "ItemGives", QStringLiteral("gives("));
    PlaceControl(ItemGives, 120, 270, 4560, 300);
    Command5 = Button(Frame5, "Command5", QStringLiteral("Wizard"), 120, 630, 1200, 345);

    connect(Command4, &QPushButton::clicked, this, &frmModWizard::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmModWizard::Command5_Click);

    AddCommandButtons(this, "Command1", "Command2", "Command3");
    PlaceControl(cmdOK, 5070, 150, 1230, 375);
    PlaceControl(cmdCancel, 5070, 630, 1230, 375);
    PlaceControl(cmdHelp, 5070, 1110, 1230, 375);

    const QList<QWidget *> tabOrder = {ModName, ModValue, ItemUpto, Command4, RoundUp, RoundDown,
                                       ItemGives, Command5, cmdOK, cmdCancel, cmdHelp, ModGroup};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    SetHelpId(ModName, 201);
    SetHelpId(ModValue, 240);
    SetHelpId(ItemUpto, 209);
    SetHelpId(RoundUp, 241);
    SetHelpId(RoundDown, 241);
    SetHelpId(ItemGives, 203);
    SetHelpId(ModGroup, 212);
    SetHelpId(Command4, 210);
    SetHelpId(Command5, 204);
    SetHelpId(cmdOK, 213);
    SetHelpId(cmdCancel, 214);
    SetHelpId(cmdHelp, 215);

    LoadWizard();
    AddButtonContainer(Frame4);
    SetButtonIcon(RoundUp, 48);
    SetButtonIcon(RoundDown, 48);
    ModName->setFocus();
}

void frmModWizard::OnLoad()
{
    // The group only places a new line; the list is filled in Edit Line
    // mode all the same.
    if (Mode() != WizardMode::Insert)
        Frame1->setVisible(false);
}

QList<ItemWizardBase::Requirement> frmModWizard::Requirements() const
{
    QList<Requirement> rows;
    if (Mode() == WizardMode::Insert)
        rows << Required(ModGroup, InvalidEntry);
    // A line without its name and value would be ", " alone, in every mode.
    rows << Required(ModName, InvalidEntry) << Required(ModValue, InvalidEntry);
    return rows;
}

RichTextBox *frmModWizard::DeliveryTarget() const
{
    // Outside Package mode the line goes to ActiveRichEditHwnd.
    if (Mode() != WizardMode::Package)
        return ActiveRichEditHwnd;
    QWidget *pack = FindForm(QStringLiteral("frmPackWizard"));
    // Example: m_packField 2 looks for "AddMods_2". The result is null if no frmPackWizard form is
    // found or it has no such box.
    return pack ? pack->findChild<RichTextBox *>(QStringLiteral("AddMods_") + QString::number(m_packField))
                : nullptr;
}

void frmModWizard::PrepareTarget(RichTextBox *target)
{
    if (Mode() != WizardMode::Package) {
        ItemWizardBase::PrepareTarget(target);
        return;
    }
    // A box that holds mods already gets this one joined at its end.
    const long end = target->TextLength();
    target->SetSel(end, end);
    if (end > 0)
        target->setSelText(QStringLiteral(" .AND. "));
}

QString frmModWizard::ComposeLine() const
{
    // Name and value come first, then the values of the ModLineTags fields as read by TagValues.
    return ComposeItemLine({ModName->Text(), ModValue->Text()}, ModLineTags(),
                           TagValues(this, ModLineTags()));
}

void frmModWizard::ClearAfterInsert()
{
    // The group combo is left as chosen, so the next mod goes into the same group.
    for (RichTextBox *field : {ModName, ModValue, ItemUpto, ItemGives})
        field->setText(QString());
    RoundDown->setChecked(true);
}

// Only Package mode hands control back to the pack wizard.
bool frmModWizard::ReturnsToPackWizard() const { return Mode() == WizardMode::Package; }

void frmModWizard::Command4_Click()
{
    // Opens the "Upto" tag menu for the upto field, with this form as parent and level 0.
    modCommonMenus::ShowTagMenu(QStringLiteral("Upto"), ItemUpto, this, false, 0);
}

void frmModWizard::Command5_Click()
{
    // The Gives wizard appends its expression to ItemGives.
    OpenGivesWizard(ItemGives);
}
