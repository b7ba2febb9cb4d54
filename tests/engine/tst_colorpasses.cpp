// The whole-document and range colouring passes: line kinds, canonical
// rewrites, continuation, what each item line hands on, and what a pass puts
// back. Documents are rendered as tagged text from the control's own formats:
// <S>..</> Sections, <U> SubSections, <C> Comments, <V> Version Information,
// <P> Package Headers, <E> Syntax Error; "!" marks protected text; Normal
// Text is untagged. Item lines go to a recorder, so these results do not
// depend on the item-line grammar.
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "engine/enginestate.h"
#include "engine/frmtqxchecker.h"
#include "engine/passes.h"
#include "engine/sink.h"
#include "engine/styles.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "testsupport.h"

using namespace modTQXSyntaxHighlighter;

namespace {

// Holds one entry for each item line the pass hands on. initTestCase installs recordItemLine in
// place of the item-line grammar. The list is cleared in init and before each run that checks it.
QStringList g_itemLines;

// An entry reads "start-end:text". CR LF appears as "¶", so a continued item line fits in one
// entry, as in "10-31:Foo, 2,¶    needs(X)". " @n" is added only when startIndex is not 1.
void recordItemLine(long start, long end, const QString &text, long startIndex)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("¶"));
    QString entry = QStringLiteral("%1-%2:%3").arg(start).arg(end).arg(t);
    if (startIndex != 1)
        entry += QStringLiteral(" @%1").arg(startIndex);
    g_itemLines << entry;
}

// Maps a format back to a style by comparing colour, boldness and italics with each style as
// GetStyle loads it. The first match in table order wins, Normal Text maps to an empty tag, and a
// look that matches no style gives "?".
QString styleTag(const QTextCharFormat &f)
{
    static const std::pair<Style, const char *> tags[] = {
        {Style::VersionInformation, "V"}, {Style::Comments, "C"}, {Style::Sections, "S"},
        {Style::SubSections, "U"}, {Style::PackageHeaders, "P"}, {Style::SyntaxError, "E"},
        {Style::NormalText, ""},
    };
    const QColor color = f.foreground().color();
    const bool bold = f.fontWeight() >= QFont::Bold;
    for (const auto &[style, tag] : tags) {
        const SyntaxStyle &st = GetStyle(style);
        if (ToQColor(st.Color) == color && st.Bold == bold && st.Italic == f.fontItalic())
            return QString::fromLatin1(tag);
    }
    return QStringLiteral("?");
}

// The control's text with its styles as tags, lines joined by "\n".
QString render(RichTextBox *box)
{
    QStringList lines;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        // open holds the tag of the span being written. A new tag is opened only when a
        // character's tag differs from it, so a run of equal looks makes one span.
        QString line, open;
        // Looks are read through the control: they are its display layer.
        const long lineStart = long(b.position()) + b.blockNumber();
        const QString text = b.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            QString tag = styleTag(box->CharFormatAt(lineStart + long(i)));
            // A protected character gets "!" added to its tag, so "<V!>" is a different span from
            // "<V>".
            if (box->IsProtectedAt(lineStart + long(i)))
                tag += QLatin1Char('!');
            if (tag != open) {
                if (!open.isEmpty())
                    line += QStringLiteral("</>");
                if (!tag.isEmpty())
                    line += QLatin1Char('<') + tag + QLatin1Char('>');
                open = tag;
            }
            line += text.at(i);
        }
        if (!open.isEmpty())
            line += QStringLiteral("</>");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// render() for the runs and rewrites a pass reported over text.
