/*
 * Builds the Bonus Wizard on top of BodyWizardBase. The header part composes the category line
 * from a type, a name, an evaluation and a score. The Item page composes one item line from a
 * bonus or penalty sign, a level, an item type and a name. Add to Group rebuilds that line,
 * appends it to the body box FullBonus on the Preview page and empties the item fields. DoneChecks
 * needs both the category line and the body. In Edit Line mode the two header frames are hidden,
 * and every control below them moves up by kHeaderHeight.
 */
#include "wizards/composite/frmbonuswizard.h"

#include <QComboBox>
#include <QEvent>

#include "editing/busyguards.h"
#include "editing/modfunctions.h"
#include "engine/linescan.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbkeys.h"
#include "platform/vbtabcontrol.h"
#include "wizards/composite/lineloaders.h"
#include "wizards/composite/wizardparts.h"
#include "wizards/items/wizardcontrols.h"

using namespace modFunctions;
using namespace wizardcontrols;
using BonusLines::Sign;

namespace {
// Help topic id handed to BodyWizardBase.
constexpr long kHelpTopic = 500;
// Frame1 and Frame4, the header part hidden in Edit Line mode.
constexpr long kHeaderHeight = 1920;
// One message shared by the name, evaluation, score and full-line checks.
const QString InvalidEntry = QStringLiteral("Invalid Entry!");

} // namespace

