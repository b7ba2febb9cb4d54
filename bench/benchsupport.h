#pragma once
// What the benchmarks share: a generator of realistic data files, the regex
// QSyntaxHighlighter and the minimal QPlainTextEdit that a user might pick
// instead of the editor, the settings of a returning user, and the means to
// time an action until the program has settled (its last repaint done) and
// to run the two sides of a comparison each in a fresh process.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <cstdio>
#include <random>
#include <sys/resource.h>

#include "frame/frmmditqxeditor.h"
#include "frame/frmtqxeditor.h"
#include "frame/startup.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"

namespace benchsupport {

// A data file of `lines` lines (CR LF): the version line, every section with
// lines of its own kind, categories, "*" comments, "//" remarks, continuation
// lines, package headers (some continued), package and bonus lines, and
// lower-case keywords and prefixes that the pass rewrites in their canonical
// case.
inline QString GenerateDataFile(int lines, unsigned seed = 20261212u)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto n = [&](int k) { return QString::number(pick(k)); };
    static const char *const sections[] = {"[AUTHOR]", "[ADS]",   "[DISADS]", "[QUIRKS]",
                                           "[POWERS]", "[SKILLS]", "[SPELLS]", "[MODS]",
                                           "[STATS]",  "[GROUPS]", "[BONUS]",  "[PACKAGES]"};
    // Lines after the first section header, weighted towards the big sections.
    static const int weight[] = {1, 12, 10, 4, 6, 16, 10, 6, 2, 5, 8, 20};
    const int totalWeight = 100;
    QStringList out{QStringLiteral("Version=2"),
                    QStringLiteral("* The version information above MUST be the first line of "
                                   "the data file")};
    auto itemLine = [&](const QString &section) -> QStringList {
        if (section == QLatin1String("[AUTHOR]"))
            return {QStringLiteral("Name=Author %1").arg(n(100))};
        if (section == QLatin1String("[SKILLS]")) {
            QString l = QStringLiteral("Broadsword %1, %2, default(DX-5, SK:Sword-2), page(B%3)")
                            .arg(n(5000), pick(2) ? QStringLiteral("p/a") : QStringLiteral("M/H"),
                                 n(400));
            if (pick(3) == 0)
                return {l + QLatin1Char(','), QStringLiteral("    needs(sk:Shield %1), cat(Combat)").arg(n(50))};
            return {l};
        }
        if (section == QLatin1String("[SPELLS]"))
            return {QStringLiteral("Fireball %1, type(m/h), duration(1 min), castingcost(%2), "
                                   "time(1 sec), needs(SP:Light %3)")
                        .arg(n(5000), n(9), n(200))};
        if (section == QLatin1String("[MODS]"))
            return {QStringLiteral("Mod %1, +%2 per level, page(%3)").arg(n(900), n(20), n(400))};
        if (section == QLatin1String("[STATS]"))
            return {QStringLiteral("ST, basevalue(10), up(10/20), round(down), step(0.5)")};
        if (section == QLatin1String("[GROUPS]"))
            return {QStringLiteral("sk:Weapon %1").arg(n(900))};
        if (section == QLatin1String("[BONUS]"))
            return {pick(2) ? QStringLiteral("+%1 SK:Weapon %2").arg(n(4), n(900))
                            : QStringLiteral("-1/2 gr:Swords %1").arg(n(90))};
        if (section == QLatin1String("[PACKAGES]")) {
            switch (pick(6)) {
            case 0: return {QStringLiteral("{Package %1}").arg(n(500))};
            case 1: return {QStringLiteral("{Package %1 _").arg(n(500)), QStringLiteral("  Second Part}")};
            case 2: return {QStringLiteral("add=sk:Skill %1 .with. Fine .and. Cheap .at. %2").arg(n(300), n(12))};
            case 3: return {QStringLiteral("CREATE=AD:Gift %1, 5, needs(sk:bar) .AT. 3").arg(n(300))};
            case 4: return {QStringLiteral("MESSAGE=You got package %1").arg(n(500))};
            default: return {QStringLiteral("ADD=SK:Skill %1 .WITH. +%2").arg(n(300), n(4))};
            }
        }
        // Advantages, disadvantages, quirks and powers.
        QString l = QStringLiteral("Entry Name %1, %2/%3").arg(n(5000), n(40), n(40));
        static const char *const tags[] = {"needs(ST >= 12)", "gives(+1 to SK:Climbing)",
                                           "page(B123)", "cat(Combat)", "upto(5)", "mods(Armor)",
                                           "notes(Only at night)", "gives(@max(ST, 10) to DX)",
                                           "needs(AD:Toughness | sk:Running)"};
        const int k = 2 + pick(4);
        for (int t = 0; t < k; ++t)
            l += QStringLiteral(", ") + QString::fromLatin1(tags[pick(9)]);
        switch (pick(10)) {
        case 0: return {l + QLatin1Char(','), QStringLiteral("    ") + QString::fromLatin1(tags[pick(9)])};
        case 1: return {l + QStringLiteral(" // a remark on this entry")};
        default: return {l};
        }
    };
    for (int s = 0; s < 12 && out.size() < lines; ++s) {
        const QString section = QString::fromLatin1(sections[s]);
        // Some headers are written in lower case and rewritten by the pass.
        out << QString() << (s % 3 == 1 ? section.toLower() : section);
        const int share = std::max(1, (lines - 2) * weight[s] / totalWeight);
        const int sectionEnd = s == 11 ? lines : std::min(lines, int(out.size()) + share);
        int category = 0;
        while (out.size() < sectionEnd) {
            const int r = pick(100);
            if (r < 5)
                out << QStringLiteral("<Category %1>").arg(++category);
            else if (r < 10)
                out << QStringLiteral("* Notes on the entries below, number %1").arg(pick(1000));
            else if (r < 13)
                out << QString();
            else
                out << itemLine(section);
        }
    }
    while (out.size() > lines)
        out.removeLast();
    return out.join(QStringLiteral("\r\n"));
}

