// Times Find Next, pressed 200 times in a generated data file of 200,000
// lines, from the caret in the middle downwards: the editor's Find dialog
// (opened by Edit > Find, its Find Next button clicked) on the active
// document of the main window, against a minimal QPlainTextEdit with a regex
// QSyntaxHighlighter calling QPlainTextEdit::find. A press counts from the
// click (or the call) until the program has settled: the match selected,
// the view scrolled to it and repainted, and no event a user could see for
// 150 ms (see benchsupport::Settle). Each side runs three times, each time
// in a fresh process of this program, the two sides in turn. Prints the
// median and the largest press of each over all its runs and their ratio,
// and beside them the time until the click (or the call) returned.
//
//   bench_findnext                 the comparison (offscreen unless QT_QPA_PLATFORM is set)
//   bench_findnext --editor FILE   one side: the editor (prints "@name values" lines)
//   bench_findnext --qt FILE       one side: the Qt program
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "editing/frmfind.h"
#include "platform/richtextbox.h"

using namespace benchsupport;

namespace {

constexpr int Lines = 200000;
constexpr int Presses = 200;
// Each side runs this many times, the two in turn; the figures are of all
// presses of all runs.
constexpr int Rounds = 3;
// About 1,100 matches spread over every section: a press moves the view by
// about 180 lines.
const QString Word = QStringLiteral("Category 2");

int editorSide(const QString &file)
{
    RichTextBox *box = StartEditorAtLine(file, Lines / 2);
    if (!box)
        return 1;
    MainForm()->mnuEFind_Click();
    frmFind *find = DefaultInstance<frmFind>::Existing();
    if (!find)
        return 1;
    find->optDirectionDown->setChecked(true);
    find->Combo1->setEditText(Word);
    Settle();
    QList<double> settled, work;
    int misses = 0;
    for (int i = 0; i < Presses; ++i) {
        const qint64 t0 = Now();
        find->cmdFindReplace[0]->click();
        const qint64 returned = Now();
        const qint64 end = Settle();
        work << Ms(returned - t0);
        settled << Ms(end - t0);
        if (box->SelText().compare(Word, Qt::CaseInsensitive) != 0)
            ++misses;
    }
    PrintFigures("settled", settled);
    PrintFigures("work", work);
    PrintFigures("misses", {double(misses)});
    PrintFigures("line", {double(box->GetLineFromChar(box->SelStart()))});
    return 0;
}

int qtSide(const QString &file)
{
    QPlainTextEdit *edit = StartQtEditorAtLine(file, Lines / 2);
    QList<double> settled, work;
    int misses = 0;
    for (int i = 0; i < Presses; ++i) {
        const qint64 t0 = Now();
        const bool found = edit->find(Word);
        const qint64 returned = Now();
        const qint64 end = Settle();
        work << Ms(returned - t0);
        settled << Ms(end - t0);
        if (!found)
            ++misses;
    }
    PrintFigures("settled", settled);
    PrintFigures("work", work);
    PrintFigures("misses", {double(misses)});
    PrintFigures("line", {double(edit->textCursor().blockNumber())});
    delete edit;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return RunComparison(argc, argv, Lines, editorSide, qtSide, [](const BothSides &sides) {
        const auto &editor = sides.editor;
        const auto &qt = sides.qt;
        const QString &text = sides.text;
        std::printf("Find Next x%d of \"%s\" (%lld matches in the file) at %d lines, from the "
                    "middle down, %d runs of each side; per press, ms\n",
                    Presses, qPrintable(Word), (long long)text.count(Word, Qt::CaseInsensitive), Lines,
                    Rounds);
        const auto [es, qs] = PrintSettledTable(sides, "editor (Find dialog, Find Next)",
                                                "Qt (QPlainTextEdit::find)", 34, 2);
        std::printf("ratio editor / Qt: median %.2f, max %.2f\n", es.median / qs.median,
                    es.max / qs.max);
        std::printf("presses without a match: editor %.0f, Qt %.0f; last match on line: editor "
                    "%.0f, Qt %.0f\n",
                    editor["misses"].value(0), qt["misses"].value(0), editor["line"].value(0),
                    qt["line"].value(0));
        std::printf("target: per press at or below the Qt program's: %s\n",
                    es.median <= qs.median ? "met" : "NOT met");
    }, Rounds);
}
