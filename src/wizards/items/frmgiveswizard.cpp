/*
 * Builds a dialog that turns three text fields and a set of tick boxes and options into one bonus
 * expression. Fields() reads the controls into a GivesFields, and ComposeGivesPieces turns that
 * into ordered pieces. Done checks the required fields, then types the pieces one by one at the
 * end of the field GivesDestination points to. The handlers for Check2 and Check3 keep the maximum
 * and "to" boxes linked. Each text field has its own tag menu, and unloading activates the
 * destination's window.
 */
#include "wizards/items/frmgiveswizard.h"

#include "editing/doctext.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"

using namespace modFunctions;

// The labels show these same strings, so the joiners written into the expression match what the
// dialog displays.
const char *const GivesToCaption = " to ";
const char *const GivesUptoCaption = " upto ";

// Worked example: per level, bonus, value "2", no points, no "to", target "ST", into an empty
// field gives "+2", " " and "\"ST\"". Not per level, penalty, value "3", "to", target "DX",
// maximum "5", into a field that holds text gives ", ", "=-\"3\"", " to ", "\"DX\"" and " upto 5".
QStringList ComposeGivesPieces(const GivesFields &f, bool destinationEmpty)
{
    const QChar quote = QLatin1Char('"');
    QStringList pieces;
    if (!destinationEmpty)
        pieces << QStringLiteral(", ");
    if (f.perLevel)
        pieces << (f.penalty ? QStringLiteral("-") : QStringLiteral("+")) + f.value;
    else
        pieces << (f.penalty ? QStringLiteral("=-") : QStringLiteral("=")) + quote + f.value + quote;
    // "pts" follows the value directly, before the joiner.
    if (f.points)
        pieces << QStringLiteral("pts");
    pieces << (f.useTo ? QString::fromLatin1(GivesToCaption) : QStringLiteral(" "));
    // The target is always quoted; the maximum text after " upto " is not.
    pieces << quote + f.target + quote;
    if (f.maximum)
        pieces << QString::fromLatin1(GivesUptoCaption) + f.maximumText;
    return pieces;
}

namespace {
void setHelpId(QWidget *w, long id) { w->setProperty("WhatsThisHelpID", qlonglong(id)); }
} // namespace