// A highlighter of the kind a user would write for these files: a handful of
// regular expressions, one format each, applied line by line.
class RegexHighlighter : public QSyntaxHighlighter
{
public:
    explicit RegexHighlighter(QTextDocument *doc) : QSyntaxHighlighter(doc)
    {
        auto rule = [&](const char *pattern, QColor color, bool bold = false) {
            QTextCharFormat f;
            f.setForeground(color);
            if (bold)
                f.setFontWeight(QFont::Bold);
            m_rules.append({QRegularExpression(QString::fromLatin1(pattern),
                                               QRegularExpression::CaseInsensitiveOption),
                            f});
        };
        rule("^\\s*\\[[A-Z]+\\]\\s*$", QColor(0, 128, 255));
        rule("^\\s*<.*>\\s*$", QColor(255, 0, 255));
        rule("^\\s*\\{.*$", QColor(255, 128, 0));
        rule("\\b[a-z]+\\(", QColor(128, 0, 0));
        rule("\\b(AD|ADS|DI|DISADS|QU|PO|SK|SP|GR|PA|ST):", QColor(0, 128, 128));
        rule("@[a-z]+\\(", QColor(0, 0, 128));
        rule("\\b(to|upto|then|else|pts)\\b|\\.(with|and|at)\\.|^(add|create|e?message)=",
             QColor(128, 0, 128));
        rule("[-+*/=<>|]", QColor(128, 128, 255));
        rule("^Version=2$", QColor(0, 128, 255), true);
        rule("^\\s*\\*.*$|//.*$", QColor(0, 128, 0));
    }

protected:
    void highlightBlock(const QString &text) override
    {
        for (const Rule &r : std::as_const(m_rules)) {
            for (auto it = r.re.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), r.format);
            }
        }
    }

private:
    struct Rule
    {
        QRegularExpression re;
        QTextCharFormat format;
    };
    QList<Rule> m_rules;
};

// The largest resident size this process has had, in MB.
inline double PeakMemoryMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

inline bool WriteFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(text.toLatin1()) == text.size();
}

inline QString ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The resident size of this process now (VmRSS), in MB.
inline double ResidentMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The minimal editor the benchmarks compare with: a QPlainTextEdit without
// wrapping, in a fixed-pitch font, coloured by RegexHighlighter.
inline QPlainTextEdit *MakeQtEditor(QWidget *parent = nullptr)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The font the editor shows a data file in (its whole-text look): the
    // two sides draw the same glyphs.
    edit->setFont(RichTextBox::MakeFont(QStringLiteral("Courier New"), 200));
    edit->resize(1000, 700);
    new RegexHighlighter(edit->document());
    return edit;
}

