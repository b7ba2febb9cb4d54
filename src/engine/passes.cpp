#include "engine/passes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextBlock>
#include <climits>
#include <optional>
#include <utility>

#include "engine/controlsink.h"
#include "engine/enginestate.h"
#include "engine/frmtqxchecker.h"
#include "engine/itemline.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/doevents.h"

namespace modTQXSyntaxHighlighter {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPackages = QStringLiteral("[PACKAGES]");

ItemLineChecker &itemLineChecker()
{
    static ItemLineChecker checker;
    return checker;
}

void checkItemLine(long lineStart, const QString &text, CheckState &state, Sink &sink)
{
    if (const ItemLineChecker &c = itemLineChecker())
        c(lineStart, lineStart + text.size(), text, 1);
    else
        ColorItemLine(LineCheck{lineStart, text, state, sink}, 1);
}

// ---- text helpers -------------------------------------------------------------
// Blanks are spaces only (a tab is not a blank). Letter case is compared in
// ASCII: every word of the line-level grammar is ASCII.

QStringView trimBlanks(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

QString asciiUpper(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = QChar(asciiUpper(s[i].unicode()));
    return out;
}

bool equalsIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i].unicode()) != asciiUpper(b[i].unicode()))
            return false;
    return true;
}

bool containsIgnoringCase(QStringView hay, QStringView needle)
{
    for (qsizetype i = 0; i + needle.size() <= hay.size(); ++i)
        if (equalsIgnoringCase(hay.mid(i, needle.size()), needle))
            return true;
    return false;
}

// Last character of the trimmed text, or 0 when it is empty.
char16_t lastNonBlank(QStringView s)
{
    const QStringView t = trimBlanks(s);
    return t.isEmpty() ? 0 : t.back().unicode();
}

bool continuesItemLine(QStringView joined)
{
    const char16_t c = lastNonBlank(joined);
    return c == u'_' || c == u',' || c == u'|';
}

bool continuesPackageHeader(QStringView joined) { return lastNonBlank(joined) == u'_'; }

// ---- line-level grammar ---------------------------------------------------------

enum class LineKind { Empty, Comment, SectionHeader, SubSectionHeader, VersionLine, PackageHeader, ItemLine };

// The kind of a physical line: the first of these that holds. withHeaders for
// the whole-document pass (the range pass reads "[" and "<" lines as item
// lines); section is the section the line stands in. Runs once per line, so
// the tests are made in place, the cheap ones on the first character first.
LineKind classifyLine(QStringView line, bool withHeaders, const QString &section)
{
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.isEmpty())
        return LineKind::Empty;
    switch (trimmed.front().unicode()) {
    case u'*':
        return LineKind::Comment;
    case u'[':
        if (withHeaders)
            return LineKind::SectionHeader;
        break;
    case u'<':
        if (withHeaders)
            return LineKind::SubSectionHeader;
        break;
    default:
        break;
    }
    if (equalsIgnoringCase(line, VersionLineText))
        return LineKind::VersionLine;
    if (line.startsWith(u'{') && section == kPackages)
        return LineKind::PackageHeader;
    return LineKind::ItemLine;
}

// Reports the rewrite of the text at start in its canonical spelling when it
// differs (in letter case only).
void rewriteCanonical(Sink &sink, long start, const QString &text, const QString &canonical)
{
    if (text != canonical)
        sink.Rewrite(start, canonical);
}

// ---- reading physical lines from the control ------------------------------------

struct PhysicalLine
{
    bool valid = false;
    long start = 0;   // offset of the line's first character (within the range)
    QString text;
};

// Reads lines first..last of the control one at a time, each clipped to
// [clipStart, clipEnd). Lines are mostly read in order: the next line's offset
// follows from the last one, unless events have run since (epoch), when
// anything may have changed.
class LineReader
{
public:
    LineReader(RichTextBox *box, long first, long last, long clipStart, long clipEnd,
               const int *epoch = nullptr)
        : m_box(box), m_first(first), m_last(last), m_clipStart(clipStart), m_clipEnd(clipEnd),
          m_epoch(epoch)
    {
    }
    long first() const { return m_first; }
    long last() const { return m_last; }
    bool has(long line) const { return line >= m_first && line <= m_last; }

