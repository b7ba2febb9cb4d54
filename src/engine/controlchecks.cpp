// The checkers on the current control in the shared state: each call runs the
// checker in a CheckState taken from CurrentSection, CurrentTag and
// FunctionStack, paints into hRichEdit, and leaves the state it ended in there.
#include "engine/checkers.h"
#include "engine/controlsink.h"
#include "engine/enginestate.h"
#include "engine/itemline.h"
#include "engine/linescan.h"

namespace modTQXSyntaxHighlighter {

namespace {

// The shared state for one call, written back when the call is done.
class SharedState
{
public:
    // Built from the globals directly: a default stack would cost an
    // allocation per call.
    SharedState() : m_state{CurrentSection, CurrentTag, FunctionStack}, m_sink(hRichEdit.data()) {}
    ~SharedState()
    {
        CurrentSection = std::move(m_state.section);
        CurrentTag = std::move(m_state.tag);
        FunctionStack = std::move(m_state.functions);
    }
    SharedState(const SharedState &) = delete;
    SharedState &operator=(const SharedState &) = delete;

    LineCheck line(long lineStart, const QString &text) { return LineCheck{lineStart, text, m_state, m_sink}; }

private:
    CheckState m_state;
    ControlSink m_sink;
};

// Runs f on FunctionStack as a CheckState's stack.
template <typename F>
void onFunctionStack(F f)
{
    CheckState state;
    state.functions = std::move(FunctionStack);
    f(state);
    FunctionStack = std::move(state.functions);
}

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

void ResetFunctionStack()
{
    onFunctionStack([](CheckState &s) { s.ResetFunctions(); });
}

void PushFunction(const QString &upperName)
{
    onFunctionStack([&](CheckState &s) { s.PushFunction(upperName); });
}

void PopFunction()
{
    onFunctionStack([](CheckState &s) { s.PopFunction(); });
}

QString TopFunction() { return FunctionStack.isEmpty() ? QString() : FunctionStack.constLast(); }

bool scan::Rewrite(long lineStart, const QString &text, long from, QStringView canonical)
{
    SharedState shared;
    return Rewrite(shared.line(lineStart, text), from, canonical);
}

bool IsTagAllowedInSection(QStringView tag) { return IsTagAllowedInSection(CurrentSection, tag); }

bool IsPlainPrefix(QStringView prefix) { return IsPlainPrefix(CurrentSection, prefix); }

} // namespace modTQXSyntaxHighlighter