QString renderRuns(const QString &text, const RecordingSink &sink)
{
    static const std::pair<Style, const char *> tags[] = {
        {Style::VersionInformation, "V"}, {Style::Comments, "C"}, {Style::Sections, "S"},
        {Style::SubSections, "U"}, {Style::PackageHeaders, "P"}, {Style::SyntaxError, "E"},
        {Style::NormalText, ""},
    };
    // Runs are indexed into the rewritten text, so the rewrites are applied first. "[skills]" then
    // shows as "[SKILLS]", just as the control shows it after a pass.
    const QString shown = sink.Rewritten(text);
    // Every character starts as unprotected Normal Text, and runs are applied in order, so a later
    // run overwrites an earlier one where they overlap.
    QList<std::pair<Style, bool>> looks(shown.size(), {Style::NormalText, false});
    for (const StyleSpan &r : sink.runs)
        for (long k = r.offset; k < r.offset + r.length; ++k)
            looks[k] = {r.style, r.isProtected};
    QStringList lines;
    qsizetype from = 0;
    // Splits shown at each CR LF. The part after the last break counts as a line even when it is
    // empty, which matches render()'s one line per block. Adding 2 to from skips both characters
    // of the break.
    while (true) {
        qsizetype to = shown.indexOf(QStringLiteral("\r\n"), from);
        const bool last = to < 0;
        if (last)
            to = shown.size();
        QString line, open;
        for (qsizetype i = from; i < to; ++i) {
            QString tag = QStringLiteral("?");
            for (const auto &[style, name] : tags)
                if (style == looks.at(i).first)
                    tag = QString::fromLatin1(name);
            if (looks.at(i).second)
                tag += QLatin1Char('!');
            if (tag != open) {
                if (!open.isEmpty())
                    line += QStringLiteral("</>");
                if (!tag.isEmpty())
                    line += QLatin1Char('<') + tag + QLatin1Char('>');
                open = tag;
            }
            line += shown.at(i);
        }
        if (!open.isEmpty())
            line += QStringLiteral("</>");
        lines << line;
        if (last)
            break;
        from = to + 2;
    }
    return lines.join(QLatin1Char('\n'));
}

// Writes the option that controls whether the checker window is shown. The tests use "1", "0" and
// "yes".
void setCheckerOption(const QString &value)
{
    platform::SaveSetting(QStringLiteral("TQXEdit"), QStringLiteral("Options"),
                          QStringLiteral("Show TQX Checker Window"), value);
}

// Runs f at the first yield of the pass at which cond() holds (checked at
// every yield until then).
void atYield(std::function<bool()> cond, std::function<void()> f)
{
    // A repeating zero-interval timer fires each time the event loop runs, which during a pass
    // happens at its yields. cond is tested at each firing until it holds. The timer is its own
    // connection context, so the handler goes away when deleteLater removes it.
    auto *t = new QTimer;
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, t, [t, cond, f] {
        if (!cond())
            return;
        // The timer stops before f runs, because f may start a pass of its own that yields.
        // Without the stop, this timer could fire again inside f and run f a second time.
        t->stop();
        t->deleteLater();
        f();
    });
    t->start();
}

} // namespace

class tst_ColorPasses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void colorDocument_data();
    void colorDocument();
    void colorTextRange_data();
    void colorTextRange();
    void splitLines_data();
    void splitLines();
    void replaceCount_data();
    void replaceCount();

    void restoresSelectionScrollAndUndo();
    void noRelayoutPerLine();
    void inputAndSecondPassWaitDuringPass();
    void handlersDuringYieldsDoNotRedirectPass();
    void documentClosedDuringPass();
    void checkerFollowsPass();
    void checkerShownOnlyWhenWanted_data();
    void checkerShownOnlyWhenWanted();
    void unlockShowsColoursAtYields();
    void splashHiddenBeforeStartup_data();
    void splashHiddenBeforeStartup();

private:
    // Created and shown in init and deleted in cleanup. documentClosedDuringPass deletes it itself
    // and sets it to null, which the delete in cleanup then allows.
    RichTextBox *m_box = nullptr;
};

void tst_ColorPasses::initTestCase()
{
    testsupport::UseTemporarySettings();
    // Item lines go to the recorder for the whole run, so these results do not depend on the
    // item-line grammar.
    SetItemLineChecker(recordItemLine);
    // An interval of 0 lets even the two-line documents here reach a yield, where the atYield
    // hooks run. checkerShownOnlyWhenWanted checks that one ran.
    SetPassYieldInterval(0);
}

void tst_ColorPasses::init()
{
    testsupport::ClearSettings();
    // With the option at "0", the checker window stays hidden unless a test sets the option to
    // "1".
    setCheckerOption(QStringLiteral("0"));
    g_itemLines.clear();
    m_box = new RichTextBox;
    m_box->resize(400, 300);
    m_box->show();
    // Loading the colours after clearing the settings gives styleTag the same styles the pass
    // colours with.
    LoadSyntaxColors();
}

void tst_ColorPasses::cleanup()
{
    delete m_box;
    m_box = nullptr;
    // Reset here because splashHiddenBeforeStartup sets it.
    StartupDone = false;
}

