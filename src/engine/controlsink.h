#pragma once
// The sink that paints a check's results into a rich-edit control: each run
// in its style's look, each rewrite typed over the word it replaces.
#include <QPointer>

#include "engine/sink.h"
#include "engine/styles.h"
#include "platform/richtextbox.h"

namespace modTQXSyntaxHighlighter {

class ControlSink : public Sink
{
public:
    explicit ControlSink(RichTextBox *box) : m_box(box) {}
    RichTextBox *box() const { return m_box.data(); }

    void Run(long offset, long length, Style style, bool isProtected) final
    {
        const SyntaxStyle &st = GetStyle(style);
        ColorRangeOn(m_box.data(), offset, offset + length, st.Bold, st.Color, st.Italic, isProtected);
    }
    void Rewrite(long offset, QStringView replacement) final
    {
        OverwriteRangeOn(m_box.data(), offset, replacement.toString());
    }

private:
    // A control closed while events ran during a pass takes nothing more.
    QPointer<RichTextBox> m_box;
};

} // namespace modTQXSyntaxHighlighter
