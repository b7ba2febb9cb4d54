// The check of one wizard field as the argument of its tag.
#include "engine/checkers.h"
#include "engine/enginestate.h"
#include "engine/grammar.h"
#include "engine/linescan.h"
#include "engine/styles.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"

namespace modTQXSyntaxHighlighter {

namespace g = grammar;

namespace {

void dispatchField(g::Checker checker, const QString &text)
{
    const long end = text.size();
    switch (checker) {
    case g::Checker::Gives: CheckGivesTag(0, end, text, 1); break;
    case g::Checker::Needs: CheckNeedsTag(0, end, text, 1); break;
    case g::Checker::Formula: CheckFormulaTag(0, end, text, 1); break;
    case g::Checker::Default: CheckDefaultTag(0, end, text, 1); break;
    case g::Checker::NumberList: CheckNumberList(0, end, text, 1, QLatin1Char(')')); break;
    case g::Checker::ScoreLimit: CheckScoreLimit(0, end, text, 1); break;
    case g::Checker::ModValue: CheckModValue(0, end, text, 1); break;
    case g::Checker::Numeric: CheckNumericTag(0, end, text, 1); break;
    case g::Checker::Round: CheckRoundTag(0, end, text, 1); break;
    case g::Checker::YesNo: CheckYesNoTag(0, end, text, 1); break;
    case g::Checker::FreeText: CheckFreeTextTag(0, end, text, 1); break;
    case g::Checker::SkillType: CheckSkillType(0, end, text, 1, QLatin1Char(')')); break;
    case g::Checker::None: break;   // reformatted only
    }
}

// The field being checked: a rewrite changes the field's text, and its
// Change handler must not start a second check inside the first.
RichTextBox *g_checking = nullptr;

} // namespace

void CheckWizardField(RichTextBox *field, const QString &tag)
{
    const QString option = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                                QStringLiteral("WizardSyntaxCheck"),
                                                QStringLiteral("True"));
    if (!field || field == g_checking || !platform::TextToBool(option, true))
        return;
    const QString text = field->Text();
    if (text.isEmpty())
        return;

    // The field becomes the current control for the check; whatever control
    // was current before (a pass that let events run) gets it back afterwards.
    const QPointer<RichTextBox> previous = hRichEdit;
    hRichEdit = field;
    if (!scan::ParenthesesBalance(text)) {
        MarkWizardFieldError();
        hRichEdit = previous;
        return;
    }
    g_checking = field;
    const long selStart = field->SelStart();
    const long selLength = field->SelLength();
    {
        RichTextBox::BatchGuard batch(field);
        BeginRichUpdate(field);
        ResetWizardFieldFormat();
        ResetFunctionStack();
        CurrentTag = tag;
        dispatchField(g::WizardFieldChecker(tag), text);
        field->SetSel(selStart, selStart + selLength);
    }
    EndRichUpdate(field);
    field->viewport()->update();
    CurrentTag.clear();
    ResetFunctionStack();
    hRichEdit = previous;
    g_checking = nullptr;
}

} // namespace modTQXSyntaxHighlighter