void tst_ColorPasses::colorDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rendered");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("section");

    // The version line is rewritten to "Version=2" in its canonical case and protected. The
    // template's second line is a comment, so no item line is handed on.
    QTest::newRow("new-file template in other case")
        << "VERSION=2\r\n* the version information above must be the first line of the data file"
        << "<V!>Version=2</>\n<C>* the version information above must be the first line of the data file</>"
        << QStringList{} << "";
    // The header is upper-cased and keeps its blanks. "  [skills] " plus its CR LF takes 13
    // characters, so "Foo" is handed on as 13 to 16.
    QTest::newRow("section in lower case with blanks")
        << "  [skills] \r\nFoo" << "<S>  [SKILLS] </>\nFoo" << QStringList{"13-16:Foo"}
        << "[SKILLS]";
    QTest::newRow("two neighbouring sections")
        << "[ads] [disads]" << "<S>[ADS] [DISADS]</>" << QStringList{} << "[ADS] [DISADS]";
    QTest::newRow("bracket without its close")
        << "[Skills" << "<S>[SKILLS</>" << QStringList{} << "[SKILLS";
    // Unknown headers are shown as Syntax Error and are not upper-cased, and the section stays
    // "[SKILLS]".
    QTest::newRow("unknown sections keep the last one")
        << "[SKILLS]\r\n[skill]\r\n[Notes]\r\nFoo"
        << "<S>[SKILLS]</>\n<E>[skill]</>\n<E>[Notes]</>\nFoo" << QStringList{"28-31:Foo"}
        << "[SKILLS]";
    QTest::newRow("subsections")
        << "<Combat>\r\n  <Combat>  \r\n<Combat"
        << "<U><Combat></>\n<U>  <Combat>  </>\n<E><Combat</>" << QStringList{} << "";
    // Only a line starting in column 1 counts as the version line: with a blank before it, the
    // line is an item line and is not rewritten.
    QTest::newRow("version line with a leading blank is an item line")
        << " Version=2" << " Version=2" << QStringList{"0-10: Version=2"} << "";
    QTest::newRow("version line in capitals")
        << "VERSION=2\r\n[ADS]" << "<V!>Version=2</>\n<S>[ADS]</>" << QStringList{} << "[ADS]";
    // "{Pack}" is a header only in column 1. " {Pack}" goes to the grammar as an item line, from
    // 20 to 27.
    QTest::newRow("package headers only at column 1 of [PACKAGES]")
        << "[packages]\r\n{Pack}\r\n {Pack}" << "<S>[PACKAGES]</>\n<P>{Pack}</>\n {Pack}"
        << QStringList{"20-27: {Pack}"} << "[PACKAGES]";
    QTest::newRow("package header in another section")
        << "[SKILLS]\r\n{Pack}" << "<S>[SKILLS]</>\n{Pack}" << QStringList{"10-16:{Pack}"}
        << "[SKILLS]";
    QTest::newRow("lines before the first header are in no section")
        << "{Pack}\r\n[PACKAGES]" << "{Pack}\n<S>[PACKAGES]</>" << QStringList{"0-6:{Pack}"}
        << "[PACKAGES]";
    // A trailing "_" carries the header onto the next line, so both lines are styled as package
    // headers. "ADD=X" starts at 29.
    QTest::newRow("package header continued on the next line")
        << "[PACKAGES]\r\n{Pack _\r\n More}\r\nADD=X"
        << "<S>[PACKAGES]</>\n<P>{Pack _</>\n<P> More}</>\nADD=X" << QStringList{"29-34:ADD=X"}
        << "[PACKAGES]";
    QTest::newRow("package header continued past the last line")
        << "[PACKAGES]\r\n{Pack _" << "<S>[PACKAGES]</>\n<P>{Pack _</>" << QStringList{}
        << "[PACKAGES]";
    // A line ending in a comma joins the indented line after it into one item line from 10 to 31,
    // with the CR LF kept inside it.
    QTest::newRow("comma joins an indented tags line")
        << "[SKILLS]\r\nFoo, 2,\r\n    needs(X)\r\nBar"
        << "<S>[SKILLS]</>\nFoo, 2,\n    needs(X)\nBar"
        << QStringList{"10-31:Foo, 2,¶    needs(X)", "33-36:Bar"} << "[SKILLS]";
    QTest::newRow("comma before an empty line")
        << "Foo,\r\n\r\nBar" << "Foo,\n\nBar" << QStringList{"0-4:Foo,", "8-11:Bar"} << "";
    // "_", "|" and "," each carry the item on, and the last line ends it even though it ends in a
    // comma.
    QTest::newRow("continuation over several lines ends at the last line")
        << "Foo _\r\nBar |\r\nBaz," << "Foo _\nBar |\nBaz,"
        << QStringList{"0-18:Foo _¶Bar |¶Baz,"} << "";
    // The item line stops before the end-of-line comment, and a "_" followed by a comment does not
    // carry on, so "Bar" is an item line of its own.
    QTest::newRow("underscore before an end-of-line comment")
        << "Foo _ // note\r\nBar" << "Foo _ <C>// note</>\nBar"
        << QStringList{"0-6:Foo _ ", "15-18:Bar"} << "";
    QTest::newRow("single slashes before the comment")
        << "Foo, 1/2, a/ /b // note /" << "Foo, 1/2, a/ /b <C>// note /</>"
        << QStringList{"0-16:Foo, 1/2, a/ /b "} << "";
    QTest::newRow("a slash at the end is no comment")
        << "Foo, 1/2/" << "Foo, 1/2/" << QStringList{"0-9:Foo, 1/2/"} << "";
    // A comment starting at column 1 still hands on an empty item line, 0-0, while "*" comment
    // lines hand on none.
    QTest::newRow("comment from column 1")
        << "// note" << "<C>// note</>" << QStringList{"0-0:"} << "";
    QTest::newRow("comment lines")
        << "* top\r\n   * indented" << "<C>* top</>\n<C>   * indented</>" << QStringList{} << "";
    QTest::newRow("a tab is not a blank")
        << "\t[SKILLS]" << "\t[SKILLS]" << QStringList{"0-9:\t[SKILLS]"} << "";
    QTest::newRow("one-line document") << "Foo" << "Foo" << QStringList{"0-3:Foo"} << "";
    QTest::newRow("empty document") << "" << "" << QStringList{} << "";
}