    PhysicalLine read(long line) const
    {
        PhysicalLine out;
        if (!m_box || !has(line) || !locate(line))
            return out;
        const QString text = m_box->LineText(line);
        m_length = text.size();
        const long from = std::max(m_clipStart, m_start) - m_start;
        const long to = std::min(m_clipEnd, m_start + m_length) - m_start;
        out.valid = true;
        out.start = m_start + from;
        out.text = text;
        if (from > 0 || to < m_length)
            out.text = to > from ? text.mid(from, to - from) : QString();
        return out;
    }

private:
    bool locate(long line) const
    {
        const int epoch = m_epoch ? *m_epoch : 0;
        const bool fresh = m_line >= 0 && epoch == m_seenEpoch;
        if (fresh && line == m_line)
            return true;
        if (fresh && line == m_line + 1 && line < m_box->GetLineCount()) {
            m_start += m_length + 2;   // the line and its CR LF
        } else {
            m_start = m_box->LineIndex(line);
            if (m_start < 0) {
                m_line = -1;
                return false;
            }
        }
        m_line = line;
        m_seenEpoch = epoch;
        return true;
    }

    QPointer<RichTextBox> m_box;
    long m_first, m_last, m_clipStart, m_clipEnd;
    const int *m_epoch;
    mutable long m_line = -1;
    mutable long m_start = 0;
    mutable long m_length = 0;   // of the line last read
    mutable int m_seenEpoch = 0;
};

// Reads the physical lines of a text whose lines end with CR LF (a lone CR or
// LF stays inside its line); offsets are indexes into the text.
class TextReader
{
public:
    explicit TextReader(const QString &text) : m_text(text)
    {
        m_starts.append(0);
        for (qsizetype at = text.indexOf(kCrLf); at >= 0; at = text.indexOf(kCrLf, at + 2))
            m_starts.append(at + 2);
    }
    long first() const { return 0; }
    long last() const { return long(m_starts.size()) - 1; }
    bool has(long line) const { return line >= first() && line <= last(); }

    PhysicalLine read(long line) const
    {
        PhysicalLine out;
        if (!has(line))
            return out;
        const qsizetype start = m_starts.at(line);
        const qsizetype end = line < last() ? m_starts.at(line + 1) - 2 : m_text.size();
        out.valid = true;
        out.start = long(start);
        out.text = m_text.mid(start, end - start);
        return out;
    }

private:
    const QString &m_text;
    QList<qsizetype> m_starts;
};

// ---- the whole-document pass's own state ------------------------------------------

// How often the pass lets pending events run at most, in milliseconds: 25
// times a second is enough for the checker's button and progress, and rare
// enough that repainting the checker costs the pass little.
int g_yieldInterval = 40;

class DocumentRun
{
public:
    explicit DocumentRun(RichTextBox *box) : box(box) { clock.start(); }

    // Lets pending events run. An unlocked document first shows the colours
    // made so far. A handler that ran may have set another section: the
    // pass's own is put back. (A handler that colours another control holds
    // it as the current control only while it runs.)
    void yield(bool always = false)
    {
        if (!always && clock.elapsed() < g_yieldInterval)
            return;
        if (batch && box && box->Redraw())
            batch->Flush();
        if (checker)
            checker->SyncProgress();
        platform::DoEvents();
        ++epoch;
        clock.restart();
        CurrentSection = section;
    }

    QPointer<RichTextBox> box;
    RichTextBox::BatchGuard *batch = nullptr;
    QPointer<frmTQXChecker> checker;
    QString section;
    QElapsedTimer clock;
    int epoch = 0;   // grows each time events have run
};

// What a pass was asked with. keepUndo: the undo history stays and the
// pass's changes are one undo step; continuing: the caller's undo step open
// when it asked (0: none), which a pass run after that step closed continues.
struct PassRequest
{
    QPointer<RichTextBox> box;
    bool keepUndo = false;
    int continuing = 0;
};

// The pass running now, if any. A pass asked for while one runs (from a
// handler at one of its yields) waits until it has ended, with what it was
// asked; one for the same control is dropped, as that control is being
// coloured already.
HeldFlag g_documentRunning;
HeldValue<QPointer<RichTextBox>> g_documentBox{nullptr};
QList<PassRequest> g_waitingDocuments;

// Queues a pass, or merges it into the one already waiting for its control:
// one pass serves both, and it keeps the undo history when either asked for
// that, since emptying it would take from the other caller the undo of its
// own edit (a Replace All). It continues the latest step that asked.
void queuePass(const PassRequest &request)
{
    for (PassRequest &waiting : g_waitingDocuments) {
        if (waiting.box.data() != request.box.data())
            continue;
        waiting.keepUndo = waiting.keepUndo || request.keepUndo;
        if (request.continuing != 0)
            waiting.continuing = request.continuing;
        return;
    }
    g_waitingDocuments << request;
}

