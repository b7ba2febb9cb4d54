// Times the whole-document colouring pass on generated data files of 2,000,
// 20,000 and 200,000 lines, and beside it, in the same run and on the same
// text:
// - the floor: the fewest calls that show the same colours, one layout format
//   per visible run (what QSyntaxHighlighter does per block), with every format
//   built before timing;
// - a regex QSyntaxHighlighter over the same text;
// - the pass again over the text the first pass leaves, whose letter case is
//   canonical already (what every later pass over the document meets);
// - the pass as a file is opened: the control holds the text until the pass
//   ends and the document receives it once, as the pass leaves it. Opening
//   puts the text into the document either way, so this figure is the time
//   from the text handed over until shown coloured, less the time the same
//   text takes to go into the control (measured in turn, the difference
//   taken pair by pair; the repaint stays in, as in the floor).
// A first pass over text already in the document must also rewrite the words
// whose letter case is not canonical, one document edit per line: beside it
// stands the floor plus those same edits, made the cheapest way (each line
// whole, in one edit block), since no way of showing colours avoids them.
// Each figure includes the repaint that shows the result. Last, the grammar
// alone: the same pass on the text with no control, its results counted.
// Prints the ratios,
// the growth per 10x lines and the peak memory, and how long a key typed in
// the middle of the coloured document takes before its repaint. Run offscreen
// (QT_QPA_PLATFORM=offscreen); "--quick" stops at 20,000 lines.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <map>

#include "benchsupport.h"
#include "engine/passes.h"
#include "engine/sink.h"
#include "engine/styles.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"

using namespace modTQXSyntaxHighlighter;

namespace {

struct Call
{
    long start, end;
    bool bold;
    ColorRef color;
    bool italic;
};

// Every format call the pass makes, as the pass made it (CR LF positions).
QList<Call> g_calls;
void record(long start, long end, bool bold, ColorRef color, bool italic)
{
    g_calls << Call{start, end, bold, color, italic};
}

struct Result
{
    int lines = 0;
    double passMs = 0, checkerMs = 0, floorMs = 0, qshMs = 0;
    double canonicalMs = 0;   // the pass over the text it leaves (no rewrites left)
    double editFloorMs = 0;   // the floor plus the rewrites the first pass makes
    double openMs = 0, loadMs = 0;   // held text in, coloured, shown; and the text in, shown
    qsizetype rewrittenLines = 0;
    double keyMedianMs = 0, keyMaxMs = 0;
    qsizetype calls = 0, runs = 0;
    double peakMB = 0;
};

// Counts what a pass reports, so that the grammar is timed alone.
class CountingSink final : public Sink
{
public:
    void Run(long, long, Style, bool) override { ++runs; }
    void Rewrite(long, QStringView) override { ++rewrites; }
    long runs = 0, rewrites = 0;
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

void setChecker(bool on)
{
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("Show TQX Checker Window"),
                          on ? QStringLiteral("1") : QStringLiteral("0"));
}

template <typename Editor>
void showWith(Editor &e, const QString &text)
{
    e.resize(800, 600);
    e.show();
    if constexpr (std::is_same_v<Editor, RichTextBox>)
        e.setText(text);
    else
        e.setPlainText(RichTextBox::NormalizeBreaks(text));
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
}

// The pass over `text`, shown; records its calls when `calls` is given and
// hands back the text the pass leaves when `after` is given.
double timePass(const QString &text, bool checker, QList<Call> *calls, QString *after = nullptr)
{
    setChecker(checker);
    RichTextBox box;
    showWith(box, text);
    g_calls.clear();
    if (calls)
        SetColorRangeObserver(&record);
    QElapsedTimer t;
    t.start();
    ColorDocument(&box);
    box.viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    SetColorRangeObserver(nullptr);
    if (calls)
        *calls = g_calls;
    if (after)
        *after = box.Text();
    return ms;
}

// The text handed to a shown control, coloured and shown (the control holds
// it for the pass, as when a file is opened), or only put in.
double timeOpen(const QString &text, bool colour)
{
    setChecker(false);
    RichTextBox box;
    showWith(box, QString());
    // Opening hands the text it read over to the control, which turns it into
    // the held text in place: a copy of its own, made before timing.
    QString own(text.constData(), text.size());
    QElapsedTimer t;
    t.start();
    if (colour) {
        box.HoldText(std::move(own));
        ColorDocument(&box);
        box.viewport()->repaint();
    } else {
        box.setText(text);
    }
    return t.nsecsElapsed() / 1e6;
}

using BlockFormats = std::vector<QList<QTextLayout::FormatRange>>;

// What the recorded calls finally show, per line, as the fewest runs (text in
// the whole-text look needs none): one format object per look.
BlockFormats visibleRuns(const QString &text, const QList<Call> &calls, qsizetype &runCount)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    std::vector<long> starts;
    long at = 0;
    for (const QString &l : lines) {
        starts.push_back(at);
        at += l.size() + 2;
    }
    using Look = std::tuple<ColorRef, bool, bool>;
    const SyntaxStyle &normal = GetStyle(Style::NormalText);
    const Look base{normal.Color, normal.Bold, normal.Italic};
    std::vector<std::vector<Look>> looks(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        looks[i].assign(lines[i].size(), base);
    for (const Call &c : calls) {
        for (long p = c.start; p < c.end; ++p) {
            const auto it = std::upper_bound(starts.begin(), starts.end(), p) - 1;
            const size_t line = size_t(it - starts.begin());
            const long col = p - *it;
            if (col < long(looks[line].size()))
                looks[line][size_t(col)] = Look{c.color, c.bold, c.italic};
        }
    }
    std::map<Look, QTextCharFormat> formats;
    BlockFormats out(lines.size());
    runCount = 0;
    for (size_t i = 0; i < looks.size(); ++i) {
        const auto &l = looks[i];
        for (size_t a = 0; a < l.size();) {
            size_t b = a + 1;
            while (b < l.size() && l[b] == l[a])
                ++b;
            if (l[a] != base) {
                QTextCharFormat &f = formats[l[a]];
                if (!f.hasProperty(QTextFormat::ForegroundBrush)) {
                    f.setForeground(ToQColor(std::get<0>(l[a])));
                    f.setFontWeight(std::get<1>(l[a]) ? QFont::Bold : QFont::Normal);
                    f.setFontItalic(std::get<2>(l[a]));
                }
                QTextLayout::FormatRange r;
                r.start = int(a);
                r.length = int(b - a);
                r.format = f;
                out[i].append(r);
                ++runCount;
            }
            a = b;
        }
    }
    return out;
}

// Sets each line's formats and shows them.
void showFormats(QPlainTextEdit &plain, const BlockFormats &formats)
{
    QTextDocument *doc = plain.document();
    size_t i = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && i < formats.size(); b = b.next(), ++i)
        if (!formats[i].isEmpty())
            b.layout()->setFormats(formats[i]);
    doc->markContentsDirty(0, doc->characterCount());
    plain.viewport()->repaint();
}

