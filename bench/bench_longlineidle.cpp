// Measures what a very long line costs while the program is idle: a data file
// whose first line is 1 MB long, with short lines below it, is opened, the
// caret stands in or beside that line and blinks (a flash time of one
// second), and the CPU time the process uses over 5 seconds of doing nothing
// else is read, with the caret's blinks counted (about 2 per second; none
// would mean that the figure measures no caret). The caret stands at three
// places: at the long line's start, at its column 4, and at the start of the
// short line below it.
// - the editor: started with the file, its document control focused;
// - a minimal QPlainTextEdit with a regex QSyntaxHighlighter showing the same
//   text, focused.
// Each side runs in a fresh process, three times per place; the medians are
// printed.
//
//   bench_longlineidle                  the comparison (offscreen unless QT_QPA_PLATFORM is set;
//                                       QT_QPA_PLATFORM=xcb measures on the X display in DISPLAY)
//   bench_longlineidle --editor|--qt FILE LINE COLUMN  one measurement (prints "@name value")
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"

using namespace benchsupport;

namespace {

constexpr int LineBytes = 1000000;
constexpr int QuietMs = 5000;

// Where the caret stands: line and column (from 0), and a name for the table.
struct Place
{
    int line;
    int column;
    const char *name;
};
constexpr Place Places[] = {{0, 0, "in the line, column 0"},
                            {0, 4, "in the line, column 4"},
                            {1, 0, "on the line below"}};

// One line of item text, LineBytes long.
QString longLine()
{
    const QString piece = QStringLiteral("Entry Name 1, 5/10, needs(ST >= 12), gives(+1 to SK:Climbing), page(B123), ");
    QString line;
    line.reserve(LineBytes + piece.size());
    while (line.size() < LineBytes)
        line += piece;
    line.truncate(LineBytes);
    return line;
}

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3
           + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Counts the timer events of the caret's blink (the text control inside the
// edit gets them).
struct BlinkCounter : QObject
{
    int blinks = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Timer)
            ++blinks;
        return false;
    }
};

int side(bool editor, const QString &file, int line, int column)
{
    QPlainTextEdit *edit = nullptr;
    std::unique_ptr<QPlainTextEdit> qt;
    if (editor) {
        frmMDITQXEditor *main = StartEditor(file);
        frmTQXEditor *doc = main ? main->ActiveDocument() : nullptr;
        if (!doc)
            return 1;
        edit = doc->RichTextBox1;
        SetViewportSize(main, edit, ViewportSize());
    } else {
        QuietCaret();
        qt.reset(MakeQtEditor());
        qt->setPlainText(ReadFile(file));
        qt->show();
        edit = qt.get();
    }
    // The caret blinks again (the start kept it still), at its place.
    QApplication::setCursorFlashTime(1000);
    QWidget *window = edit->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    edit->clearFocus();
    edit->setFocus();
    QTextCursor at(edit->document()->findBlockByNumber(line));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    edit->setTextCursor(at);
    Settle();
    QObject *control = nullptr;
    for (QObject *child : edit->children())
        if (child->inherits("QWidgetTextControl"))
            control = child;
    BlinkCounter counter;
    if (control)
        control->installEventFilter(&counter);
    const double before = cpuMs();
    QTimer::singleShot(QuietMs, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    const double seconds = QuietMs / 1000.0;
    PrintFigures("cpu", {(cpuMs() - before) / seconds});
    PrintFigures("blinks", {counter.blinks / seconds});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::optional<bool> editor = AskedSide(argc, argv); editor && argc >= 5) {
        TimingApplication app(argc, argv);
        return side(*editor, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                    QByteArray(argv[4]).toInt());
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!UseReturningUserSettings(dir.filePath(QStringLiteral("config"))))
        return 1;
    const QString file = dir.filePath(QStringLiteral("longline.tqx"));
    if (!WriteFile(file, longLine() + QStringLiteral("\r\n* below the long line\r\n[SKILLS]\r\n")))
        return 1;
    std::printf("Idle with the caret blinking in or beside a line of %d characters; %d s, "
                "each figure from a fresh process, median of 3 (%s)\n",
                LineBytes, QuietMs / 1000, qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
    std::printf("%-22s %-22s %14s %14s\n", "", "caret", "CPU ms per s", "blinks per s");
    for (const Place &place : Places) {
        const QStringList args{file, QString::number(place.line), QString::number(place.column)};
        // The Qt program is measured in the line only: it shapes the whole
        // line at every blink, a minute of a run's time at each place.
        const bool withQt = &place == &Places[0];
        QList<QMap<QString, QList<double>>> editor, qt;
        for (int run = 0; run < 3; ++run) {
            editor << RunSide(QStringList{QStringLiteral("--editor")} + args);
            if (withQt)
                qt << RunSide(QStringList{QStringLiteral("--qt")} + args);
        }
        std::printf("%-22s %-22s %14.1f %14.1f\n", "editor (main window)", place.name,
                    MedianOf(editor, "cpu"), MedianOf(editor, "blinks"));
        if (withQt)
            std::printf("%-22s %-22s %14.1f %14.1f\n", "Qt (QPlainTextEdit)", place.name,
                        MedianOf(qt, "cpu"), MedianOf(qt, "blinks"));
    }
    return 0;
}
