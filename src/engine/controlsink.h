#pragma once
// The sink that paints a check's results into a rich-edit control: each run
// in its style's look, each rewrite typed over the word it replaces.
#include <QPointer>

#include "engine/sink.h"
#include "engine/styles.h"
#include "platform/richtextbox.h"

namespace modTQXSyntaxHighlighter {

// Paints offsets [offset, offset + length) of box in look (no box: nothing).
inline void PaintRun(RichTextBox *box, long offset, long length, const SyntaxStyle &look,
                     bool isProtected)
{
    if (box && length > 0)
        ColorLookOn(box, offset, offset + length, look, isProtected);
}

class ControlSink : public Sink
{
public:
    explicit ControlSink(RichTextBox *box) : m_box(box) {}

    // Once per token of a pass: the look comes from the table directly.
    void Run(long offset, long length, Style style, bool isProtected) final
    {
        PaintRun(m_box.data(), offset, length, m_looks[int(style)], isProtected);
    }
    void Rewrite(long offset, QStringView replacement) final
    {
        if (RichTextBox *box = m_box.data())
            OverwriteRangeOn(box, offset, replacement.toString());
    }

private:
    // A control closed while events ran during a pass takes nothing more.
    QPointer<RichTextBox> m_box;
    const SyntaxStyle *m_looks = StyleLooks();
};

} // namespace modTQXSyntaxHighlighter