void tst_ColorPasses::colorDocument()
{
    QFETCH(QString, text);
    QFETCH(QString, rendered);
    QFETCH(QStringList, items);
    QFETCH(QString, section);

    // Once over text in the document, once over text the control holds until
    // the pass ends (a file being opened).
    for (const bool held : {false, true}) {
        // A stale section is left set before each pass. The expected section after it shows that
        // the pass starts from no section and ends on the document's last valid header.
        CurrentSection = QStringLiteral("[PACKAGES]");   // as a wizard preview may leave it
        g_itemLines.clear();
        if (held)
            m_box->HoldText(text);
        else
            m_box->setText(text);
        ColorDocument(m_box);

        QVERIFY(!m_box->TextHeld());
        QCOMPARE(render(m_box), rendered);
        QCOMPARE(g_itemLines, items);
        QCOMPARE(CurrentSection, section);
        QVERIFY(!IsColoring);
        // No control was current before the pass, so none is current after it.
        QVERIFY(hRichEdit.isNull());   // the pass gives back the current control it found
    }

    // The grammar alone, on the text with no control, reports the same.
    g_itemLines.clear();
    CheckState state;
    RecordingSink sink;
    // ColorDocumentText runs the same line grammar on plain text into a recording sink, with no
    // control at all.
    ColorDocumentText(text, state, sink);
    QCOMPARE(renderRuns(text, sink), rendered);
    QCOMPARE(g_itemLines, items);
    QCOMPARE(state.section, section);
}

void tst_ColorPasses::colorTextRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("rendered");
    QTest::addColumn<QStringList>("items");

    // Within a range, "[BONUS] Foo" and "<Cat>" are not taken as headers: both go to the grammar
    // as item lines.
    QTest::newRow("headers are item lines in a range")
        << "[BONUS] Foo\r\n<Cat>" << "[BONUS]" << 0 << 18 << "[BONUS] Foo\n<Cat>"
        << QStringList{"0-11:[BONUS] Foo", "13-18:<Cat>"};
    // Package headers are found here only because the section given beforehand is "[PACKAGES]".
    // "X" starts at 17.
    QTest::newRow("package header in [PACKAGES]")
        << "{Pack _\r\n More}\r\nX" << "[PACKAGES]" << 0 << 18 << "<P>{Pack _</>\n<P> More}</>\nX"
        << QStringList{"17-18:X"};
    QTest::newRow("version line and comment")
        << "VERSION=2\r\n* note" << "" << 0 << 17 << "<V!>Version=2</>\n<C>* note</>"
        << QStringList{};
    // The range from 0 to 9 covers "Foo,\r\nBar", so "Baz" is not joined even though "Foo,"
    // continues onto "Bar".
    QTest::newRow("continuation stops at the range end")
        << "Foo,\r\nBar\r\nBaz" << "" << 0 << 9 << "Foo,\nBar\nBaz" << QStringList{"0-9:Foo,¶Bar"};
    QTest::newRow("continuation line outside the range")
        << "Foo,\r\nBar" << "" << 0 << 4 << "Foo,\nBar" << QStringList{"0-4:Foo,"};
    QTest::newRow("range inside a line") << "Foo" << "" << 1 << 3 << "Foo" << QStringList{"1-3:oo"};
    // The range from 5 to 10 covers "* c" and its line break but not "Bar", so only the comment is
    // coloured and no item line is handed on.
    QTest::newRow("range from a later line")
        << "Foo\r\n* c\r\nBar" << "" << 5 << 10 << "Foo\n<C>* c</>\nBar" << QStringList{};
    QTest::newRow("empty range") << "* x" << "" << 1 << 1 << "* x" << QStringList{};
}

