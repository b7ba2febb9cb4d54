// The checkers on the current control in the shared state: each call runs the
// checker in SharedCheckState (CurrentSection, CurrentTag, FunctionStack),
// which it updates in place, and paints into hRichEdit.
#include "engine/checkers.h"
#include "engine/controlsink.h"
#include "engine/enginestate.h"
#include "engine/itemline.h"
#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter {

namespace {

// Paints into the current control as each result comes, whichever control
// that is at the moment.
class CurrentControlSink final : public Sink
{
public:
    void Run(long offset, long length, Style style, bool isProtected) override
    {
        PaintRun(hRichEdit.data(), offset, length, m_looks[int(style)], isProtected);
    }
    void Rewrite(long offset, QStringView replacement) override
    {
        if (RichTextBox *box = hRichEdit.data())
            OverwriteRangeOn(box, offset, replacement.toString());
    }

private:
    const SyntaxStyle *m_looks = StyleLooks();
};

// One call in the shared state, which the checker reads and updates in place.
class SharedState
{
public:
    LineCheck line(long lineStart, const QString &text)
    {
        return LineCheck{lineStart, text, SharedCheckState, m_sink};
    }

private:
    CurrentControlSink m_sink;
};

} // namespace

long CheckNumberList(long lineStart, long, const QString &text, long start, QChar terminator)
{
    SharedState shared;
    return CheckNumberList(shared.line(lineStart, text), start, terminator);
}

long CheckSkillType(long lineStart, long, const QString &text, long start, QChar terminator)
{
    SharedState shared;
    return CheckSkillType(shared.line(lineStart, text), start, terminator);
}

#define TQX_ON_CONTROL(name)                                                                      \
    long name(long lineStart, long, const QString &text, long start)                             \
    {                                                                                             \
        SharedState shared;                                                                       \
        return name(shared.line(lineStart, text), start);                                         \
    }
TQX_ON_CONTROL(CheckScoreLimit)
TQX_ON_CONTROL(CheckModValue)
TQX_ON_CONTROL(CheckYesNoTag)
TQX_ON_CONTROL(CheckNumericTag)
TQX_ON_CONTROL(CheckRoundTag)
TQX_ON_CONTROL(CheckFreeTextTag)
TQX_ON_CONTROL(CheckNeedsTag)
TQX_ON_CONTROL(CheckGivesTag)
TQX_ON_CONTROL(CheckDefaultTag)
TQX_ON_CONTROL(CheckFormulaTag)
TQX_ON_CONTROL(CheckFunctionCall)
#undef TQX_ON_CONTROL

long MarkErrorUntil(long scanStart, const QString &text, long &errorStart, long lineStart,
                    QChar terminator)
{
    SharedState shared;
    return MarkErrorUntil(shared.line(lineStart, text), scanStart, errorStart, terminator);
}

void ColorSpecialWord(long start, long end, const QString &word)
{
    if (start >= end || !hRichEdit)
        return;
    // Only the word's own span is read, so that a rewrite sees what it replaces.
    const QString span = hRichEdit->GetTextRange(start, end);
    SharedState shared;
    ColorSpecialWord(shared.line(start, span), word);
}

void ColorItemLine(long lineStart, long lineEnd, const QString &text, long startIndex)
{
    if (lineStart >= lineEnd)
        return;
    SharedState shared;
    ColorItemLine(shared.line(lineStart, text), startIndex);
}

void ResetFunctionStack() { SharedCheckState.ResetFunctions(); }

void PushFunction(const QString &upperName) { SharedCheckState.PushFunction(upperName); }

void PopFunction() { SharedCheckState.PopFunction(); }

QString TopFunction() { return FunctionStack.isEmpty() ? QString() : FunctionStack.constLast(); }

bool scan::Rewrite(long lineStart, const QString &text, long from, QStringView canonical)
{
    SharedState shared;
    return Rewrite(shared.line(lineStart, text), from, canonical);
}

bool IsTagAllowedInSection(QStringView tag) { return IsTagAllowedInSection(CurrentSection, tag); }

bool IsPlainPrefix(QStringView prefix) { return IsPlainPrefix(CurrentSection, prefix); }

} // namespace modTQXSyntaxHighlighter
