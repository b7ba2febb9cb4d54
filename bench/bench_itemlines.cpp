// Times the item-line grammar on a generated data file (every section, every
// tag kind, some words in the wrong letter case; fixed seed) for 2,000 and
// 20,000 item lines, each line handed to ColorItemLine inside one batch, and
// in the same run the floor: the same format calls, on the same ranges, made
// through a bare QTextCursor in one edit block on a plain QPlainTextEdit
// holding the same text. Prints lines per second, both times and the ratios.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdio>
#include <optional>

#include "engine/controlsink.h"
#include "engine/itemline.h"
#include "engine/styles.h"
#include "platform/richtextbox.h"

using namespace modTQXSyntaxHighlighter;

namespace {

struct Generated
{
    QString text;
    QStringList sections;   // per line
};

Generated generate(int lines)
{
    const QList<QPair<QString, QStringList>> templates = {
        {"[ADS]", {"Name%1, %2, needs(SK:Foo%1 >= 12 | ST > 10), gives(+%2 to SK:Bar%1), page(B%2)",
                   "Name%1, %2/%2, notes(see (B) p. %2), cat(Mental)"}},
        {"[DISADS]", {"Flaw%1, -%2, mods(x), Needs(Spells), page(B%2)"}},
        {"[SKILLS]", {"Skill%1, p/a, default(DX-5, sk:Sword-2), needs(ST > @max(DX, 10)), page(B51)",
                      "Skill%1, M/VH, gives(+1 to SkillPoints, +%2 pts SK:Foo), upto(prereq + 2)"}},
        {"[SPELLS]", {"Spell%1, type(M/H), duration(1 min), castingcost(%2), time(1 sec), needs(SP:Light), cat(Fire)"}},
        {"[STATS]", {"Stat%1, basevalue((ST+DX)/4), up(10/20), down(5), round(Down), display(yes), minscore(3)"}},
        {"[MODS]", {"Mod%1, +%2%, gives(+1 to SkillPoints), upto(@IF(ST > 10 then 2 else 1)), round(Up)"}},
        {"[PACKAGES]", {"ADD=SK:Foo%1 .WITH. Fine .AT. 12", "CREATE=SK:Sword%1, P/A .with. Cheap .AT. 10 pts",
                        "EMESSAGE=You got ~P .WITH. Sword%1", "ADD=STAdj .AT. +%2"}},
        {"[BONUS]", {"+%2 SK:Foo%1", "-1 GR:Swords"}},
        {"[GROUPS]", {"SK:Foo%1", "AD:Bar%1"}},
    };
    QRandomGenerator rng(4711);
    Generated g;
    QStringList out;
    for (int i = 0; i < lines; ++i) {
        const auto &t = templates.at(int(rng.bounded(qsizetype(templates.size()))));
        QString line = t.second.at(int(rng.bounded(qsizetype(t.second.size()))));
        line.replace(QStringLiteral("%1"), QString::number(i));
        line.replace(QStringLiteral("%2"), QString::number(rng.bounded(1, 30)));
        out << line;
        g.sections << t.first;
    }
    g.text = out.join(QStringLiteral("\r\n"));
    return g;
}

struct Result
{
    double grammarMs;   // the checkers alone, with no control to colour
    double engineMs;
    double floorMs;
    long runs;
};

// Colours every line; with `record` set, runs without a batch and records each
// change the engine makes (position, length), which a batch would merge into one.
double colorAll(RichTextBox &box, const Generated &g, int lines, QList<QPair<int, int>> *record)
{
    QMetaObject::Connection c;
    if (record)
        c = QObject::connect(box.document(), &QTextDocument::contentsChange, box.document(),
                             [record](int pos, int, int added) { *record << qMakePair(pos, added); });
    QElapsedTimer t;
    t.start();
    {
        std::optional<RichTextBox::BatchGuard> batch;
        if (!record)
            batch.emplace(&box);
        CheckState state;
        ControlSink sink(&box);
        for (int i = 0; i < lines; ++i) {
            const long start = box.LineIndex(i);
            const QString line = box.GetLine(i);
            state.section = g.sections.at(i);
            ColorItemLine(LineCheck{start, line, state, sink}, 1);
        }
    }
    const double ms = t.nsecsElapsed() / 1e6;
    QObject::disconnect(c);
    return ms;
}

Result run(int lines)
{
    const Generated g = generate(lines);
    LoadSyntaxColors();

    QList<QPair<int, int>> calls;
    {
        RichTextBox recorder;
        recorder.setText(g.text);
        colorAll(recorder, g, lines, &calls);
    }
    RichTextBox box;
    box.setText(g.text);
    const double engineMs = colorAll(box, g, lines, nullptr);

    QPlainTextEdit plain;
    plain.setPlainText(QString(g.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The same four attributes a colouring call sets: colour, bold, italic, protected.
    QTextCharFormat f;
    f.setForeground(Qt::red);
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setProperty(QTextFormat::UserProperty + 1, false);
    QElapsedTimer t;
    t.start();
    {
        QTextCursor c(plain.document());
        c.beginEditBlock();
        for (const auto &[pos, len] : calls) {
            c.setPosition(pos);
            c.setPosition(pos + len, QTextCursor::KeepAnchor);
            c.mergeCharFormat(f);
        }
        c.endEditBlock();
    }
    const double floorMs = t.nsecsElapsed() / 1e6;

    // The checkers alone: the same lines with no control behind them.
    QStringList texts;
    for (int i = 0; i < lines; ++i)
        texts << box.GetLine(i);
    t.restart();
    CheckState state;
    ControlSink none(nullptr);
    for (int i = 0; i < lines; ++i) {
        state.section = g.sections.at(i);
        ColorItemLine(LineCheck{0, texts.at(i), state, none}, 1);
    }
    const double grammarMs = t.nsecsElapsed() / 1e6;
    return {grammarMs, engineMs, floorMs, long(calls.size())};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Result small = run(2000);
    Result large = run(20000);
    for (const auto &[n, r] : {qMakePair(2000, small), qMakePair(20000, large)})
        std::printf("%6d item lines: %8.1f ms (%9.0f lines/s), floor %7.1f ms for %ld calls, "
                    "ratio %.2f; checkers alone %.1f ms\n",
                    n, r.engineMs, n / (r.engineMs / 1000.0), r.floorMs, r.runs,
                    r.engineMs / r.floorMs, r.grammarMs);
    std::printf("10x the lines took %.2fx the time\n", large.engineMs / small.engineMs);
    return 0;
}