void tst_ColorPasses::colorTextRange()
{
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, rendered);
    QFETCH(QStringList, items);

    m_box->setText(text);
    // The pass works on the current control, which this scope object sets. The control is still
    // current after ColorTextRange, which the last check confirms.
    const CurrentControl current(m_box);
    CurrentSection = section;
    ResetPreviewFormat();
    ColorTextRange(start, end);

    QCOMPARE(render(m_box), rendered);
    QCOMPARE(g_itemLines, items);
    QCOMPARE(CurrentSection, section);
    QCOMPARE(hRichEdit.data(), m_box);
}

void tst_ColorPasses::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty lines and a final delimiter")
        << "a\r\n\r\nb\r\n" << "\r\n" << QStringList{"a", "", "b", ""};
    QTest::newRow("a lone CR or LF stays in its line")
        << "a\rb\r\nc\nd" << "\r\n" << QStringList{"a\rb", "c\nd"};
    QTest::newRow("no delimiter") << "abc" << "\r\n" << QStringList{"abc"};
    QTest::newRow("empty text") << "" << "\r\n" << QStringList{""};
    QTest::newRow("other delimiter") << "a|b||" << "|" << QStringList{"a", "b", "", ""};
    QTest::newRow("lines longer than 32767 characters")
        << QString(40000, QLatin1Char('x')) + "\r\n" + QString(33000, QLatin1Char('y')) << "\r\n"
        << QStringList{QString(40000, QLatin1Char('x')), QString(33000, QLatin1Char('y'))};
}

void tst_ColorPasses::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, lines);

    // out starts with a stale entry, so the comparison shows that SplitLines replaces its contents
    // rather than appending to them.
    QStringList out{QStringLiteral("stale")};
    QCOMPARE(SplitLines(text, out, delimiter), long(lines.size()));
    QCOMPARE(out, lines);
}

void tst_ColorPasses::replaceCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");

    const QString untouched = QStringLiteral("untouched");
    // Matches are counted even when the replacement equals the find text.
    QTest::newRow("same replacement") << "a(b(c" << "(" << "(" << 2 << "a(b(c";
    // "aaaaa" matches at 0 and 2 only, giving "bba".
    QTest::newRow("no overlapping matches") << "aaaaa" << "aa" << "b" << 2 << "bba";
    QTest::newRow("longer replacement") << "x,y" << "," << ", " << 1 << "x, y";
    QTest::newRow("removal") << "(a)(b)" << ")" << "" << 2 << "(a(b";
    QTest::newRow("no match") << "abc" << "d" << "e" << 0 << "abc";
    // Only the one real "(" is replaced, so the count is 1.
    QTest::newRow("whole characters, not their low byte")
        << QString::fromUtf8("\u0128(\u0229") << "(" << "[" << 1
        << QString::fromUtf8("\u0128[\u0229");
    // For empty text or an empty find string, the count is 0 and out keeps its "untouched" value.
    QTest::newRow("empty text") << "" << "(" << "x" << 0 << untouched;
    QTest::newRow("empty find") << "abc" << "" << "x" << 0 << untouched;
}

void tst_ColorPasses::replaceCount()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(int, count);
    QFETCH(QString, result);

    QString out = QStringLiteral("untouched");
    QCOMPARE(ReplaceCount(text, find, replacement, out), long(count));
    QCOMPARE(out, result);
    // The overload without an output string returns the same count.
    QCOMPARE(ReplaceCount(text, find, replacement), long(count));
}

