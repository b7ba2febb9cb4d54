// Formatting throughput of the rich-edit control: ~9 ColorRange calls per line
// inside one batch, against the same spans through bare QTextCursor formatting
// in one edit block on a plain QPlainTextEdit holding the same text.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <cstdio>

#include "engine/styles.h"

namespace {
// A range of the CR LF text, start inclusive and end exclusive, with a style index in 0..12 that
// is later cast to Style.
struct Span { long start, end; int style; };

// Builds the sample text and appends one span per comma-separated token. The fixed seed gives
// every call the same text and styles. Line i is a header when i is a multiple of 50, a tag at
// other multiples of 10, and otherwise nine words; no word holds a comma.
QString makeText(int lines, std::vector<Span> &spans)
{
    QRandomGenerator rng(42);
    QStringList out;
    long pos = 0;
    static const char *words[] = {"Acrobatics", "needs(", "gives(", "SK:Climbing", "+1", "@MAX(",
                                  "default(", "DX-5", "upto(", "IQ", "cost(", "10", "Average"};
    for (int i = 0; i < lines; ++i) {
        QString line;
        if (i % 50 == 0)
            line = "[SKILLS]";
        else if (i % 10 == 0)
            line = "<Athletic>";
        else {
            for (int w = 0; w < 9; ++w) {
                if (w)
                    line += ", ";
                line += words[rng.bounded(13)];
            }
        }
        // Spans: tokens of the line, as a pass would colour them.
        long s = 0;
        // A line without a comma makes one span over the whole line. For "IQ, +1" at pos 0, the
        // spans are [0,2) and [4,6), and pos then advances by 8.
        while (s < line.size()) {
            long e = line.indexOf(',', s);
            if (e < 0)
                e = line.size();
            spans.push_back({pos + s, pos + e, int(rng.bounded(13))});
            s = e + 2;
        }
        out << line;
        pos += line.size() + 2;
    }
    return out.join("\r\n");
}

double runControl(const QString &text, const std::vector<Span> &spans)
{
    using namespace modTQXSyntaxHighlighter;
    RichTextBox box;
    box.resize(800, 600);
    box.show();
    box.setText(text);
    // ColorRange is given no control, so this guard stays alive across every call below.
    const CurrentControl current(&box);
    LoadSyntaxColors();
    QElapsedTimer t;
    t.start();
    {
        RichTextBox::BatchGuard batch(&box);
        BeginRichUpdate(&box);
        for (const Span &s : spans) {
            const SyntaxStyle &st = GetStyle(Style(s.style));
            ColorRange(s.start, s.end, st.Bold, st.Color, st.Italic, false);
        }
    }
    // EndRichUpdate runs only after the batch scope has closed, and processEvents lets the shown
    // result count in the time.
    EndRichUpdate(&box);
    QApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

double runFloor(const QString &text, const std::vector<Span> &spans)
{
    using namespace modTQXSyntaxHighlighter;
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 600);
    edit.show();
    // The document uses one character per line break where the spans count two.
    QString plain = text;
    plain.replace("\r\n", "\n");
    edit.setPlainText(plain);
    // The floor gets document positions already computed (no CR LF mapping).
    std::vector<std::pair<int, int>> docSpans;
    docSpans.reserve(spans.size());
    {
        QTextDocument *doc = edit.document();
        QTextBlock b = doc->begin();
        for (const Span &s : spans) {
            // The CR LF start of a block is its position plus its block number, because each
            // earlier break lost one character. For "ab\r\ncd", block 1 has position 3, so its CR
            // LF start is 4. The spans come in ascending order, so the walk only moves forward.
            while (b.next().isValid() && b.next().position() + b.next().blockNumber() <= s.start)
                b = b.next();
            const int delta = b.blockNumber();
            docSpans.emplace_back(int(s.start) - delta, int(s.end) - delta);
        }
    }
    // All position mapping is done before the timer starts. Each span still builds its own format
    // inside the timed loop.
    LoadSyntaxColors();
    QElapsedTimer t;
    t.start();
    QTextCursor c(edit.document());
    c.beginEditBlock();
    for (size_t i = 0; i < spans.size(); ++i) {
        const SyntaxStyle &st = GetStyle(Style(spans[i].style));
        QTextCharFormat f;
        f.setForeground(ToQColor(st.Color));
        f.setFontWeight(st.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(st.Italic);
        c.setPosition(docSpans[i].first);
        c.setPosition(docSpans[i].second, QTextCursor::KeepAnchor);
        c.mergeCharFormat(f);
    }
    c.endEditBlock();
    QApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    // An already-set platform is kept; otherwise the run is offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    double control20 = 0;
    // The floor runs first, then the control. control20 keeps the 2,000-line time so the
    // 20,000-line pass can print the scaling.
    for (int lines : {2000, 20000}) {
        std::vector<Span> spans;
        const QString text = makeText(lines, spans);
        const double floorMs = runFloor(text, spans);
        const double controlMs = runControl(text, spans);
        std::printf("%6d lines, %7zu ColorRange calls: control %8.1f ms, bare QTextCursor %8.1f ms, "
                    "ratio %.2f\n",
                    lines, spans.size(), controlMs, floorMs, controlMs / floorMs);
        if (lines == 2000)
            control20 = controlMs;
        else
            std::printf("scaling 2,000 -> 20,000 lines: %.1fx the time for 10x the lines\n",
                        controlMs / control20);
    }
    return 0;
}
