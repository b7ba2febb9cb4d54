// Times the program end to end: from process start until a data file named on
// the command line is shown, fully coloured and the program is idle, for
// generated files of 2,000, 20,000 and 200,000 lines, against a minimal
// QPlainTextEdit with a regex QSyntaxHighlighter (bench_qshopen) opening the
// same files in the same run, the two in turn. Prints medians, the ratio of
// each pair, the peak memory of each process and the growth per 10x lines.
// The editor runs as a returning user's: its settings folder is kept from one
// start to the next. It writes settings while it starts, each write synced to
// disk; the comparison is printed twice, with that folder on disk (/var/tmp)
// and in memory (/dev/shm), so the file's own cost shows apart from the
// disk's.
//
//   bench_endtoend              the comparison (offscreen unless QT_QPA_PLATFORM is set)
//   bench_endtoend --open FILE  the editor's own start-up opening FILE, ending once idle
//   bench_endtoend --lines N    the comparison for one generated file of N lines
//   bench_endtoend --idle FILE  the same, then the timers and CPU time of 5 idle seconds
//                               (run it on a display to see the caret blink too)
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QMap>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "benchsupport.h"
#include "frame/startup.h"

namespace {

// The editor's own start-up opening file (the program's name as the editor's).
bool startEditor(const char *file)
{
    QApplication::setApplicationName(QStringLiteral("TQXEdit"));
    return modVariables::StartUp(
        modVariables::CommandLineNames({QString::fromLocal8Bit(file)}, QDir::currentPath()));
}

int openMode(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!startEditor(argv[2]))
        return 1;
    QTimer::singleShot(0, &app, [&app] {
        QCoreApplication::processEvents();
        app.quit();
    });
    return app.exec();
}

// The editor's start-up opening FILE, then a quiet spell: which objects get
// timer events while nothing happens, and the CPU time the process uses.
int idleMode(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!startEditor(argv[2]))
        return 1;
    struct Counter : QObject
    {
        QMap<QString, int> wakes;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Timer) {
                QString who = QString::fromLatin1(o->metaObject()->className());
                if (!o->objectName().isEmpty())
                    who += QLatin1Char(' ') + o->objectName();
                if (o->parent())
                    who += QStringLiteral(" in ") + QString::fromLatin1(o->parent()->metaObject()->className());
                ++wakes[who];
            }
            return false;
        }
    } counter;
    constexpr int settleMs = 1000, quietMs = 5000;
    auto cpuMs = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3
               + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    double cpu0 = 0;
    QTimer::singleShot(settleMs, &app, [&] {
        app.installEventFilter(&counter);
        cpu0 = cpuMs();
    });
    QTimer::singleShot(settleMs + quietMs, &app, [&] {
        const double cpu = cpuMs() - cpu0;
        app.removeEventFilter(&counter);
        std::printf("idle for %d s after the open: %.2f ms CPU per second\n", quietMs / 1000,
                    cpu / (quietMs / 1000.0));
        std::printf("timer events per second, by receiver:\n");
        for (auto it = counter.wakes.cbegin(); it != counter.wakes.cend(); ++it)
            std::printf("  %6.1f  %s\n", it.value() / (quietMs / 1000.0), qPrintable(it.key()));
        app.quit();
    });
    return app.exec();
}

struct Run
{
    double ms = 0;
    double peakMB = 0;
};

// Runs a program to its end; wall time and the peak resident size of the child.
Run runProgram(const QStringList &args, const QString &configDir)
{
    QList<QByteArray> bytes;
    for (const QString &a : args)
        bytes << a.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray config = configDir.toLocal8Bit();
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("TQXEDIT_CONFIG_DIR", config.constData(), 1);
        // What the programs print is not part of the comparison.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", argv[0], status);
    return Run{(t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6,
               usage.ru_maxrss / 1024.0};
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Row
{
    int lines;
    double tqxMs, qshMs, ratio, tqxMB, qshMB;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && qstrcmp(argv[1], "--open") == 0)
        return openMode(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--idle") == 0)
        return idleMode(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString other = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_qshopen");
    QTemporaryDir dir;
    QList<int> sizes{2000, 20000, 200000};
    if (argc >= 3 && qstrcmp(argv[1], "--lines") == 0)
        sizes = {std::max(1, atoi(argv[2]))};
    for (int lines : sizes) {
        const QString file = dir.filePath(QStringLiteral("data%1.tqx").arg(lines));
        benchsupport::WriteFile(file, benchsupport::GenerateDataFile(lines));
    }
    struct Place
    {
        const char *name;
        QString root;
    };
    const Place places[] = {{"settings on disk (/var/tmp)", QStringLiteral("/var/tmp")},
                            {"settings in memory (/dev/shm)", QStringLiteral("/dev/shm")}};
    for (const Place &place : places) {
        QTemporaryDir configs(place.root + QStringLiteral("/tqxbench-XXXXXX"));
        if (!configs.isValid())
            continue;
        const QString config = configs.filePath(QStringLiteral("config"));
        if (!benchsupport::UseReturningUserSettings(config)) {
            std::fprintf(stderr, "cannot write the settings in %s\n", qPrintable(config));
            continue;
        }
        QList<Row> rows;
        for (int lines : sizes) {
            const QString file = dir.filePath(QStringLiteral("data%1.tqx").arg(lines));
            // Small files take a few tens of milliseconds, where a busy machine
            // moves single runs by a tenth: more pairs there.
            const int runs = lines > 20000 ? 3 : lines > 2000 ? 7 : 15;
            QList<double> tqx, qsh, ratio, tqxMB, qshMB;
            for (int k = 0; k <= runs; ++k) {   // the first pair warms caches and settings
                const Run a = runProgram({self, QStringLiteral("--open"), file}, config);
                const Run b = runProgram({other, file}, config);
                if (k == 0)
                    continue;
                tqx << a.ms;
                qsh << b.ms;
                ratio << a.ms / b.ms;
                tqxMB << a.peakMB;
                qshMB << b.peakMB;
            }
            rows << Row{lines, median(tqx), median(qsh), median(ratio), median(tqxMB),
                        median(qshMB)};
        }
        std::printf("Open a data file until shown, coloured and idle; whole process, medians; %s\n",
                    place.name);
        std::printf("%8s %12s %12s %9s %12s %12s\n", "lines", "editor ms", "regex QSH ms",
                    "ratio", "editor MB", "regex QSH MB");
        for (const Row &r : rows)
            std::printf("%8d %12.0f %12.0f %9.2f %12.0f %12.0f\n", r.lines, r.tqxMs, r.qshMs,
                        r.ratio, r.tqxMB, r.qshMB);
        for (qsizetype i = 1; i < rows.size(); ++i)
            std::printf("growth %d -> %d lines: editor %.2fx, regex QSH %.2fx\n",
                        rows[i - 1].lines, rows[i].lines, rows[i].tqxMs / rows[i - 1].tqxMs,
                        rows[i].qshMs / rows[i - 1].qshMs);
        for (const Row &r : rows)
            std::printf("target at %d lines: at or below the regex QSH program: %s (%.2f)\n",
                        r.lines, r.ratio <= 1.0 ? "met" : "NOT met", r.ratio);
        std::fflush(stdout);
    }
    return 0;
}