// Settings of a returning user in configDir (the settings folder of this
// process and of the processes it starts): the VYN version is set and the
// tip of the day is off, since either would hold the start in a modal dialog.
inline bool UseReturningUserSettings(const QString &configDir)
{
    qputenv("TQXEDIT_CONFIG_DIR", configDir.toLocal8Bit());
    platform::ResetRegistryStore();
    const QString app = QStringLiteral("TQXEdit"), options = QStringLiteral("Options");
    const bool ok =
        platform::SaveSetting(app, options, QStringLiteral("VYN Version"), QStringLiteral("1"))
        && platform::SaveSetting(app, options, QStringLiteral("Show Tips at Startup"),
                                 QStringLiteral("0"));
    platform::ResetRegistryStore();
    return ok;
}

// Answers every message box at once, as a user clicking through it would:
// "No" where the box offers it (the save question), else its first button.
// Returns the prompts seen, so that a benchmark can read a count from one
// and tell a search that found nothing.
inline QStringList &AnswerMessageBoxes()
{
    static QStringList prompts;
    platform::SetMsgBoxAnswerer([](const platform::MsgBoxCall &box) {
        prompts << box.prompt;
        switch (box.buttons & 7) {
        case platform::vbYesNo:
        case platform::vbYesNoCancel: return int(platform::vbNo);
        case platform::vbOKCancel: return int(platform::vbOK);
        case platform::vbAbortRetryIgnore: return int(platform::vbAbort);
        case platform::vbRetryCancel: return int(platform::vbRetry);
        default: return int(platform::vbOK);
        }
    });
    return prompts;
}

// ---- timing until the program has settled ------------------------------------

// One clock for all figures, in nanoseconds since the first call.
inline qint64 Now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

inline double Ms(qint64 ns) { return ns / 1e6; }

// An application that notes when the handling of each event ended. Events to
// widgets and windows are what a user can see (a repaint, a moved caret, a
// scrolled view, the focus); an event to another object (a timer, a socket)
// counts only when its handling took a millisecond or more (work put off
// until the program is idle still keeps it busy), so that a quick background
// check never makes the program look busy.
class TimingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    static TimingApplication *instance() { return static_cast<TimingApplication *>(qApp); }

    bool notify(QObject *receiver, QEvent *e) override
    {
        // The receiver may be gone when its event returns (a deferred delete).
        const bool ignored = receiver == m_ignored;
        const bool visible = receiver->isWidgetType() || receiver->isWindowType();
        const bool paint = e->type() == QEvent::Paint;
        const qint64 start = Now();
        const bool result = QApplication::notify(receiver, e);
        const qint64 end = Now();
        if (!ignored && (visible || end - start >= 1000000)) {
            m_lastActivity = end;
            if (paint) {
                m_lastPaint = end;
                ++m_paints;
            }
        }
        return result;
    }
    qint64 LastActivity() const { return m_lastActivity; }   // its end, on Now()
    qint64 LastPaint() const { return m_lastPaint; }         // its end, on Now()
    qint64 Paints() const { return m_paints; }
    void Ignore(QObject *o) { m_ignored = o; }

private:
    QObject *m_ignored = nullptr;
    qint64 m_lastActivity = 0, m_lastPaint = 0, m_paints = 0;
};

// Handles events (deferred deletes included) until none that counts (see
// TimingApplication) has come for quietMs; returns when the last one ended
// (on Now()), or the time of the call when none came. The quiet time is
// longer than the program's own short timers (a refocus after 100 ms), so
// that what they do counts; it adds to the wall time of a run, never to a
// figure.
inline qint64 Settle(int quietMs = 150)
{
    TimingApplication *app = TimingApplication::instance();
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const qint64 start = Now();
    QTimer wake;
    wake.setSingleShot(true);
    app->Ignore(&wake);
    for (;;) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 before = app->LastActivity();
        dispatcher->processEvents(QEventLoop::AllEvents);
        if (app->LastActivity() != before)
            continue;
        const qint64 last = std::max(start, app->LastActivity());
        const qint64 left = qint64(quietMs) * 1000000 - (Now() - last);
        if (left <= 0)
            break;
        wake.start(int(left / 1000000) + 1);
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
        wake.stop();
    }
    app->Ignore(nullptr);
    return std::max(start, app->LastActivity());
}

// Resizes window so that area's viewport gets size (the same painted area on
// both sides of a comparison).
inline void SetViewportSize(QWidget *window, QAbstractScrollArea *area, QSize size)
{
    for (int i = 0; i < 3 && area->viewport()->size() != size; ++i) {
        window->resize(window->size() + size - area->viewport()->size());
        Settle(20);
    }
}

