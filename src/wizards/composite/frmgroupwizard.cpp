/*
 * Builds the Group Wizard on BodyWizardBase. A group name combo sits above the tabs. Each click on
 * the Item page adds one member line (type and name) to the body box FullGroup. Edits to the body
 * only set m_bodyChanged; the body is recoloured when it gains focus or, through PrepareBody,
 * before it is written. m_bodyChanged starts true, so the first focus always colours the body.
 */
#include "wizards/composite/frmgroupwizard.h"

#include <QComboBox>
#include <QEvent>

#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbkeys.h"
#include "platform/vbtabcontrol.h"
#include "wizards/composite/bodylines.h"
#include "wizards/composite/lineloaders.h"
#include "wizards/composite/wizardparts.h"
#include "wizards/items/wizardcontrols.h"

using namespace modFunctions;
using namespace wizardcontrols;

namespace {
// Help topic id handed to BodyWizardBase.
constexpr long kHelpTopic = 1600;

} // namespace

frmGroupWizard::frmGroupWizard(QWidget *owner)
    : BodyWizardBase(owner, QStringLiteral("frmGroupWizard"), 2010, 1095, kHelpTopic,
                     QStringLiteral("[Groups]"), QStringLiteral("[GROUPS]"))
{
    setWindowTitle(QStringLiteral("Group Wizard"));
    // The form size never changes; Edit Line only hides Frame1 and moves nothing up.
    SetClientSize(this, 7530, 4140);

    Frame1 = Frame(this, "Frame1", "Group Name (Required)", 120, 60, 5910, 675);
    GroupName = AddCategoryCombo(Frame1, "GroupName");
    PlaceControl(GroupName, 120, 255, 5670, 315);

    AddTabsAndButtons();
    PlaceControl(vbTabControl1, 120, 840, 5910, 345);
    for (QWidget *page : Picture1)
        PlaceControl(page, 120, 1200, 5910, 2820);
    // The Done/Cancel/Help column sits beside the name frame, not beside the pages.
    PlaceControl(Command3, 6180, 150, 1230, 375);
    PlaceControl(Command4, 6180, 630, 1230, 375);
    PlaceControl(Command5, 6180, 1110, 1230, 375);

    Frame2 = Frame(Picture1[0], "Frame2", "Item Info (Required)", 0, 60, 5535, 1515);
    Label1 = Label(Frame2, "Label1", "Type:", 120, 300, 540);
    ItemType = NewTypeList(Frame2, "ItemType", GroupLines::ItemTypes());
    PlaceControl(ItemType, 720, 270, 1935, 315);
    Label2 = Label(Frame2, "Label2", "Name:", 120, 690, 540);
    ItemName = AddField(Frame2, "ItemName");
    PlaceControl(ItemName, 720, 660, 4695, 300);
    Command2 = Button(Frame2, "Command2", QStringLiteral("Add to Group"), 720, 1050, 1545, 345);
    SetButtonIcon(Command2, -2);

    FullGroup = new RichTextBox(Picture1[1]);
    FullGroup->setObjectName(QStringLiteral("FullGroup"));
    FullGroup->setLineWrapMode(QPlainTextEdit::NoWrap);
    PlaceControl(FullGroup, 0, 60, 5475, 2700);
    SetEditMenu(FullGroup, QStringLiteral("MultiItemRTFPopup"));
    FullGroup->SetEventMask(RichTextBox::ENM_CHANGE);
    FullGroup->installEventFilter(this);
    // A change only marks the body; colouring waits for focus, so typing does not recolour on each
    // keystroke.
    connect(FullGroup, &RichTextBox::Change, this, [this] { m_bodyChanged = true; });
    connect(FullGroup, &RichTextBox::KeyUp, this, &frmGroupWizard::FullGroup_KeyUp);
    connect(Command2, &QPushButton::clicked, this, &frmGroupWizard::Command2_Click);

    // Hidden before LoadWizard runs, as in the bonus wizard.
    if (Mode() == BodyWizardMode::EditLine)
        Frame1->setVisible(false);
    LoadWizard();
    AddButtonContainer(Frame2);
    // Fixed widths are applied after LoadWizard.
    Frame2->setFixedWidth(LayoutPixelsX(5535));
    FullGroup->setFixedWidth(LayoutPixelsX(5475));
}

void frmGroupWizard::Command2_Click()
{
    // The type and name are both required; ItemType is kept after the add, so further members of
    // the same type need only a name.
    if (!RunChecks({Required(ItemType, QStringLiteral("Invalid Entry!")),
                    Required(ItemName, QStringLiteral("MUST type a name!"))}))
        return;
    // The caret goes to the end so setSelText appends there, and the result of AppendText is what
    // gets inserted.
    const long end = FullGroup->TextLength();
    FullGroup->SetSel(end, end);
    FullGroup->setSelText(BodyLines::AppendText(
        FullGroup->Text(), GroupLines::ComposeMember(ItemType->currentText(), ItemName->Text())));
    ItemName->setText(QString());
    // The caret returns to the start of the body.
    FullGroup->SetSel(0, 0);
}

void frmGroupWizard::FullGroup_GotFocus()
{
    // Colouring again what has not changed would give the same colours, and
    // would cost the box its undo steps.
    if (!m_bodyChanged)
        return;
    ColourPreview(FullGroup, PreviewSection());
    // Cleared only after colouring, so a focus that arrives with no edit since then skips the
    // work.
    m_bodyChanged = false;
}

void frmGroupWizard::FullGroup_KeyUp(int &keyCode, int shift)
{
    // Ctrl alone: Ctrl+Shift+L does nothing here.
    if (keyCode != platform::vbKeyL || shift != platform::vbCtrlMask)
        return;
    // The loader takes the caret's whole line and leaves the caret at its start.
    long position = FullGroup->SelStart();
    long offset = 0;
    LoadGroupIntoWizard(position, offset);
    // Unlike the bonus handler, this one also changes the selected tab after loading.
    vbTabControl1->setSelectedTab(1);
}

QList<BodyWizardBase::Check> frmGroupWizard::DoneChecks() const
{
    return {Required(GroupName, QStringLiteral("Invalid Entry!")),
            Required(FullGroup, QStringLiteral("MUST create the group first!"))};
}

// Only the body is emptied; the group name combo keeps its text.
void frmGroupWizard::ClearAfterInsert() { FullGroup->setText(QString()); }

bool frmGroupWizard::eventFilter(QObject *watched, QEvent *event)
{
    // Focus-in is the single trigger for recolouring during editing.
    if (watched == FullGroup && event->type() == QEvent::FocusIn)
        FullGroup_GotFocus();
    return BodyWizardBase::eventFilter(watched, event);
}
