// The check of one wizard field as the argument of its tag.
#include "engine/checkers.h"
#include "engine/controlsink.h"
#include "engine/enginestate.h"
#include "engine/grammar.h"
#include "engine/linescan.h"
#include "engine/styles.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"

namespace modTQXSyntaxHighlighter {

namespace g = grammar;

namespace {

void dispatchField(g::Checker checker, const LineCheck &l)
{
    switch (checker) {
    case g::Checker::Gives: CheckGivesTag(l, 1); break;
    case g::Checker::Needs: CheckNeedsTag(l, 1); break;
    case g::Checker::Formula: CheckFormulaTag(l, 1); break;
    case g::Checker::Default: CheckDefaultTag(l, 1); break;
    case g::Checker::NumberList: CheckNumberList(l, 1, QLatin1Char(')')); break;
    case g::Checker::ScoreLimit: CheckScoreLimit(l, 1); break;
    case g::Checker::ModValue: CheckModValue(l, 1); break;
    case g::Checker::Numeric: CheckNumericTag(l, 1); break;
    case g::Checker::Round: CheckRoundTag(l, 1); break;
    case g::Checker::YesNo: CheckYesNoTag(l, 1); break;
    case g::Checker::FreeText: CheckFreeTextTag(l, 1); break;
    case g::Checker::SkillType: CheckSkillType(l, 1, QLatin1Char(')')); break;
    case g::Checker::None: break;   // reformatted only
    }
}

// Checks a field whose parentheses balance.
void checkField(const QString &tag, const QString &text, CheckState &state, Sink &sink)
{
    state.ResetFunctions();
    state.tag = tag;
    dispatchField(g::WizardFieldChecker(tag), LineCheck{0, text, state, sink});
    state.tag.clear();
    state.ResetFunctions();
}

// The field being checked: a rewrite changes the field's text, and its
// Change handler must not start a second check inside the first.
HeldValue<RichTextBox *> g_checking{nullptr};

} // namespace

bool CheckFieldText(const QString &tag, const QString &text, CheckState &state, Sink &sink)
{
    if (!scan::ParenthesesBalance(text)) {
        sink.Run(0, text.size(), Style::SyntaxError, false);
        return false;
    }
    checkField(tag, text, state, sink);
    return true;
}

void CheckWizardField(RichTextBox *field, const QString &tag)
{
    const QString option = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                                QStringLiteral("WizardSyntaxCheck"),
                                                QStringLiteral("True"));
    if (!field || field == g_checking.value() || !platform::TextToBool(option, true))
        return;
    const QString text = field->Text();
    if (text.isEmpty())
        return;

    // The field is the current control for the check; whatever control was
    // current before (a pass that let events run) gets it back afterwards.
    const CurrentControl current(field);
    if (!scan::ParenthesesBalance(text)) {
        MarkWizardFieldError();
        return;
    }
    const HeldValue<RichTextBox *>::Hold checking(g_checking, field);
    const long selStart = field->SelStart();
    const long selLength = field->SelLength();
    {
        RichTextBox::BatchGuard batch(field);
        BeginRichUpdate(field);
        ResetWizardFieldFormat();
        CheckState state;
        state.section = CurrentSection;
        ControlSink sink(field);
        checkField(tag, text, state, sink);
        field->SetSel(selStart, selStart + selLength);
    }
    EndRichUpdate(field);
    field->viewport()->update();
}

} // namespace modTQXSyntaxHighlighter