void tst_ColorPasses::restoresSelectionScrollAndUndo()
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << (i % 50 == 0 ? QStringLiteral("[skills]") : QStringLiteral("Item %1").arg(i));
    m_box->setText(lines.join(QStringLiteral("\r\n")));
    m_box->LineScroll(120);
    const long first = m_box->GetFirstVisibleLine();
    QVERIFY(first > 0);
    const long selStart = m_box->LineIndex(first + 2) + 1;
    m_box->SetSel(selStart, selStart + 4);
    m_box->ReplaceSel(QStringLiteral("XYZW"), true);   // something to undo
    m_box->SetSel(selStart, selStart + 4);
    QVERIFY(m_box->CanUndo());
    // With ENM_CHANGE in the mask, the spy would see a Change if the pass let its own edits
    // through. The count of 0 shows it does not.
    const long mask = RichTextBox::ENM_CHANGE | RichTextBox::ENM_SELCHANGE;
    m_box->SetEventMask(mask);
    QSignalSpy changes(m_box, &RichTextBox::Change);

    ColorDocument(m_box);

    long s, e;
    m_box->GetSel(s, e);
    QCOMPARE(s, selStart);
    QCOMPARE(e, selStart + 4);
    QCOMPARE(m_box->GetFirstVisibleLine(), first);
    // The pass leaves no undo history, so the earlier edit can no longer be undone.
    QVERIFY(!m_box->CanUndo());
    QCOMPARE(m_box->EventMask(), mask);
    QVERIFY(m_box->Redraw());
    QVERIFY(!m_box->SelectionHidden());
    QVERIFY(!m_box->isReadOnly());
    QVERIFY(!m_box->InBatch());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The first header was rewritten even though the selection, scroll position, event mask,
    // redraw, read-only and batch states all come back as they were.
    QCOMPARE(m_box->GetLine(0), QStringLiteral("[SKILLS]"));   // the rewrite happened
}

void tst_ColorPasses::noRelayoutPerLine()
{
    QStringList lines;
    // Each group of four lines brings two rewrites, a section and a version line, plus a comment
    // and a subsection, over 1600 lines in all. Fewer than 10 relayouts means the pass does not
    // lay out the text again for each line.
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("[skills]") << QStringLiteral("* note %1").arg(i)
              << QStringLiteral("<Cat %1>").arg(i) << QStringLiteral("version=2");
    m_box->setText(lines.join(QStringLiteral("\r\n")));
    const int before = m_box->RelayoutCount();
    ColorDocument(m_box);
    QVERIFY2(m_box->RelayoutCount() - before < 10,
             qPrintable(QStringLiteral("%1 relayouts").arg(m_box->RelayoutCount() - before)));
    QCOMPARE(m_box->GetLine(1596), QStringLiteral("[SKILLS]"));
    QCOMPARE(m_box->GetLine(1599), QStringLiteral("Version=2"));
}

void tst_ColorPasses::inputAndSecondPassWaitDuringPass()
{
    const QString text = QStringLiteral("[skills]\r\nFoo\r\n<Cat>\r\nBar");
    m_box->setText(text);
    RichTextBox other;
    other.setText(QStringLiteral("[mods]\r\nBaz"));
    bool ran = false, readOnly = false, stillColoring = false, stillBatched = false;
    QStringList itemsBeforeOther;
    RichTextBox *current = nullptr;
    // The hook waits until the pass is inside its batch, so the typing and both nested passes
    // happen in the middle of the pass.
    atYield([&] { return IsColoring && m_box->InBatch(); }, [&] {
        ran = true;
        current = hRichEdit.data();
        readOnly = m_box->isReadOnly();
        // The control is read-only at this point, so the keystrokes do not change the text, as the
        // final text shows.
        QTest::keyClicks(m_box, QStringLiteral("zz"));
        ColorDocument(m_box);
        ColorDocument(&other);
        stillColoring = IsColoring;
        stillBatched = m_box->InBatch();
        itemsBeforeOther = g_itemLines;
    });
    ColorDocument(m_box);

    QVERIFY(ran);
    QCOMPARE(current, m_box);
    QVERIFY(readOnly);
    QVERIFY(stillColoring);
    QVERIFY(stillBatched);
    QCOMPARE(m_box->Text(), QStringLiteral("[SKILLS]\r\nFoo\r\n<Cat>\r\nBar"));
    QVERIFY(!m_box->isReadOnly());
    // The same document once; the other one after it.
    QVERIFY(!itemsBeforeOther.contains(QStringLiteral("8-11:Baz")));
    QCOMPARE(g_itemLines, (QStringList{"10-13:Foo", "22-25:Bar", "8-11:Baz"}));
    QCOMPARE(other.Text(), QStringLiteral("[MODS]\r\nBaz"));
}

