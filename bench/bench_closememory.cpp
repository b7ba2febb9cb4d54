// Measures the resident memory (VmRSS) that closing a document of 200,000
// generated lines leaves behind, against the program with nothing opened:
// - the editor: started with no file (its main window and the new document it
//   shows then); for the closed figure the data file is then opened with the
//   program's open routine (OpenDataFile, coloured as File > Open colours it)
//   and closed with File > Close, and the program settles (see
//   benchsupport::Settle; it deletes what closing left for the event loop)
//   before the reading;
// - a minimal QPlainTextEdit with a regex QSyntaxHighlighter: one empty
//   window; for the closed figure a second window shows the file coloured and
//   is closed and deleted.
// Every figure of the first table comes from a fresh process of this program
// (the median of three), so that what one measurement leaves cannot count in
// another; the second table opens and closes the file three times in one
// process and reads after each close, which shows whether closing gives the
// memory back every time or only once.
//
//   bench_closememory                        the comparison (offscreen unless QT_QPA_PLATFORM is set)
//   bench_closememory --editor|--qt N [FILE] one measurement: the empty program
//                                            read, then FILE opened, closed and
//                                            read, N times (prints "@name values")
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "frame/documents.h"

using namespace benchsupport;

namespace {

constexpr int Lines = 200000;

// The two programs seen the same way: started empty, then a file opened and
// closed again.
struct Program
{
    virtual ~Program() = default;
    virtual void open(const QString &file) = 0;
    virtual void close() = 0;
    virtual int windows() const = 0;
};

struct Editor : Program
{
    frmMDITQXEditor *main = StartEditor(QString());
    void open(const QString &file) override { OpenDataFile(file, true); }
    void close() override { main->mnuFClose_Click(); }
    int windows() const override { return int(main->Documents().size()); }
};

struct QtProgram : Program
{
    QPlainTextEdit *empty = MakeQtEditor();
    QPointer<QPlainTextEdit> doc;
    QtProgram()
    {
        QuietCaret();
        empty->show();
    }
    ~QtProgram() override { delete empty; }
    void open(const QString &file) override
    {
        doc = MakeQtEditor();
        doc->setAttribute(Qt::WA_DeleteOnClose);
        doc->setPlainText(ReadFile(file));
        doc->show();
    }
    void close() override { doc->close(); }
    int windows() const override { return 1 + (doc ? 1 : 0); }
};

int side(bool editor, int cycles, const QString &file)
{
    std::unique_ptr<Program> program;
    if (editor) {
        auto e = std::make_unique<Editor>();
        if (!e->main)
            return 1;
        program = std::move(e);
    } else {
        program = std::make_unique<QtProgram>();
    }
    Settle();
    PrintFigures("empty", {ResidentMB()});
    QList<double> opened, closed, windows;
    for (int i = 0; i < cycles; ++i) {
        program->open(file);
        Settle();
        opened << ResidentMB();
        program->close();
        Settle();
        closed << ResidentMB();
        windows << program->windows();
    }
    PrintFigures("opened", opened);
    PrintFigures("closed", closed);
    PrintFigures("windows", windows);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::optional<bool> editor = AskedSide(argc, argv)) {
        TimingApplication app(argc, argv);
        return side(*editor, atoi(argv[2]),
                    argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!UseReturningUserSettings(dir.filePath(QStringLiteral("config"))))
        return 1;
    const QString file = dir.filePath(QStringLiteral("data.tqx"));
    if (!WriteFile(file, GenerateDataFile(Lines)))
        return 1;
    struct Side
    {
        const char *name, *flag;
        QList<QMap<QString, QList<double>>> empty, closed;
        QMap<QString, QList<double>> cycles;
    };
    Side sides[] = {{"editor (main window)", "--editor", {}, {}, {}},
                    {"Qt (QPlainTextEdit)", "--qt", {}, {}, {}}};
    for (int run = 0; run < 3; ++run) {
        for (Side &s : sides) {
            s.empty << RunSide({QString::fromLatin1(s.flag), QStringLiteral("0")});
            s.closed << RunSide({QString::fromLatin1(s.flag), QStringLiteral("1"), file});
        }
    }
    for (Side &s : sides)
        s.cycles = RunSide({QString::fromLatin1(s.flag), QStringLiteral("3"), file});

    std::printf("Resident memory (VmRSS), MB, after closing a %d-line document; each figure "
                "from a fresh process, median of 3\n",
                Lines);
    std::printf("%-22s %10s %14s %14s %12s\n", "", "empty", "file open", "after close",
                "difference");
    for (const Side &s : sides) {
        const double empty = MedianOf(s.empty, "empty"), closed = MedianOf(s.closed, "closed");
        std::printf("%-22s %10.1f %14.1f %14.1f %12.1f\n", s.name, empty,
                    MedianOf(s.closed, "opened"), closed, closed - empty);
    }
    std::printf("\nThe same file opened and closed three times in one process, MB\n");
    std::printf("%-22s %10s %14s %14s %14s\n", "", "empty", "after close 1", "after close 2",
                "after close 3");
    for (const Side &s : sides) {
        const QList<double> closed = s.cycles.value(QStringLiteral("closed"));
        std::printf("%-22s %10.1f %14.1f %14.1f %14.1f\n", s.name,
                    s.cycles.value(QStringLiteral("empty")).value(0), closed.value(0),
                    closed.value(1), closed.value(2));
    }
    std::printf("windows left open after each close: editor %.0f, Qt %.0f (1: only the "
                "empty one)\n",
                MedianOf(sides[0].closed, "windows"), MedianOf(sides[1].closed, "windows"));
    const double diff = MedianOf(sides[0].closed, "closed") - MedianOf(sides[0].empty, "empty");
    std::printf("target: the editor within 15 MB of its empty self after closing: %s (%.1f MB)\n",
                diff <= 15 ? "met" : "NOT met", diff);
    return 0;
}