// Where a benchmark's two sides draw: the same size on both.
inline QSize ViewportSize() { return QSize(980, 660); }

// Before timing starts on either side: no caret blinking (its timer would
// repaint in the middle of a measurement).
inline void QuietCaret() { QApplication::setCursorFlashTime(0); }

// ---- the two programs, started for a measurement -------------------------------

// The editor started as the program starts (in the settings folder that
// UseReturningUserSettings prepared in the process that started this one),
// with file open (coloured, as the start-up opens it) or, when file is empty,
// with the new document it shows then; its message boxes are answered (see
// AnswerMessageBoxes) and it is settled. Null when it did not start.
inline frmMDITQXEditor *StartEditor(const QString &file)
{
    QApplication::setApplicationName(QStringLiteral("TQXEdit"));
    QuietCaret();
    AnswerMessageBoxes();
    const QStringList args = file.isEmpty() ? QStringList() : QStringList{file};
    if (!modVariables::StartUp(modVariables::CommandLineNames(args, QDir::currentPath())))
        return nullptr;
    Settle();
    return ExistingMainForm();
}

// The editor started with file, its document's control given ViewportSize()
// and the caret at the start of line `line` (from 0): the document control.
inline RichTextBox *StartEditorAtLine(const QString &file, long line)
{
    frmMDITQXEditor *main = StartEditor(file);
    frmTQXEditor *doc = main ? main->ActiveDocument() : nullptr;
    if (!doc)
        return nullptr;
    RichTextBox *box = doc->RichTextBox1;
    SetViewportSize(main, box, ViewportSize());
    const long at = box->LineIndex(line);
    box->SetSel(at, at);
    const long rows = box->viewport()->height() / std::max(1, QFontMetrics(box->font()).height());
    box->LineScroll(line - rows / 2 - box->GetFirstVisibleLine());
    box->setFocus();
    Settle();
    return box;
}

// The minimal Qt editor shown with file's text, coloured, its viewport
// ViewportSize() and the caret at the start of line `line` (from 0).
inline QPlainTextEdit *StartQtEditorAtLine(const QString &file, int line)
{
    QuietCaret();
    QPlainTextEdit *edit = MakeQtEditor();
    edit->setPlainText(ReadFile(file));
    edit->show();
    SetViewportSize(edit, edit, ViewportSize());
    edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(line)));
    const int rows = edit->viewport()->height() / std::max(1, QFontMetrics(edit->font()).height());
    edit->verticalScrollBar()->setValue(line - rows / 2);
    edit->activateWindow();
    edit->setFocus();
    Settle();
    return edit;
}

// ---- figures and the processes that make them ----------------------------------

struct Summary
{
    double median = 0, max = 0;
};
inline Summary Summarize(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? Summary{} : Summary{v[v.size() / 2], v.last()};
}

// A figure as a side prints it for the process that started it: "@name v1 v2 ...".
inline void PrintFigures(const char *name, const QList<double> &values)
{
    std::printf("@%s", name);
    for (double v : values)
        std::printf(" %.4f", v);
    std::printf("\n");
    std::fflush(stdout);
}

// Runs this program again with args (offscreen unless QT_QPA_PLATFORM is
// set) and returns the figures it printed; its other output goes to stderr.
inline QMap<QString, QList<double>> RunSide(const QStringList &args, int timeoutMs = 300000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(QCoreApplication::applicationFilePath(), args);
    QMap<QString, QList<double>> figures;
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit
        || p.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed: %s\n%s\n",
                     qPrintable(QCoreApplication::applicationFilePath()),
                     qPrintable(args.join(QLatin1Char(' '))), qPrintable(p.errorString()),
                     p.readAllStandardError().constData());
        p.kill();
        p.waitForFinished();
        return figures;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith('@'))
            continue;
        const QList<QByteArray> parts = line.mid(1).simplified().split(' ');
        QList<double> &values = figures[QString::fromLatin1(parts.value(0))];
        for (qsizetype i = 1; i < parts.size(); ++i)
            values << parts[i].toDouble();
    }
    return figures;
}