// The running pass: g_documentRunning and g_documentBox are held for it.
struct RunningPass
{
    explicit RunningPass(RichTextBox *control) : box(g_documentBox, control), check(control) {}
    HeldFlag::Hold running{g_documentRunning};
    HeldValue<QPointer<RichTextBox>>::Hold box;
    // The user's edits wait until the check is done (they are refused).
    RichTextBox::CheckRun check;
};

// ---- the line walk shared by both passes -------------------------------------------

void colorSectionHeader(const PhysicalLine &line, CheckState &state, Sink &sink)
{
    const QStringView trimmed = trimBlanks(line.text);
    if (containsIgnoringCase(SectionListText, trimmed)) {
        rewriteCanonical(sink, line.start, line.text, asciiUpper(line.text));
        sink.Run(line.start, line.text.size(), Style::Sections, false);
        state.section = asciiUpper(trimmed);
        sink.SectionEntered(state.section);
    } else {
        sink.Run(line.start, line.text.size(), Style::SyntaxError, false);
    }
    sink.HeaderDone();
}

void colorSubSectionHeader(const PhysicalLine &line, const CheckState &state, Sink &sink)
{
    const QStringView trimmed = trimBlanks(line.text);
    if (trimmed.endsWith(u'>')) {
        sink.Run(line.start, line.text.size(), Style::SubSections, false);
        sink.SubSectionEntered(state.section, trimmed);
    } else {
        sink.Run(line.start, line.text.size(), Style::SyntaxError, false);
    }
    sink.HeaderDone();
}

void colorVersionLine(const PhysicalLine &line, Sink &sink)
{
    rewriteCanonical(sink, line.start, line.text, VersionLineText);
    sink.Run(line.start, line.text.size(), Style::VersionInformation, true);
}

// Joins the physical lines that continue line i while continues() holds and
// the next line can be read; returns the number of lines joined or consumed.
// An empty next line ends an item line: it is consumed but not joined.
template <typename Reader, typename Continues>
long joinContinuation(const Reader &reader, long i, QString &joined, Continues continues,
                      bool stopAtEmpty)
{
    long extra = 0;
    while (continues(joined) && reader.has(i + extra + 1)) {
        const PhysicalLine next = reader.read(i + extra + 1);
        if (!next.valid)
            break;
        ++extra;
        if (stopAtEmpty && next.text.isEmpty())
            break;
        joined += kCrLf;
        joined += next.text;
    }
    return extra;
}

// Checks the lines the reader gives; withHeaders for the whole-document pass
// (the range pass has no section or subsection headers). Made for the sink's
// own type, so that a final sink's per-line notes are plain calls.
template <typename Reader, typename LineSink>
void walkLines(const Reader &reader, bool withHeaders, CheckState &state, LineSink &sink)
{
    for (long i = reader.first(); i <= reader.last(); ++i) {
        const PhysicalLine line = reader.read(i);
        if (!line.valid)
            return;
        switch (classifyLine(line.text, withHeaders, state.section)) {
        case LineKind::Empty:
            break;
        case LineKind::Comment:
            sink.Run(line.start, line.text.size(), Style::Comments, false);
            break;
        case LineKind::SectionHeader:
            colorSectionHeader(line, state, sink);
            break;
        case LineKind::SubSectionHeader:
            colorSubSectionHeader(line, state, sink);
            break;
        case LineKind::VersionLine:
            colorVersionLine(line, sink);
            break;
        case LineKind::PackageHeader: {
            QString joined = line.text;
            i += joinContinuation(reader, i, joined, continuesPackageHeader, false);
            sink.Run(line.start, joined.size(), Style::PackageHeaders, false);
            break;
        }
        case LineKind::ItemLine: {
            const qsizetype comment = RemarkStart(line.text);
            if (comment >= 0) {
                sink.Run(line.start + comment, line.text.size() - comment, Style::Comments, false);
                checkItemLine(line.start, line.text.left(comment), state, sink);
            } else {
                QString joined = line.text;
                i += joinContinuation(reader, i, joined, continuesItemLine, true);
                checkItemLine(line.start, joined, state, sink);
            }
            sink.ItemLineDone(i);
            break;
        }
        }
    }
}