void tst_ColorPasses::handlersDuringYieldsDoNotRedirectPass()
{
    // A handler that runs at a yield colours a preview of its own.
    m_box->setText(QStringLiteral("[skills]\r\n{Pack}\r\n* note"));
    RichTextBox preview;
    preview.setText(QStringLiteral("* preview"));
    // The hook waits until the pass has read "[SKILLS]", so it runs before "{Pack}" is reached.
    // Setting "[PACKAGES]" in the handler must not make "{Pack}" a package header in the outer
    // document.
    atYield([] { return IsColoring && CurrentSection == QLatin1String("[SKILLS]"); }, [&] {
        const CurrentControl current(&preview);
        CurrentSection = QStringLiteral("[PACKAGES]");
        ResetPreviewFormat();
        ColorTextRange(0, preview.TextLength());
    });
    ColorDocument(m_box);

    QCOMPARE(render(m_box), QStringLiteral("<S>[SKILLS]</>\n{Pack}\n<C>* note</>"));
    QCOMPARE(g_itemLines, QStringList{"10-16:{Pack}"});
    QCOMPARE(render(&preview), QStringLiteral("<C>* preview</>"));
}

void tst_ColorPasses::documentClosedDuringPass()
{
    setCheckerOption(QStringLiteral("1"));
    m_box->setText(QStringLiteral("[skills]\r\nFoo\r\n[ads]\r\nBar"));
    // With the checker option on, the checker window is part of what must be cleared when the
    // control vanishes during the pass.
    atYield([] { return bool(IsColoring); }, [&] {
        delete m_box;
        m_box = nullptr;
    });
    // m_box's value is passed before the hook deletes it. Afterwards the pass must end with
    // nothing coloring, no checker window and no override cursor.
    ColorDocument(m_box);
    QVERIFY(!m_box);
    QVERIFY(!IsColoring);
    QCOMPARE(frmTQXChecker::DefaultInstance(), nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The next pass runs as usual.
    RichTextBox other;
    other.setText(QStringLiteral("[mods]"));
    ColorDocument(&other);
    QCOMPARE(other.Text(), QStringLiteral("[MODS]"));
}

void tst_ColorPasses::checkerFollowsPass()
{
    setCheckerOption(QStringLiteral("1"));
    m_box->setText(QStringLiteral("[skills]\r\nFoo\r\n<Cat>\r\nBar,\r\n   baz\r\nQux"));
    QStringList steps;
    QString title;
    bool visible = false;
    int maximum = 0;
    // The hook connects once the checker window exists, and the connection uses the window as its
    // context, so it ends when the window goes.
    atYield([] { return frmTQXChecker::DefaultInstance() != nullptr; }, [&] {
        frmTQXChecker *w = frmTQXChecker::DefaultInstance();
        visible = w->isVisible();
        title = w->windowTitle();
        connect(w->vbProgressBar1, &QProgressBar::valueChanged, w, [&, w](int v) {
            maximum = w->vbProgressBar1->maximum();
            steps << QStringLiteral("%1 %2 %3 %4").arg(v).arg(w->lblCurrSection->text(),
                                                        w->lblCurrSubSection->text(),
                                                        w->Label8->text());
        });
    });
    ColorDocument(m_box);

    QVERIFY(visible);
    QCOMPARE(title, QStringLiteral("TQX Editor Syntax Checker"));
    // The maximum is 6, one for each physical line. Each step's value is the index of the item
    // line's last line: "Foo" at 1 gives 17%, "Bar,"+"baz" ending at 4 gives 67%, and "Qux" at 5
    // gives 83%, with percentages rounded from value/6. The subsection reads "(none)" until
    // "<Cat>" is passed.
    QCOMPARE(maximum, 6);
    // One step per item line, at the index of its last physical line.
    QCOMPARE(steps, (QStringList{"1 [SKILLS] (none) 17%", "4 [SKILLS] <Cat> 67%",
                                 "5 [SKILLS] <Cat> 83%"}));
    // The checker window is gone once the pass ends.
    QCOMPARE(frmTQXChecker::DefaultInstance(), nullptr);
}

void tst_ColorPasses::checkerShownOnlyWhenWanted_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    const QString doc = QStringLiteral("[skills]\r\nFoo");
    QTest::newRow("option 1") << "1" << doc << true;
    QTest::newRow("option 0") << "0" << doc << false;
    // Only "1" shows the window, and a value that is not a number counts as off.
    QTest::newRow("option not a number") << "yes" << doc << false;
    // The new-file template on its own, even in another case, shows no checker. With more text
    // after it, the checker is shown.
    QTest::newRow("new-file template")
        << "1" << "version=2\r\n* THE VERSION INFORMATION ABOVE MUST BE THE FIRST LINE OF THE DATA FILE"
        << false;
    QTest::newRow("template with more after it")
        << "1" << NewFileTemplate + "\r\n[SKILLS]" << true;
}