frmGivesWizard::frmGivesWizard(QWidget *parent)
    : DialogBase(parent, QStringLiteral("frmGivesWizard"),
                 ClearMenus | RememberPosition | ControlHelpers | FieldEditMenus, 1920, 1515)
{
    setWindowTitle(QStringLiteral("Gives() Wizard"));
    SetHelpContextID(1500);
    SetClientSize(this, 6600, 2610);

    Frame1 = new QGroupBox(QStringLiteral("Gives() Type (required)"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceControl(Frame1, 120, 60, 3000, 1065);
    // Option1/Option2 and Option3/Option4 have different group boxes as parents. Qt's radio
    // buttons are exclusive only among siblings, so this gives two separate choices.
    Check1 = new QCheckBox(QStringLiteral("Per level Bonus/Penalty"), Frame1);
    Option1 = new QRadioButton(QStringLiteral("Bonus"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Penalty"), Frame1);
    PlaceControl(Check1, 120, 240, 2760, 255);
    PlaceControl(Option1, 120, 510, 2760, 255);
    PlaceControl(Option2, 120, 765, 2760, 255);

    Frame2 = new QGroupBox(QStringLiteral("Extended Gives() Options"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    PlaceControl(Frame2, 3240, 60, 3240, 1065);
    Check2 = new QCheckBox(QStringLiteral("Maximum Bonus/Penalty"), Frame2);
    Check3 = new QCheckBox(QStringLiteral("Use \"to\""), Frame2);
    Option3 = new QRadioButton(QStringLiteral("Give Levels"), Frame2);
    Option4 = new QRadioButton(QStringLiteral("Give Points"), Frame2);
    PlaceControl(Check2, 120, 240, 3000, 255);
    PlaceControl(Check3, 120, 510, 3000, 255);
    PlaceControl(Option3, 120, 765, 1440, 255);
    PlaceControl(Option4, 1620, 765, 1440, 255);

    Label1 = new QLabel(QStringLiteral("Value:"), this);
    Label2 = new QLabel(QString::fromLatin1(GivesToCaption), this);
    Label3 = new QLabel(QString::fromLatin1(GivesUptoCaption), this);
    PlaceControl(Label1, 120, 1245, 600, 255);
    PlaceControl(Label2, 2130, 1245, 390, 255);
    PlaceControl(Label3, 4350, 1245, 570, 255);

    // Each field is single-line, and typing "(" in it calls AutoCloseParenthesis.
    auto field = [this](const char *name) {
        auto *f = new RichTextBox(this);
        f->setObjectName(QString::fromLatin1(name));
        f->SetSingleLine(true);
        connect(f, &RichTextBox::KeyPress, this, [f](int &keyAscii) {
            if (keyAscii == '(')
                AutoCloseParenthesis(f);
        });
        return f;
    };
    GivesValue = field("GivesValue");
    GivesTarget = field("GivesTarget");
    MaximumGives = field("MaximumGives");
    PlaceControl(GivesValue, 720, 1215, 1380, 300);
    PlaceControl(GivesTarget, 2520, 1215, 1800, 300);
    PlaceControl(MaximumGives, 4920, 1215, 1560, 300);

    auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, Enter goes to Command2, the default button.
        b->setAutoDefault(false);
        return b;
    };
    // Command4 serves the value, Command1 the target and Command5 the maximum, matching their
    // slots below.
    Command4 = button("Command4", "Syntax Aid");
    Command1 = button("Command1", "Syntax Aid");
    Command5 = button("Command5", "Syntax Aid");
    Command2 = button("Command2", "&Done!");
    Command3 = button("Command3", "&Cancel");
    PlaceControl(Command4, 720, 1590, 1380, 345);
    PlaceControl(Command1, 2520, 1590, 1800, 345);
    PlaceControl(Command5, 4920, 1590, 1560, 345);
    PlaceControl(Command2, 3960, 2130, 1200, 375);
    PlaceControl(Command3, 5280, 2130, 1200, 375);
    Command2->setDefault(true);
    SetCancelButton(Command3);

    QWidget *order[] = {Check1, Option1, Option2, Check2, Check3, Option3, Option4, GivesValue,
                        Command4, GivesTarget, Command1, MaximumGives, Command5, Command2, Command3};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    setHelpId(Check1, 231);
    setHelpId(Option1, 232);
    setHelpId(Option2, 232);
    setHelpId(Check2, 233);
    setHelpId(Check3, 234);
    setHelpId(Option3, 235);
    setHelpId(Option4, 235);
    setHelpId(GivesValue, 236);
    setHelpId(Label1, 236);
    setHelpId(GivesTarget, 237);
    setHelpId(Label2, 237);
    setHelpId(MaximumGives, 238);
    setHelpId(Label3, 238);
    for (QWidget *w : {Command1, Command4, Command5})
        setHelpId(w, 210);
    setHelpId(Command2, 213);
    setHelpId(Command3, 214);

    SetButtonIcon(Command2, 39);
    SetButtonIcon(Command3, 40);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(Command1), static_cast<QAbstractButton *>(Command4),
                               static_cast<QAbstractButton *>(Command5)})
        SetButtonIcon(b, -2);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(Check1), static_cast<QAbstractButton *>(Check2),
                               static_cast<QAbstractButton *>(Check3)})
        SetButtonIcon(b, 47);
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(Option1), static_cast<QAbstractButton *>(Option2),
                               static_cast<QAbstractButton *>(Option3), static_cast<QAbstractButton *>(Option4)})
        SetButtonIcon(b, 48);

    // The initial state.
    Check1->setChecked(true);
    // These are set before the toggled connections below, so neither click handler runs during
    // setup.
    Option1->setChecked(true);
    Option3->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(MaximumGives),
                       static_cast<QWidget *>(Command5)})
        w->setVisible(false);

    connect(Command1, &QPushButton::clicked, this, &frmGivesWizard::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmGivesWizard::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmGivesWizard::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmGivesWizard::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmGivesWizard::Command5_Click);
    connect(Check2, &QCheckBox::toggled, this, &frmGivesWizard::Check2_Click);
    connect(Check3, &QCheckBox::toggled, this, &frmGivesWizard::Check3_Click);

    Load();
    AddButtonContainer(Frame1);
    AddButtonContainer(Frame2);
}