// Paints the whole-document pass into its control and shows its progress:
// the section in the shared state and the checker window, events let run at
// the headers and the checker's steps.
class DocumentSink final : public ControlSink
{
public:
    explicit DocumentSink(DocumentRun &run) : ControlSink(run.box), m_run(run) {}

    void SectionEntered(const QString &section) override
    {
        CurrentSection = section;
        m_run.section = section;
        if (m_run.checker)
            m_run.checker->SetLblCaptions(section, QStringLiteral("(none)"));
    }
    void SubSectionEntered(const QString &section, QStringView caption) override
    {
        if (m_run.checker)
            m_run.checker->SetLblCaptions(section, caption.toString());
    }
    void HeaderDone() override { m_run.yield(); }
    void ItemLineDone(long lastLine) override
    {
        if (m_run.checker)
            m_run.checker->StepIt(lastLine);
    }

private:
    DocumentRun &m_run;
};

bool checkerWanted()
{
    bool ok = false;
    const double v = platform::GetSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                                          QStringLiteral("Show TQX Checker Window"),
                                          QStringLiteral("1")).trimmed().toDouble(&ok);
    return ok && v == 1.0;
}

bool isNewFileTemplate(const RichTextBox *box)
{
    // Compare only what can be the template, without copying a long text.
    return box->GetLineCount() == 2 && box->TextLength() == NewFileTemplate.size()
           && equalsIgnoringCase(box->Text(), NewFileTemplate);
}

// The whole text in the documents' face and size, Normal Text, nothing protected.
void resetWholeText(RichTextBox *box)
{
    const SyntaxStyle &st = GetStyle(Style::NormalText);
    box->ResetAllFormat(DocumentFace, DocumentTwips, ToQColor(st.Color), st.Bold, st.Italic);
}

void setPointer(QWidget *w, bool wait)
{
    if (!w)
        return;
    if (wait)
        w->setCursor(Qt::WaitCursor);
    else
        w->unsetCursor();
}

// The pass's colouring, from the wait cursor to the cursor given back: the
// document is the current control and IsColoring is held. Any of the windows
// may close while events run.
void colorRunDocument(DocumentRun &run, const QPointer<QWidget> &mainWindow,
                      const QPointer<QWidget> &documentWindow, const PassRequest &request)
{
    const bool keepUndo = request.keepUndo;
    QPointer<RichTextBox> &box = run.box;
    const CurrentControl current(box);
    const HeldFlag::Hold coloring(IsColoring);
    // Lines before the first section header are read in no section, so that a
    // document colours the same whatever was coloured before it.
    CurrentSection.clear();
    modVariables::SetSystemCursor(modVariables::IDC_WAIT);
    setPointer(mainWindow, true);
    setPointer(documentWindow, true);
    run.yield(true);

    LoadSyntaxColors();
    long selStart = 0, selEnd = 0, firstVisible = 0, oldMask = 0;
    bool wasReadOnly = false;
    if (box) {
        box->GetSel(selStart, selEnd);
        firstVisible = box->GetFirstVisibleLine();
        BeginRichUpdate(box);
        // "Unlock" clicked before the pass began keeps the document watchable.
        if (run.checker && run.checker->Unlocked())
            EndRichUpdate(box);
        oldMask = SetRichEventMask(box, 0);
        // Nothing the user does may change the text under the pass.
        wasReadOnly = box->isReadOnly();
        box->setReadOnly(true);
        std::optional<RichTextBox::UndoStep> step;
        if (keepUndo)
            step.emplace(box, request.continuing);
        RichTextBox::BatchGuard batch(box);
        run.batch = &batch;
        resetWholeText(box);
        const long lineCount = box->GetLineCount();
        if (run.checker)
            run.checker->SetProgressInfo(lineCount);
        CheckState state;
        DocumentSink sink(run);
        walkLines(LineReader(box, 0, lineCount - 1, 0, LONG_MAX, &run.epoch), true, state, sink);
        run.batch = nullptr;
    }

    if (box) {
        box->SetSel(selStart, selEnd);
        SetRichEventMask(box, oldMask);
        EndRichUpdate(box);
        box->LineScroll(firstVisible - box->GetFirstVisibleLine());
        box->ScrollCaret();
        if (!keepUndo)
            box->EmptyUndoBuffer();
        box->setReadOnly(wasReadOnly);
        Q_ASSERT(VersionLineKept(box));
    }
    modVariables::SetSystemCursor(modVariables::IDC_ARROW);
    setPointer(mainWindow, false);
    setPointer(documentWindow, false);
}