frmBonusWizard::frmBonusWizard(QWidget *owner)
    : BodyWizardBase(owner, QStringLiteral("frmBonusWizard"), 855, 1095, kHelpTopic,
                     QStringLiteral("[Bonus]"), QStringLiteral("[BONUS]"))
{
    setWindowTitle(QStringLiteral("Bonus Wizard"));
    // Read once, because it decides both the vertical shift below and the hiding of Frame1 and
    // Frame4 further down.
    const bool editLine = Mode() == BodyWizardMode::EditLine;
    // Edit Line edits the body alone: without the header part everything
    // moves up by its height and the form is that much shorter.
    const long up = editLine ? kHeaderHeight : 0;
    // Example: in Edit Line the client area is 5580 - 1920 = 3660 high; otherwise it is the full
    // 5580.
    SetClientSize(this, 7530, 5580 - up);

    // --- Header
    Frame4 = Frame(this, "Frame4", "Full Bonus Line", 120, 60, 5910, 675);
    FullBonusLine = AddCategoryCombo(Frame4, "FullBonusLine");
    PlaceControl(FullBonusLine, 120, 255, 4410, 315);
    Command6 = Button(Frame4, "Command6", "Preview", 4620, 240, 1170, 345);

    Frame1 = Frame(this, "Frame1", "Bonus Info (Required)", 120, 780, 5910, 1080);
    Label3 = Label(Frame1, "Label3", "Type:", 120, 300, 540);
    BonusItemType = NewTypeList(Frame1, "BonusItemType", BonusLines::HeaderTypes());
    PlaceControl(BonusItemType, 720, 270, 1935, 315);
    Label4 = Label(Frame1, "Label4", "Name:", 2805, 300, 600);
    BonusItemName = AddField(Frame1, "BonusItemName");
    PlaceControl(BonusItemName, 3420, 270, 2370, 300);
    Label5 = Label(Frame1, "Label5", "Evaluation:", 120, 690, 960);
    Evaluation = NewTypeList(Frame1, "Evaluation", BonusLines::Evaluations());
    PlaceControl(Evaluation, 1140, 660, 1035, 315);
    Label6 = Label(Frame1, "Label6", "Score:", 2805, 690, 600);
    Score = AddField(Frame1, "Score");
    PlaceControl(Score, 3420, 660, 1170, 300);

    // --- Tabs, pages and buttons
    AddTabsAndButtons();
    // In Edit Line the tab strip lands at 1980 - 1920 = 60, which is the top slot Frame4 would
    // have used.
    PlaceControl(vbTabControl1, 120, 1980 - up, 5910, 345);
    // All pages share one rectangle; the tab control decides which one shows.
    for (QWidget *page : Picture1)
        PlaceControl(page, 120, 2340 - up, 5910, 3120);
    PlaceControl(Command3, 6180, 2400 - up, 1230, 375);
    PlaceControl(Command4, 6180, 2880 - up, 1230, 375);
    PlaceControl(Command5, 6180, 3360 - up, 1230, 375);

    // --- Item page
    QWidget *page = Picture1[0];
    Frame2 = Frame(page, "Frame2", "Item Info (Required)", 0, 60, 5910, 1020);
    Label1 = Label(Frame2, "Label1", "Type:", 120, 300, 540);
    ItemType = NewTypeList(Frame2, "ItemType", BonusLines::ItemTypes());
    PlaceControl(ItemType, 720, 270, 1935, 315);
    Label2 = Label(Frame2, "Label2", "Name:", 120, 660, 540);
    ItemName = AddField(Frame2, "ItemName");
    PlaceControl(ItemName, 720, 630, 5070, 300);

    Frame5 = Frame(page, "Frame5", "Bonus Info (Required)", 0, 1140, 5910, 675);
    Bonus = Option(Frame5, "Bonus", QStringLiteral("Bonus"), 120, 300, 1095);
    Penalty = Option(Frame5, "Penalty", QStringLiteral("Penalty"), 1335, 300, 1095);
    SetButtonIcon(Bonus, 48);
    SetButtonIcon(Penalty, 48);
    Label7 = Label(Frame5, "Label7", "Level:", 2805, 300, 600);
    BonusAmount = AddField(Frame5, "BonusAmount");
    PlaceControl(BonusAmount, 3420, 270, 1170, 300);

    Frame3 = Frame(page, "Frame3", "Full Item Line", 0, 1875, 5910, 1095);
    FullItemLine = AddField(Frame3, "FullItemLine");
    PlaceControl(FullItemLine, 120, 270, 5670, 300);
    Command1 = Button(Frame3, "Command1", "Preview Item", 120, 645, 1545, 345);
    Command2 = Button(Frame3, "Command2", "Add to Group", 1785, 645, 1545, 345);
    for (QPushButton *b : {Command1, Command2, Command6})
        SetButtonIcon(b, -2);

    // --- Preview page
    FullBonus = new RichTextBox(Picture1[1]);
    FullBonus->setObjectName(QStringLiteral("FullBonus"));
    FullBonus->setFont(modTQXSyntaxHighlighter::DocumentFont());
    FullBonus->setLineWrapMode(QPlainTextEdit::NoWrap);
    PlaceControl(FullBonus, 0, 60, 5475, 3000);
    SetEditMenu(FullBonus, QStringLiteral("MultiItemRTFPopup"));
    FullBonus->installEventFilter(this);

    // These three boxes raise Change, and the connections below rely on it.
    for (RichTextBox *box : {FullBonus, FullItemLine, BonusAmount})
        box->SetEventMask(RichTextBox::ENM_CHANGE);
    // Every edit recolours the whole body as the preview section; the item line below gets the
    // same treatment.
    connect(FullBonus, &RichTextBox::Change, this, [this] { ColourPreview(FullBonus, PreviewSection()); });
    connect(FullItemLine, &RichTextBox::Change, this,
            [this] { ColourPreview(FullItemLine, PreviewSection()); });
    // The level box gets a numeric check instead of colouring.
    connect(BonusAmount, &RichTextBox::Change, this, &frmBonusWizard::BonusAmount_Change);
    connect(FullBonus, &RichTextBox::KeyUp, this, &frmBonusWizard::FullBonus_KeyUp);
    connect(Command6, &QPushButton::clicked, this, &frmBonusWizard::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &frmBonusWizard::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBonusWizard::Command2_Click);

    // The frames are hidden only after all placement is done, so the shifted coordinates above
    // already leave their space out.
    if (editLine) {
        Frame1->setVisible(false);
        Frame4->setVisible(false);
    }
    LoadWizard();
    for (QWidget *container : {static_cast<QWidget *>(Frame3), static_cast<QWidget *>(Frame4),
                               static_cast<QWidget *>(Frame5)})
        AddButtonContainer(container);
    // The width the body box is given at load.
    FullBonus->setFixedWidth(LayoutPixelsX(5475));
}

Sign frmBonusWizard::ChosenSign() const
{
    // If Bonus is checked it wins; if neither option is checked the result is None.
    return Bonus->isChecked() ? Sign::Bonus : Penalty->isChecked() ? Sign::Penalty : Sign::None;
}

void frmBonusWizard::SetSign(Sign sign)
{
    // Neither option chosen needs the exclusivity off for a moment.
    Bonus->setAutoExclusive(false);
    Penalty->setAutoExclusive(false);
    Bonus->setChecked(sign == Sign::Bonus);
    Penalty->setChecked(sign == Sign::Penalty);
    // Exclusivity comes back on so that user clicks toggle between the two options again.
    Bonus->setAutoExclusive(true);
    Penalty->setAutoExclusive(true);
}

