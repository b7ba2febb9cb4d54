// Times the whole-document colouring pass on generated data files of 2,000
// and 20,000 lines, against the floor: the same number of format calls made
// through a bare QTextCursor in one edit block on a plain QPlainTextEdit
// holding the same text. Run offscreen: QT_QPA_PLATFORM=offscreen.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/passes.h"
#include "engine/styles.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"

using namespace modTQXSyntaxHighlighter;

namespace {

// A data file of about `lines` lines: every section, categories, item lines
// with several tags, comments, continuation lines and package headers.
QString generateDataFile(int lines, unsigned seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    static const char *sections[] = {"[AUTHOR]", "[ADS]", "[DISADS]", "[QUIRKS]", "[POWERS]",
                                     "[BONUS]", "[STATS]", "[SKILLS]", "[SPELLS]", "[GROUPS]",
                                     "[MODS]", "[PACKAGES]"};
    static const char *tags[] = {"needs(ST:Strength >= 12)", "gives(+1 SK:Climbing)",
                                 "page(B123)", "cat(Combat)", "upto(5)", "mods(Armor)",
                                 "notes(Only at night)", "type(PA)", "default(ST:DX-5)",
                                 "stat(DX)", "gives(+2 ST:HT)", "needs(AD:Toughness)"};
    QStringList out{QStringLiteral("Version=2"),
                    QStringLiteral("* The version information above MUST be the first line of the data file")};
    const int perSection = std::max(1, lines / 12);
    for (int s = 0; s < 12 && out.size() < lines; ++s) {
        out << QString() << QString::fromLatin1(sections[s]);
        const bool packages = s == 11;
        const int sectionEnd = s == 11 ? lines : std::min(lines, int(out.size()) + perSection);
        int category = 0;
        while (out.size() < sectionEnd) {
            const int r = pick(100);
            if (r < 6) {
                out << QStringLiteral("<Category %1>").arg(++category);
            } else if (r < 12) {
                out << QStringLiteral("* Notes on the entries below, number %1").arg(pick(1000));
            } else if (r < 16) {
                out << QString();
            } else if (packages && r < 30) {
                if (pick(3) == 0)
                    out << QStringLiteral("{Package %1 _").arg(pick(500))
                        << QStringLiteral("  Second Part}");
                else
                    out << QStringLiteral("{Package %1}").arg(pick(500));
            } else if (packages) {
                out << QStringLiteral("ADD=SK:Skill %1 .WITH. +%2").arg(pick(300)).arg(pick(4));
            } else {
                QString line = QStringLiteral("Entry Name %1, %2").arg(pick(5000)).arg(pick(40));
                const int n = 2 + pick(4);
                for (int t = 0; t < n; ++t)
                    line += QStringLiteral(", ") + QString::fromLatin1(tags[pick(12)]);
                const int shape = pick(10);
                if (shape == 0) {
                    out << line + QStringLiteral(",")
                        << QStringLiteral("    ") + QString::fromLatin1(tags[pick(12)]);
                } else if (shape == 1) {
                    out << line + QStringLiteral(" // a remark on this entry");
                } else {
                    out << line;
                }
            }
        }
    }
    while (out.size() > lines)
        out.removeLast();
    return out.join(QStringLiteral("\r\n"));
}

struct Span
{
    long start, end;
    bool bold;
    ColorRef color;
    bool italic;
};

// Every format call the pass makes, as the pass made it (CR LF positions).
QList<Span> g_calls;
void record(long start, long end, bool bold, ColorRef color, bool italic)
{
    g_calls << Span{start, end, bold, color, italic};
}

struct Result
{
    int lines;
    double passMs;
    double floorMs;
    qsizetype calls;
};

Result measureOnce(int lines, bool checker)
{
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("Show TQX Checker Window"),
                          checker ? QStringLiteral("1") : QStringLiteral("0"));
    const QString text = generateDataFile(lines, 20261212u);

    RichTextBox box;
    box.resize(800, 600);
    box.show();
    box.setText(text);
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
    g_calls.clear();
    SetColorRangeObserver(&record);
    QElapsedTimer t;
    t.start();
    ColorDocument(&box);
    const double passMs = t.nsecsElapsed() / 1e6;
    SetColorRangeObserver(nullptr);
    // The floor makes the same calls on document positions worked out
    // beforehand, so it pays for neither the position mapping nor the grammar.
    struct DocSpan { int start, end; bool bold; ColorRef color; bool italic; };
    QList<DocSpan> spans;
    spans.reserve(g_calls.size());
    for (const Span &s : std::as_const(g_calls))
        spans << DocSpan{box.ToDocPos(s.start), box.ToDocPos(s.end), s.bold, s.color, s.italic};

    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.resize(800, 600);
    plain.show();
    plain.setPlainText(RichTextBox::NormalizeBreaks(text));
    plain.document()->setUndoRedoEnabled(false);
    QApplication::processEvents();
    t.restart();
    QTextCursor c(plain.document());
    c.beginEditBlock();
    for (const DocSpan &s : std::as_const(spans)) {
        QTextCharFormat f;
        f.setForeground(ToQColor(s.color));
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        c.setPosition(s.start);
        c.setPosition(s.end, QTextCursor::KeepAnchor);
        c.mergeCharFormat(f);
    }
    c.endEditBlock();
    const double floorMs = t.nsecsElapsed() / 1e6;
    return Result{int(box.GetLineCount()), passMs, floorMs, spans.size()};
}

// The median of five runs: the machine may be busy with other work.
Result measure(int lines, bool checker)
{
    QList<Result> runs;
    for (int k = 0; k < 5; ++k)
        runs << measureOnce(lines, checker);
    auto median = [&](auto field) {
        QList<double> v;
        for (const Result &r : runs)
            v << r.*field;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    Result r = runs.first();
    r.passMs = median(&Result::passMs);
    r.floorMs = median(&Result::floorMs);
    return r;
}

void report(const char *title, const Result &small, const Result &large)
{
    std::printf("%s\n", title);
    for (const Result &r : {small, large})
        std::printf("  %6d lines: pass %8.1f ms (%9.0f lines/s)  floor %7.1f ms for %lld format "
                    "calls  pass/floor %.2f\n",
                    r.lines, r.passMs, r.lines / (r.passMs / 1000.0), r.floorMs,
                    qlonglong(r.calls), r.passMs / std::max(r.floorMs, 1e-3));
    const double ratio = large.passMs / std::max(large.floorMs, 1e-3);
    const double growth = large.passMs / std::max(small.passMs, 1e-3);
    std::printf("  %dx the lines took %.2fx the time\n", large.lines / std::max(small.lines, 1),
                growth);
    std::printf("  targets: %d lines within 2x the floor: %s (%.2fx); 10x the lines in at most "
                "12x the time: %s (%.2fx)\n",
                large.lines, ratio <= 2.0 ? "met" : "NOT met", ratio,
                growth <= 12.0 ? "met" : "NOT met", growth);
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

    measureOnce(500, true);   // warm-up: fonts, settings, the checker window, code paths
    for (bool checker : {false, true}) {
        const Result small = measure(2000, checker);
        const Result large = measure(20000, checker);
        report(checker ? "ColorDocument with the checker window"
                       : "ColorDocument without the checker window",
               small, large);
    }
    return 0;
}