// Option1 and Option3 are not read. Bonus and levels are simply the cases where Option2 and
// Option4 are unticked.
GivesFields frmGivesWizard::Fields() const
{
    GivesFields f;
    f.perLevel = Check1->isChecked();
    f.penalty = Option2->isChecked();
    f.maximum = Check2->isChecked();
    f.useTo = Check3->isChecked();
    f.points = Option4->isChecked();
    f.value = GivesValue->Text();
    f.target = GivesTarget->Text();
    f.maximumText = MaximumGives->Text();
    return f;
}

void frmGivesWizard::Check2_Click()
{
    // The maximum's controls show while it is ticked; either way "to" is
    // ticked, so an expression with a maximum always reads " to ".
    const bool on = Check2->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(MaximumGives),
                       static_cast<QWidget *>(Command5)})
        w->setVisible(on);
    // This ticks "to" whether the maximum was just ticked or unticked.
    Check3->setChecked(true);
}

void frmGivesWizard::Check3_Click()
{
    // Unticking "to" while the maximum is on switches both off.
    if (Check2->isChecked() && !Check3->isChecked()) {
        Check2->setChecked(false);
        Check3->setChecked(false);
    }
}

void frmGivesWizard::Command2_Click()
{
    // The maximum is required only while its box is ticked. The first empty field stops the
    // dialog, which stays open.
    QList<RichTextBox *> required{GivesValue, GivesTarget};
    if (Check2->isChecked())
        required << MaximumGives;
    for (RichTextBox *field : required)
        if (!RequireText(field, QStringLiteral("Invalid Entry!")))
            return;
    RichTextBox *destination = GivesDestination;
    if (!destination)
        return;   // the field it was opened for is gone: nothing to write into
    // The wait cursor covers only the appends. An early return above leaves the cursor untouched.
    modVariables::SetSystemCursor(modVariables::IDC_WAIT);
    // One piece at a time, as typed: the destination's own field check runs
    // after each and sees the whole expression last.
    for (const QString &piece : ComposeGivesPieces(Fields(), destination->Text().isEmpty())) {
        // Each piece goes in at the current end through a collapsed selection.
        const long end = destination->TextLength();
        destination->SetSel(end, end);
        destination->setSelText(piece);
    }
    modVariables::SetSystemCursor(modVariables::IDC_ARROW);
    Unload();
}

void frmGivesWizard::Command3_Click() { Unload(); }

void frmGivesWizard::Command1_Click()
{
    // Unlike the Functions wizard's menu, these menus get no parent form and level 0. Each one
    // fills its own field.
    modCommonMenus::ShowTagMenu(QStringLiteral("Gives"), GivesTarget, nullptr, false, 0);
}

void frmGivesWizard::Command4_Click()
{
    modCommonMenus::ShowTagMenu(QStringLiteral("Gives2"), GivesValue, nullptr, false, 0);
}

void frmGivesWizard::Command5_Click()
{
    modCommonMenus::ShowTagMenu(QStringLiteral("Gives3"), MaximumGives, nullptr, false, 0);
}

void frmGivesWizard::OnUnload()
{
    // The calling wizard gets the focus back.
    if (GivesDestination)
        GivesDestination->window()->activateWindow();
}