double timeFloor(const QString &text, const BlockFormats &formats)
{
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.document()->setUndoRedoEnabled(false);
    showWith(plain, text);
    QElapsedTimer t;
    t.start();
    showFormats(plain, formats);
    return t.nsecsElapsed() / 1e6;
}

// The floor over text that still needs its rewrites: each line the pass
// rewrites is replaced whole by the pass's result, in one edit block (the
// document records them for undo, as it does the pass's own), then the
// floor's formats are set.
double timeFloorWithEdits(const QString &text, const QString &canonical,
                          const BlockFormats &formats)
{
    const QStringList before = text.split(QStringLiteral("\r\n"));
    const QStringList after = canonical.split(QStringLiteral("\r\n"));
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    showWith(plain, text);
    QTextDocument *doc = plain.document();
    QElapsedTimer t;
    t.start();
    QTextCursor c(doc);
    c.beginEditBlock();
    qsizetype i = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && i < after.size(); b = b.next(), ++i) {
        if (before.value(i) == after[i])
            continue;
        c.setPosition(b.position());
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
        c.insertText(after[i]);
    }
    c.endEditBlock();
    showFormats(plain, formats);
    const double ms = t.nsecsElapsed() / 1e6;
    if (doc->toPlainText() != RichTextBox::NormalizeBreaks(canonical))
        std::fprintf(stderr, "the floor with edits did not make the pass's text\n");
    return ms;
}