// Whether the command line asks for one side ("--editor ARG..." or "--qt
// ARG..."): true for the editor's, false for the Qt program's.
inline std::optional<bool> AskedSide(int argc, char **argv)
{
    if (argc < 3 || (qstrcmp(argv[1], "--editor") != 0 && qstrcmp(argv[1], "--qt") != 0))
        return std::nullopt;
    return qstrcmp(argv[1], "--editor") == 0;
}

// Run as `PROGRAM --editor FILE` or `PROGRAM --qt FILE`, a comparison runs one
// of its sides on FILE: then `code` is that side's exit code and the answer
// true. Otherwise nothing is run here.
template <typename Side>
bool RunAskedSide(int argc, char **argv, Side editorSide, Side qtSide, int &code)
{
    const std::optional<bool> editor = AskedSide(argc, argv);
    if (!editor)
        return false;
    TimingApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[2]);
    code = *editor ? editorSide(file) : qtSide(file);
    return true;
}

// A generated data file of `lines` lines in `dir`, with a returning user's
// settings beside it, and the figures of both sides run on it in turn, each
// in a fresh process of this program. With several rounds the sides take
// turns, and each figure holds the values of every round, one round after
// the other (a machine busier in one round weighs on both sides alike).
struct BothSides
{
    QString text;
    QMap<QString, QList<double>> editor, qt;
};
inline std::optional<BothSides> RunBothSides(const QTemporaryDir &dir, int lines, int rounds = 1)
{
    if (!UseReturningUserSettings(dir.filePath(QStringLiteral("config"))))
        return std::nullopt;
    const QString file = dir.filePath(QStringLiteral("data.tqx"));
    BothSides sides;
    sides.text = GenerateDataFile(lines);
    if (!WriteFile(file, sides.text))
        return std::nullopt;
    const auto append = [](QMap<QString, QList<double>> &to, const QMap<QString, QList<double>> &from) {
        for (auto it = from.begin(); it != from.end(); ++it)
            to[it.key()] += it.value();
    };
    for (int r = 0; r < rounds; ++r) {
        const QMap<QString, QList<double>> editor = RunSide({QStringLiteral("--editor"), file});
        const QMap<QString, QList<double>> qt = RunSide({QStringLiteral("--qt"), file});
        if (editor.isEmpty() || qt.isEmpty())
            return std::nullopt;
        append(sides.editor, editor);
        append(sides.qt, qt);
    }
    return sides;
}

// The main of a side-by-side benchmark: runs the side asked for (see
// RunAskedSide), or else both sides, `rounds` times, on a generated file of
// `lines` lines (see RunBothSides) and hands their figures to report.
template <typename Side, typename Report>
int RunComparison(int argc, char **argv, int lines, Side editorSide, Side qtSide, Report report,
                  int rounds = 1)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (int code = 0; RunAskedSide(argc, argv, editorSide, qtSide, code))
        return code;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::optional<BothSides> sides = RunBothSides(dir, lines, rounds);
    if (!sides)
        return 1;
    report(*sides);
    return 0;
}

// Prints the median and the largest "settled" figure of each side, and
// beside them the median "work" figure (until the call returned), with
// `decimals` decimals in columns `width` wide; returns the two sides'
// settled figures (editor, Qt).
inline std::pair<Summary, Summary> PrintSettledTable(const BothSides &sides, const char *editorName,
                                                     const char *qtName, int width, int decimals)
{
    const Summary es = Summarize(sides.editor.value(QStringLiteral("settled"))),
                  qs = Summarize(sides.qt.value(QStringLiteral("settled")));
    const Summary ew = Summarize(sides.editor.value(QStringLiteral("work"))),
                  qw = Summarize(sides.qt.value(QStringLiteral("work")));
    std::printf("%-*s %10s %10s %16s\n", width, "", "median", "max", "median returned");
    std::printf("%-*s %10.*f %10.*f %16.*f\n", width, editorName, decimals, es.median, decimals,
                es.max, decimals, ew.median);
    std::printf("%-*s %10.*f %10.*f %16.*f\n", width, qtName, decimals, qs.median, decimals, qs.max,
                decimals, qw.median);
    return {es, qs};
}

// The median of a figure (its value at `at`) over the runs of one side.
inline double MedianOf(const QList<QMap<QString, QList<double>>> &runs, const char *name,
                       int at = 0)
{
    QList<double> v;
    for (const auto &r : runs)
        v << r.value(QString::fromLatin1(name)).value(at);
    return Summarize(v).median;
}

} // namespace benchsupport
