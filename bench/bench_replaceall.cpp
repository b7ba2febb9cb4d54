// Times Replace All in a generated data file of 200,000 lines, about 2,000
// matches, colouring included: the editor's Replace dialog (opened by Edit >
// Replace, its Replace All button clicked; one undo step that colours the
// document again) on the active document of the main window, against a
// minimal QPlainTextEdit with a regex QSyntaxHighlighter making the same
// replacements with QTextDocument::find and one QTextCursor edit block, its
// highlighter colouring the changed lines. The runs replace "Weapon 2" with
// "Hand Weapon 2" and back in turn, so that every run starts from the text
// the one before left and every other run from the text as read. A run
// counts from the click (or the first call) until the program has settled
// (see benchsupport::Settle). Each side runs in a fresh process of this
// program, one after the other. Prints the median and the largest run of
// each and their ratio, and the number of replacements each made.
//
//   bench_replaceall                 the comparison (offscreen unless QT_QPA_PLATFORM is set)
//   bench_replaceall --editor FILE   one side: the editor (prints "@name values" lines)
//   bench_replaceall --qt FILE       one side: the Qt program
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

#include "benchsupport.h"
#include "editing/frmfind.h"
#include "platform/richtextbox.h"

using namespace benchsupport;

namespace {

constexpr int Lines = 200000;
constexpr int Runs = 7;
const QString Word = QStringLiteral("Weapon 2");
const QString Longer = QStringLiteral("Hand Weapon 2");

// Run k replaces Word with Longer when k is even, else back.
QString from(int k) { return k % 2 ? Longer : Word; }
QString to(int k) { return k % 2 ? Word : Longer; }

int editorSide(const QString &file)
{
    RichTextBox *box = StartEditorAtLine(file, Lines / 2);
    if (!box)
        return 1;
    const QString asRead = box->Text();
    QStringList &prompts = AnswerMessageBoxes();
    MainForm()->mnuEReplace_Click();
    frmFind *find = DefaultInstance<frmFind>::Existing();
    if (!find)
        return 1;
    find->optDirectionAll->setChecked(true);
    QList<double> settled, work, counts;
    int restored = 0;
    for (int k = 0; k < Runs; ++k) {
        find->Combo1->setEditText(from(k));
        find->Combo2->setEditText(to(k));
        Settle();
        prompts.clear();
        const qint64 t0 = Now();
        find->cmdFindReplace[2]->click();
        const qint64 returned = Now();
        const qint64 end = Settle();
        work << Ms(returned - t0);
        settled << Ms(end - t0);
        // "Done replacing.\r\nN replacements were made."
        const QString done = prompts.filter(QStringLiteral("Done replacing")).value(0);
        counts << done.section(QLatin1Char('\n'), 1).section(QLatin1Char(' '), 0, 0).toDouble();
        if (k % 2 && box->Text() == asRead)
            ++restored;
    }
    PrintFigures("settled", settled);
    PrintFigures("work", work);
    PrintFigures("count", counts);
    PrintFigures("restored", {double(restored)});
    return 0;
}

int qtSide(const QString &file)
{
    QPlainTextEdit *edit = StartQtEditorAtLine(file, Lines / 2);
    QTextDocument *doc = edit->document();
    const QString asRead = doc->toPlainText();
    QList<double> settled, work, counts;
    int restored = 0;
    for (int k = 0; k < Runs; ++k) {
        const QString what = from(k), with = to(k);
        const qint64 t0 = Now();
        QTextCursor block(doc);
        block.beginEditBlock();
        int count = 0;
        for (QTextCursor match = doc->find(what); !match.isNull(); match = doc->find(what, match)) {
            match.insertText(with);
            ++count;
        }
        block.endEditBlock();
        const qint64 returned = Now();
        const qint64 end = Settle();
        work << Ms(returned - t0);
        settled << Ms(end - t0);
        counts << count;
        if (k % 2 && doc->toPlainText() == asRead)
            ++restored;
    }
    PrintFigures("settled", settled);
    PrintFigures("work", work);
    PrintFigures("count", counts);
    PrintFigures("restored", {double(restored)});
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
        std::printf("Replace All of \"%s\" with \"%s\" and back, in turn, at %d lines (%lld matches "
                    "in the file), colouring included; per run of %d, ms\n",
                    qPrintable(Word), qPrintable(Longer), Lines,
                    (long long)text.count(Word, Qt::CaseInsensitive), Runs);
        const auto [es, qs] = PrintSettledTable(sides, "editor (Replace dialog, Replace All)",
                                                "Qt (one edit block, QSyntaxHighlighter)", 36, 1);
        std::printf("ratio editor / Qt: median %.2f\n", es.median / qs.median);
        auto counts = [](const QList<double> &c) {
            QStringList s;
            for (double v : c)
                s << QString::number(v);
            return s.join(QLatin1Char(' '));
        };
        std::printf("replacements per run: editor %s; Qt %s\n", qPrintable(counts(editor["count"])),
                    qPrintable(counts(qt["count"])));
        std::printf("text back as read after each second run: editor %.0f of %d, Qt %.0f of %d\n",
                    editor["restored"].value(0), Runs / 2, qt["restored"].value(0), Runs / 2);
        std::printf("target: within 1.5x of the Qt program: %s\n",
                    es.median <= 1.5 * qs.median ? "met" : "NOT met");
    });
}