void tst_ColorPasses::checkerShownOnlyWhenWanted()
{
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(bool, shown);

    setCheckerOption(option);
    m_box->setText(text);
    bool seen = false, looked = false;
    // A condition that always holds runs the hook at the first yield. looked proves a yield
    // happened, so seen is a real observation.
    atYield([] { return true; }, [&] {
        looked = true;
        seen = frmTQXChecker::DefaultInstance() != nullptr;
    });
    ColorDocument(m_box);
    QVERIFY(looked);
    QCOMPARE(seen, shown);
    QCOMPARE(frmTQXChecker::DefaultInstance(), nullptr);
}

void tst_ColorPasses::unlockShowsColoursAtYields()
{
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("[skills]") << QStringLiteral("Item %1").arg(i);
    const QString text = lines.join(QStringLiteral("\r\n"));

    bool redrawOn = false;
    // Runs one pass over text with the checker on and returns how many relayouts it caused. With
    // unlock set, Unlock is clicked at the first yield where the checker exists.
    auto relayouts = [&](bool unlock) {
        setCheckerOption(QStringLiteral("1"));
        m_box->setText(text);
        const int before = m_box->RelayoutCount();
        if (unlock) {
            atYield([] { return IsColoring && frmTQXChecker::DefaultInstance(); }, [&] {
                frmTQXChecker::DefaultInstance()->cmdToggleLock->click();
                redrawOn = m_box->Redraw();
            });
        }
        ColorDocument(m_box);
        return m_box->RelayoutCount() - before;
    };
    const int locked = relayouts(false);
    const int unlocked = relayouts(true);
    QVERIFY(redrawOn);
    // Unlocking must turn redraw on mid-pass and cause more than 40 extra relayouts over these 100
    // lines, so colours appear at the yields rather than only at the end.
    QVERIFY2(unlocked > locked + 40,
             qPrintable(QStringLiteral("locked %1, unlocked %2").arg(locked).arg(unlocked)));
    QVERIFY(m_box->Redraw());
    QVERIFY(!m_box->InBatch());
    QCOMPARE(m_box->GetLine(98), QStringLiteral("[SKILLS]"));

    // A text held for the pass (a file being opened) goes into the document
    // at the first yield after "Unlock", coloured as far as the pass has
    // gone, so the pass can be watched.
    m_box->HoldText(text);
    bool shownDuringPass = false;
    atYield([] { return IsColoring && frmTQXChecker::DefaultInstance(); },
            [] { frmTQXChecker::DefaultInstance()->cmdToggleLock->click(); });
    // (The first line's look is on screen while the pass goes on: a paint
    // then draws it in colour.)
    const auto firstLineInColour = [&] {
        // Grabs a strip 200 pixels wide over the first line. A pixel whose colour channels differ
        // by more than 80 is counted as coloured, since black, white and grey have equal channels.
        const QRect line = m_box->cursorRect(QTextCursor(m_box->document()->firstBlock()));
        const QImage image = m_box->viewport()->grab(QRect(0, line.top(), 200, line.height())).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (std::max({p.red(), p.green(), p.blue()}) - std::min({p.red(), p.green(), p.blue()}) > 80)
                    return true;
            }
        return false;
    };
    atYield([&] {
        // The hook fires only once all 100 lines are in the document and the first line is painted
        // in colour while the pass is still running.
        return IsColoring && m_box->document()->blockCount() == 100 && firstLineInColour();
    }, [&] { shownDuringPass = IsColoring; });
    ColorDocument(m_box);
    QVERIFY(shownDuringPass);
    QVERIFY(!m_box->TextHeld());
    QCOMPARE(m_box->GetLine(98), QStringLiteral("[SKILLS]"));
    QCOMPARE(render(m_box).section(QLatin1Char('\n'), 98), QStringLiteral("<S>[SKILLS]</>\nItem 49"));
}

void tst_ColorPasses::splashHiddenBeforeStartup_data()
{
    QTest::addColumn<bool>("startupDone");
    QTest::newRow("during start-up") << false;
    QTest::newRow("after start-up") << true;
}

void tst_ColorPasses::splashHiddenBeforeStartup()
{
    QFETCH(bool, startupDone);
    QWidget splash;
    splash.show();
    SplashWindow = &splash;
    // During start-up the pass hides the splash window. After start-up it leaves the splash window
    // shown.
    StartupDone = startupDone;
    m_box->setText(QStringLiteral("Foo"));
    ColorDocument(m_box);
    // The global is cleared because splash is on the stack and is destroyed when the test returns.
    SplashWindow = nullptr;
    QCOMPARE(splash.isVisible(), startupDone);
}

QTEST_MAIN(tst_ColorPasses)
#include "tst_colorpasses.moc"