// The whole-document pass on target, with the checker window when it is wanted.
void colorWholeDocument(const PassRequest &request)
{
    RichTextBox *target = request.box;
    DocumentRun run(target);
    QPointer<QWidget> documentWindow = target->parentWidget();
    QPointer<QWidget> mainWindow = MainWindow.data();

    // The checker window is the pass's own: its button works at the pass's
    // pauses, where the rest of the program's input waits.
    std::optional<platform::CommandWindow> own;
    if (checkerWanted() && !isNewFileTemplate(target)) {
        run.checker = new frmTQXChecker(mainWindow);
        run.checker->SetTarget(target);
        run.checker->SetYield([&run] { run.yield(); });
        own.emplace(run.checker);
        run.checker->show();
        run.checker->repaint();
    }
    if (!StartupDone && SplashWindow)
        SplashWindow->hide();
    run.yield(true);

    colorRunDocument(run, mainWindow, documentWindow, request);
    delete run.checker.data();
}

// Runs the pass now, or after the one running when there is one.
void runPass(const PassRequest &request)
{
    if (g_documentRunning) {
        if (request.box.data() != g_documentBox.value().data())
            queuePass(request);
        return;
    }
    {
        const RunningPass pass(request.box);
        colorWholeDocument(request);
    }
    while (!g_waitingDocuments.isEmpty()) {
        const PassRequest next = g_waitingDocuments.takeFirst();
        if (next.box)
            runPass(next);
    }
}

} // namespace

void ColorDocumentText(const QString &text, CheckState &state, Sink &sink)
{
    walkLines(TextReader(text), true, state, sink);
}

bool VersionLineKept(const RichTextBox *box)
{
    if (!box || box->GetLine(0) != VersionLineText)
        return true;
    for (long p = 0; p < VersionTextLength; ++p)
        if (!box->IsProtectedAt(p))
            return false;
    return true;
}

qsizetype RemarkStart(QStringView line)
{
    for (qsizetype at = line.indexOf(u'/'); at >= 0 && at + 1 < line.size();
         at = line.indexOf(u'/', at + 1)) {
        if (line[at + 1] == u'/')
            return at;
    }
    return -1;
}

int SetPassYieldInterval(int milliseconds) { return std::exchange(g_yieldInterval, milliseconds); }

void SetItemLineChecker(ItemLineChecker checker) { itemLineChecker() = std::move(checker); }

void ColorDocument(RichTextBox *target, bool keepUndo)
{
    if (!target)
        return;
    runPass(PassRequest{target, keepUndo, keepUndo ? target->OpenUndoStep() : 0});
}

void ColorTextRange(long start, long end)
{
    static HeldFlag running;
    RichTextBox *box = hRichEdit;
    if (!box || running || start >= end)
        return;
    // The document being coloured by the whole-document pass is that pass's alone.
    if (g_documentRunning && box == g_documentBox.value())
        return;
    start = std::max(0L, start);
    end = std::min(end, box->TextLength());
    if (start >= end)
        return;
    {
        const HeldFlag::Hold hold(running);
        RichTextBox::BatchGuard batch(box);
        CheckState state;
        state.section = CurrentSection;
        ControlSink sink(box);
        walkLines(LineReader(box, box->LineFromChar(start), box->LineFromChar(end), start, end),
                  false, state, sink);
    }
}

long SplitLines(const QString &text, QStringList &lines, const QString &delimiter)
{
    lines.clear();
    if (delimiter.isEmpty()) {
        lines << text;
        return 1;
    }
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0)
            break;
        lines << text.mid(from, at - from);
        from = at + delimiter.size();
    }
    lines << text.mid(from);
    return lines.size();
}

long ReplaceCount(const QString &text, const QString &find, const QString &replacement,
                  QString &result)
{
    if (text.isEmpty() || find.isEmpty())
        return 0;
    QString out;
    out.reserve(text.size());
    long count = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        ++count;
        from = at + find.size();
    }
    out += QStringView(text).mid(from);
    result = out;
    return count;
}

long ReplaceCount(const QString &text, const QString &find, const QString &replacement)
{
    QString ignored;
    return ReplaceCount(text, find, replacement, ignored);
}

} // namespace modTQXSyntaxHighlighter