void frmBonusWizard::Command6_Click()
{
    // Every header field must be filled before the category line is composed.
    if (!RunChecks({Required(BonusItemType, QStringLiteral("MUST choose a type for the bonus!")),
                    Required(BonusItemName, InvalidEntry), Required(Evaluation, InvalidEntry),
                    Required(Score, InvalidEntry)}))
        return;
    WizardBusyHold busy;
    // The composed line goes into the combo's edit text, not into its item list.
    FullBonusLine->setEditText(BonusLines::ComposeHeader(
        BonusItemType->currentText(), BonusItemName->Text(), Evaluation->currentText(), Score->Text()));
}

// Returns whether the line was built, so Add to Group can rebuild through it and stop on any
// failed check.
bool frmBonusWizard::Command1_Click()
{
    // A check with a predicate that is true on failure; here it fails while neither sign option is
    // chosen, and it names Bonus as its control.
    if (!RunChecks({{nullptr, [this] { return ChosenSign() == Sign::None; },
                     QStringLiteral("MUST choose whether it is a bonus or a penalty!"), Bonus},
                    Required(BonusAmount, QStringLiteral("MUST enter a value!")),
                    Required(ItemType, QStringLiteral("MUST select an Item Type!")),
                    Required(ItemName, QStringLiteral("MUST type a name!"))}))
        return false;
    // Whatever was in FullItemLine before is replaced, so a stale preview never survives a
    // successful rebuild.
    FullItemLine->setText(BonusLines::ComposeItem(ChosenSign(), BonusAmount->Text(),
                                                  ItemType->currentText(), ItemName->Text()));
    return true;
}

void frmBonusWizard::Command2_Click()
{
    // Add to Group first rebuilds the line from the current fields, so the appended text always
    // matches them.
    if (!Command1_Click())
        return;
    // Guards the case where the rebuild left the composed line empty.
    if (!RequireText(FullItemLine, QStringLiteral("MUST create the item first!")))
        return;
    // The caret goes to the end so that setSelText inserts there; AppendText also receives the
    // whole current body, and its result is what gets inserted.
    const long end = FullBonus->TextLength();
    FullBonus->SetSel(end, end);
    FullBonus->setSelText(BodyLines::AppendText(FullBonus->Text(), FullItemLine->Text()));
    // ItemType keeps its choice, so several items of the same type can be added in a row.
    ItemName->setText(QString());
    FullItemLine->setText(QString());
    BonusAmount->setText(QString());
    SetSign(Sign::None);
    // The caret returns to the start of the body after the insert.
    FullBonus->SetSel(0, 0);
}

void frmBonusWizard::BonusAmount_Change()
{
    const QString text = BonusAmount->Text();
    // Empty text is accepted. Without that, the clear on the last line would fire Change again and
    // show the message a second time.
    if (text.isEmpty() || modTQXSyntaxHighlighter::scan::IsNumericText(text))
        return;
    platform::MsgBox(QStringLiteral("Must be a number!"), platform::vbExclamation | platform::vbOKOnly,
                     QString(), this);
    BonusAmount->setText(QString());
}

void frmBonusWizard::FullBonus_KeyUp(int &keyCode, int shift)
{
    // The shift state must equal the Ctrl mask exactly, so Ctrl+Shift+L and Alt+Ctrl+L are
    // ignored.
    if (keyCode != platform::vbKeyL || shift != platform::vbCtrlMask)
        return;
    // The loader takes the caret's whole line and leaves the caret at its start.
    long position = FullBonus->SelStart();
    long offset = 0;
    // position is passed by reference and starts at the caret; offset starts at zero.
    LoadBonusIntoWizard(position, offset);
}

// Done! needs the category line and a non-empty body.
QList<BodyWizardBase::Check> frmBonusWizard::DoneChecks() const
{
    return {Required(FullBonusLine, InvalidEntry),
            Required(FullBonus, QStringLiteral("MUST create the bonus first!"))};
}

// Resets the header and the body after an insert. The Item page fields are left as they are.
void frmBonusWizard::ClearAfterInsert()
{
    BonusItemType->setCurrentIndex(-1);
    Evaluation->setCurrentIndex(-1);
    BonusItemName->setText(QString());
    Score->setText(QString());
    FullBonus->setText(QString());
}

bool frmBonusWizard::eventFilter(QObject *watched, QEvent *event)
{
    // While the body has the focus, Enter makes a new line instead of Done!.
    if (watched == FullBonus)
        KeepEnterInBox(Command3, event);
    return BodyWizardBase::eventFilter(watched, event);
}
