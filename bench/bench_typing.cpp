// Times typing in the middle of a generated data file of 200,000 lines, from
// the key press until its repaint is done: the editor's main window with the
// file opened and coloured as the start-up opens it, the caret at the start
// of line 100,000, against a minimal QPlainTextEdit with a regex
// QSyntaxHighlighter the same way. The 102 keys (letters, Backspace and
// Return: "broadsword", three Backspaces, "ord", Return, six times) go to the
// document's control as key press and release events, one at a time. A key
// counts from sending its press until the last paint event it caused (of any
// widget: the document and the status bar) has finished, once the program
// has settled (see benchsupport::Settle); beside it, the time until the key's
// events returned (the key handlers). Each side runs in a fresh process of
// this program, one after the other. Prints the median and the largest key
// of each and their ratios.
//
//   bench_typing                 the comparison (offscreen unless QT_QPA_PLATFORM is set)
//   bench_typing --editor FILE   one side: the editor (prints "@name values" lines)
//   bench_typing --qt FILE       one side: the Qt program
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "platform/richtextbox.h"

using namespace benchsupport;

namespace {

constexpr int Lines = 200000;
constexpr int Rounds = 6;

struct Key
{
    int key;
    QString text;
};

QList<Key> keys()
{
    auto letters = [](const char *word) {
        QList<Key> out;
        for (const char *c = word; *c; ++c)
            out << Key{Qt::Key_A + (*c - 'a'), QString(QLatin1Char(*c))};
        return out;
    };
    const Key backspace{Qt::Key_Backspace, QStringLiteral("\b")};
    const Key enter{Qt::Key_Return, QStringLiteral("\r")};
    QList<Key> out;
    for (int r = 0; r < Rounds; ++r)
        out << letters("broadsword") << backspace << backspace << backspace << letters("ord")
            << enter;
    return out;
}

// Types every key into target; prints the times of each.
void type(QWidget *target)
{
    TimingApplication *app = TimingApplication::instance();
    QList<double> repainted, handled;
    int unpainted = 0;
    for (const Key &k : keys()) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
        QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
        const qint64 paints = app->Paints();
        const qint64 t0 = Now();
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        const qint64 returned = Now();
        Settle();
        handled << Ms(returned - t0);
        if (app->Paints() > paints)
            repainted << Ms(app->LastPaint() - t0);
        else
            ++unpainted;
    }
    PrintFigures("repainted", repainted);
    PrintFigures("handled", handled);
    PrintFigures("unpainted", {double(unpainted)});
}

int editorSide(const QString &file)
{
    RichTextBox *box = StartEditorAtLine(file, Lines / 2);
    if (!box)
        return 1;
    const long before = box->GetLineCount();
    type(box);
    PrintFigures("newlines", {double(box->GetLineCount() - before)});
    return 0;
}

int qtSide(const QString &file)
{
    QPlainTextEdit *edit = StartQtEditorAtLine(file, Lines / 2);
    const int before = edit->blockCount();
    type(edit);
    PrintFigures("newlines", {double(edit->blockCount() - before)});
    delete edit;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return RunComparison(argc, argv, Lines, editorSide, qtSide, [](const BothSides &sides) {
        const auto &editor = sides.editor;
        const auto &qt = sides.qt;
        std::printf("Typing %lld keys in the middle of %d coloured lines, key press to repaint; per "
                    "key, ms\n",
                    (long long)keys().size(), Lines);
        std::printf("%-30s %10s %10s %16s %12s\n", "", "median", "max", "handlers median",
                    "handlers max");
        const Summary er = Summarize(editor["repainted"]), qr = Summarize(qt["repainted"]);
        const Summary eh = Summarize(editor["handled"]), qh = Summarize(qt["handled"]);
        std::printf("%-30s %10.2f %10.2f %16.2f %12.2f\n", "editor (main window)", er.median, er.max,
                    eh.median, eh.max);
        std::printf("%-30s %10.2f %10.2f %16.2f %12.2f\n", "Qt (QPlainTextEdit)", qr.median, qr.max,
                    qh.median, qh.max);
        std::printf("ratio editor / Qt: repaint median %.2f, max %.2f; handlers median %.2f\n",
                    er.median / qr.median, er.max / qr.max, eh.median / qh.median);
        std::printf("keys without a repaint: editor %.0f, Qt %.0f; lines added: editor %.0f, Qt "
                    "%.0f\n",
                    editor["unpainted"].value(0), qt["unpainted"].value(0),
                    editor["newlines"].value(0), qt["newlines"].value(0));
        std::printf("target: key press to repaint at or below the Qt program's: %s\n",
                    er.median <= qr.median ? "met" : "NOT met");
    });
}