double timeHighlighter(const QString &text)
{
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.document()->setUndoRedoEnabled(false);
    showWith(plain, text);
    benchsupport::RegexHighlighter h(nullptr);
    QElapsedTimer t;
    t.start();
    h.setDocument(plain.document());
    h.rehighlight();
    plain.viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

// Keys typed in the middle of the coloured document: letters, a line split
// and a join, each timed until the control has handled it (the repaint that
// follows is not counted).
void typingLatency(const QString &text, Result &r)
{
    setChecker(false);
    RichTextBox box;
    showWith(box, text);
    ColorDocument(&box);
    box.viewport()->repaint();
    const long middle = box.LineIndex(box.GetLineCount() / 2) + 3;
    box.SetSel(middle, middle);
    box.ScrollCaret();
    QApplication::processEvents();
    QList<double> times;
    auto press = [&](int key, const QString &t) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, t);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(&box, &e);
        times << timer.nsecsElapsed() / 1e6;
        QApplication::processEvents();   // the repaint, untimed
    };
    for (int k = 0; k < 60; ++k) {
        if (k % 20 == 10)
            press(Qt::Key_Return, QStringLiteral("\r"));
        else if (k % 20 == 11)
            press(Qt::Key_Backspace, QString());
        else
            press(Qt::Key_A + k % 26, QString(QChar('a' + k % 26)));
    }
    r.keyMaxMs = *std::max_element(times.begin(), times.end());
    r.keyMedianMs = median(times);
}

