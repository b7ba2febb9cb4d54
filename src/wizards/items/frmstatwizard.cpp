/*
 * Builds the stat wizard's form: an editable name combo, one row for each Text tag of
 * StatLineTags(), two flag checkboxes and three rounding options in Frame5. Unlike the skill and
 * spell wizards, it overrides BringDocumentToSection and PlaceInDocument so that every line goes
 * straight under "[Stats]" instead of under a category. ComposeLine reads the name from the
 * combo's text and every other value through TagValues. In package mode, statSteps drops the
 * Refocus step from the close.
 */
#include "wizards/items/frmstatwizard.h"

#include <QComboBox>

#include "editing/doctext.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"
#include "wizards/items/itemline.h"
#include "wizards/items/itemlists.h"
#include "wizards/items/wizardcontrols.h"

using namespace modFunctions;
using namespace wizardcontrols;

namespace {
const QString StatsHeader = QStringLiteral("[Stats]");

// Removes only the Refocus bit from FullPattern. The constructor calls ModeFromGlobals() twice,
// once for the mode and once for these steps, and both calls see the same globals.
DialogBase::Steps statSteps(WizardMode mode)
{
    // Opened by the package wizard, the close gives the focus to no window.
    DialogBase::Steps steps = DialogBase::FullPattern;
    if (mode == WizardMode::Package)
        steps &= ~DialogBase::Steps(DialogBase::Refocus);
    return steps;
}
} // namespace

frmStatWizard::frmStatWizard()
    : ItemWizardBase(QStringLiteral("frmStatWizard"), ModeFromGlobals(), statSteps(ModeFromGlobals()),
                     1620, 330, 2600)
{
    setWindowTitle(QStringLiteral("Stat Wizard"));
    SetClientSize(this, 7530, 6750);

    QGroupBox *f = Frame(this, "Frame1", QStringLiteral("Stat Name (Required)"), 120, 60, 5910, 615);
    Label(f, "Label1", QStringLiteral("Name:"), 120, 270, 600);
    StatName = ListCombo(f, "StatName", StatNames());
    PlaceControl(StatName, 780, 225, 5010, 315);
    AttachTypeAhead(StatName, true);

    // The seven tag fields, one per text tag of the line, in its order:
    // frame, "tag(" field ")"; the tag word is the label's caption. Only the
    // base value closes a typed "(".
    const char *const frames[][2] = {
        {"Frame2", "Stat's Base Value"},      {"Frame3", "Step"},
        {"Frame4", "Stat's Maximum Score"},   {"Frame6", "Stat's Minimum Score"},
        {"Frame7", "Stat's Increasing Cost"}, {"Frame8", "Stat's Decreasing Cost"},
        {"Frame9", "Stat's Symbol"},
    };
    // Parallel to frames. The number of Text tags in StatLineTags() must equal the seven rows
    // here, because row indexes both arrays.
    RichTextBox **fields[] = {&StatBaseValue, &StatStep,     &StatMaxScore, &StatMinScore,
                              &StatUpCost,    &StatDownCost, &StatSymbol};
    // Seven rows 675 apart from 735 leave top at 735 + 7 * 675 = 5460 for Frame5.
    long top = 735;
    int row = 0;
    // Flag and Choice tags are skipped here because Frame5's checkboxes and options carry them.
    for (const ItemTag &tag : StatLineTags()) {
        if (tag.kind != TagKind::Text)
            continue;
        const QString word = tag.Word();
        f = Frame(this, frames[row][0], QString::fromLatin1(frames[row][1]), 120, top, 5910, 615);
        Label(f, nullptr, word, 60, 270, 1050, Qt::AlignRight);
        *fields[row] = AddField(f, tag.field, word, row == 0);
        PlaceControl(*fields[row], 1140, 240, 4500, 300);
        Label(f, nullptr, QStringLiteral(")"), 5670, 270, 120);
        top += 675;
        ++row;
    }

    Frame5 = Frame(this, "Frame5", QStringLiteral("Miscellaneous Stat Info"), 120, top, 5910, 1215);
    DoubleInPlay = CheckBox(Frame5, "DoubleInPlay", QStringLiteral("The Stat's cost doubles in play"),
                            150, 270, 3000);
    DisplayStat = CheckBox(Frame5, "DisplayStat", QStringLiteral("Display Stat"), 150, 570, 3000);
    StatRoundUp = Option(Frame5, "StatRoundUp", QStringLiteral("Round Stat Up"), 3300, 270, 2400);
    StatRoundDown = Option(Frame5, "StatRoundDown", QStringLiteral("Round Stat Down"),
                           3300, 570, 2400);
    StatRoundNo = Option(Frame5, "StatRoundNo", QStringLiteral("Don't Round Stat"),
                         3300, 870, 2400);
    // These defaults add nothing to the line: a checked flag gives "", and round down maps to "".
    DoubleInPlay->setChecked(true);
    DisplayStat->setChecked(true);
    StatRoundDown->setChecked(true);

    AddCommandButtons(this, "Command1", "Command2", "Command3");
    PlaceControl(cmdOK, 6180, 150, 1230, 375);
    PlaceControl(cmdCancel, 6180, 630, 1230, 375);
    PlaceControl(cmdHelp, 6180, 1110, 1230, 375);

    // The edit menu's Help item shows the wizard's page for every control.
    for (QGroupBox *g : findChildren<QGroupBox *>())
        SetHelpId(g, 2600);

    LoadWizard();
    AddButtonContainer(Frame5);
    for (QCheckBox *c : {DoubleInPlay, DisplayStat})
        SetButtonIcon(c, 47);
    for (QRadioButton *o : {StatRoundUp, StatRoundDown, StatRoundNo})
        SetButtonIcon(o, 48);
}

// Scrolls the document to the "[Stats]" text.
void frmStatWizard::BringDocumentToSection(RichTextBox *document)
{
    ScrollToFoundText(document, document->Text(), StatsHeader);
}

QList<ItemWizardBase::Requirement> frmStatWizard::Requirements() const
{
    // Only the name is checked; every tag is optional.
    return {Required(StatName, QStringLiteral("MUST enter a name!"))};
}

void frmStatWizard::PlaceInDocument(RichTextBox *target)
{
    // Right under the header (found, or appended at the end), newest first.
    // The new line takes the format found there.
    EnsureDocumentSection(StatsHeader, target);
    // After the CRLF, the caret sits on a new empty line directly below the header, above any
    // earlier stat.
    MoveCaretToLineEnd(target);
    target->setSelText(QStringLiteral("\r\n"));
}

QString frmStatWizard::ComposeLine() const
{
    // The name comes from the combo's text, so a name that is not in the list is still used.
    return ComposeItemLine({StatName->currentText()}, StatLineTags(), TagValues(this, StatLineTags()));
}

void frmStatWizard::ClearAfterInsert()
{
    // Restores the same state the constructor sets up.
    StatName->setCurrentIndex(-1);
    StatName->setEditText(QString());
    for (RichTextBox *field : {StatBaseValue, StatStep, StatMaxScore, StatMinScore, StatUpCost,
                               StatDownCost, StatSymbol})
        field->setText(QString());
    DoubleInPlay->setChecked(true);
    DisplayStat->setChecked(true);
    StatRoundDown->setChecked(true);
}