Result measure(int lines, int runs)
{
    const QString text = benchsupport::GenerateDataFile(lines);
    Result r;
    r.lines = int(text.count(QStringLiteral("\r\n")) + 1);
    QList<Call> calls;
    QString canonical;
    timePass(text, false, &calls, &canonical);
    r.calls = calls.size();
    {
        const QStringList a = text.split(QStringLiteral("\r\n")), b = canonical.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
            r.rewrittenLines += a[i] != b[i];
    }
    const BlockFormats formats = visibleRuns(text, calls, r.runs);
    QList<double> pass, checker, floor, qsh, again, open, load, editFloor;
    for (int k = 0; k < runs; ++k) {
        pass << timePass(text, false, nullptr);
        again << timePass(canonical, false, nullptr);
        load << timeOpen(text, false);
        open << timeOpen(text, true) - load.last();
        checker << timePass(text, true, nullptr);
        floor << timeFloor(text, formats);
        editFloor << timeFloorWithEdits(text, canonical, formats);
        qsh << timeHighlighter(text);
    }
    r.passMs = median(pass);
    r.canonicalMs = median(again);
    r.loadMs = median(load);
    r.openMs = median(open);
    r.checkerMs = median(checker);
    r.floorMs = median(floor);
    r.editFloorMs = median(editFloor);
    r.qshMs = median(qsh);
    r.peakMB = benchsupport::PeakMemoryMB();
    typingLatency(text, r);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir settings;
    qputenv("TQXEDIT_CONFIG_DIR", settings.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ResetRegistryStore();
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));

    timePass(benchsupport::GenerateDataFile(500), true, nullptr);   // warm-up
    QList<Result> results;
    for (int lines : {2000, 20000, 200000}) {
        if (quick && lines > 20000)
            break;
        results << measure(lines, 9);
    }

    std::printf("Whole-document pass (medians; each figure includes the repaint that shows it)\n");
    std::printf("%8s %10s %10s %10s %10s %9s %9s %9s %8s %8s %9s\n", "lines", "pass ms",
                "+checker", "floor ms", "regex QSH", "calls", "runs", "pass/flr", "pass/QSH",
                "lines/s", "peak MB");
    for (const Result &r : results)
        std::printf("%8d %10.1f %10.1f %10.1f %10.1f %9lld %9lld %9.2f %8.2f %8.0fk %9.0f\n",
                    r.lines, r.passMs, r.checkerMs, r.floorMs, r.qshMs, qlonglong(r.calls),
                    qlonglong(r.runs), r.passMs / std::max(r.floorMs, 1e-3),
                    r.passMs / std::max(r.qshMs, 1e-3), r.lines / r.passMs, r.peakMB);
    for (qsizetype i = 1; i < results.size(); ++i) {
        const Result &a = results[i - 1], &b = results[i];
        std::printf("growth %d -> %d lines: pass %.2fx, floor %.2fx, regex QSH %.2fx\n", a.lines,
                    b.lines, b.passMs / a.passMs, b.floorMs / a.floorMs, b.qshMs / a.qshMs);
    }
    std::printf("The pass over the text a first pass leaves (no letter case left to rewrite: every\n"
                "pass after the first), beside the first pass and the floor\n");
    std::printf("%8s %12s %10s %10s %10s %10s\n", "lines", "rewritten", "first ms", "again ms",
                "floor ms", "again/flr");
    for (const Result &r : results)
        std::printf("%8d %12lld %10.1f %10.1f %10.1f %10.2f\n", r.lines, qlonglong(r.rewrittenLines),
                    r.passMs, r.canonicalMs, r.floorMs, r.canonicalMs / std::max(r.floorMs, 1e-3));
    for (qsizetype i = 1; i < results.size(); ++i)
        std::printf("growth %d -> %d lines: pass again %.2fx\n", results[i - 1].lines,
                    results[i].lines, results[i].canonicalMs / results[i - 1].canonicalMs);
    std::printf("The first pass over text already in the document, beside the floor plus the\n"
                "rewrites that pass must make (one document edit per rewritten line)\n");
    std::printf("%8s %12s %10s %12s %12s\n", "lines", "rewritten", "first ms", "flr+edits ms",
                "first/(f+e)");
    for (const Result &r : results)
        std::printf("%8d %12lld %10.1f %12.1f %12.2f\n", r.lines, qlonglong(r.rewrittenLines),
                    r.passMs, r.editFloorMs, r.passMs / std::max(r.editFloorMs, 1e-3));
    for (qsizetype i = 1; i < results.size(); ++i)
        std::printf("growth %d -> %d lines: first pass %.2fx, floor plus edits %.2fx\n",
                    results[i - 1].lines, results[i].lines,
                    results[i].passMs / results[i - 1].passMs,
                    results[i].editFloorMs / results[i - 1].editFloorMs);
    std::printf("The pass as a file opens (text held for it): until shown coloured, less the\n"
                "text's own load into the control, beside the floor\n");
    std::printf("%8s %10s %10s %10s %10s\n", "lines", "load ms", "open ms", "floor ms", "open/flr");
    for (const Result &r : results)
        std::printf("%8d %10.1f %10.1f %10.1f %10.2f\n", r.lines, r.loadMs, r.openMs, r.floorMs,
                    r.openMs / std::max(r.floorMs, 1e-3));
    for (qsizetype i = 1; i < results.size(); ++i)
        std::printf("growth %d -> %d lines: pass at open %.2fx\n", results[i - 1].lines,
                    results[i].lines, results[i].openMs / results[i - 1].openMs);
    std::printf("Typing in the middle of the coloured document, per key before its repaint\n");
    for (const Result &r : results)
        std::printf("%8d lines: median %.3f ms, slowest %.3f ms\n", r.lines, r.keyMedianMs,
                    r.keyMaxMs);
    // The targets, for each way a pass meets a document: as a file opens
    // (text held), over canonical text (every later pass), and over text
    // already in the document that still needs rewrites.
    const Result &last = results.last();
    auto target = [&](const char *what, double Result::*ms,
                      double Result::*floorMs = &Result::floorMs) {
        std::printf("targets at %d lines, %s: within 1.5x the floor: %s (%.2fx)", last.lines, what,
                    last.*ms <= 1.5 * last.*floorMs ? "met" : "NOT met", last.*ms / last.*floorMs);
        if (results.size() > 1) {
            const double growth = last.*ms / (results[results.size() - 2].*ms);
            std::printf("; growth per 10x lines at most 11x: %s (%.2fx)",
                        growth <= 11 ? "met" : "NOT met", growth);
        }
        std::printf("\n");
    };
    target("pass at open", &Result::openMs);
    target("pass again", &Result::canonicalMs);
    target("first pass over text in the document (its floor makes the same rewrites)",
           &Result::passMs, &Result::editFloorMs);
    std::printf("The grammar alone on the text, no control (median of 9)\n");
    std::printf("%8s %10s %10s %10s\n", "lines", "ms", "runs", "rewrites");
    for (const Result &r : results) {
        const QString text = benchsupport::GenerateDataFile(r.lines);
        QList<double> times;
        CountingSink sink;
        for (int k = 0; k < 9; ++k) {
            sink = CountingSink();
            CheckState state;
            QElapsedTimer t;
            t.start();
            ColorDocumentText(text, state, sink);
            times << t.nsecsElapsed() / 1e6;
        }
        std::printf("%8d %10.1f %10ld %10ld\n", r.lines, median(times), sink.runs, sink.rewrites);
    }
    return 0;
}
