#pragma once
// The whole-document and range colouring passes, and the line-level grammar
// of a data file: empty lines, "*" comments, "[SECTION]" headers, "<category>"
// subsections, the version line, "{" package headers and item lines (with
// "//" end-of-line comments and "_", ",", "|" continuation).
#include <QString>
#include <QStringList>
#include <functional>

#include "engine/sink.h"

class RichTextBox;

namespace modTQXSyntaxHighlighter {

// The sections a header line may name; a trimmed header line is valid when it
// occurs anywhere in this text, ignoring case.
inline const QString SectionListText = QStringLiteral(
    " [AUTHOR] [ADS] [DISADS] [QUIRKS] [POWERS] [BONUS] [STATS] [SKILLS] [SPELLS] [GROUPS] [MODS] [PACKAGES] ");
// The version line every data file starts with: "Version=2", then its line
// break. It is protected in every document; searches, Select All and the
// edit commands start after it.
inline const QString VersionLineText = QStringLiteral("Version=2");
constexpr long VersionTextLength = 9;
constexpr long VersionLineLength = VersionTextLength + 2;
// The text of a new document (no final line break).
inline const QString NewFileTemplate = QStringLiteral(
    "Version=2\r\n* The version information above MUST be the first line of the data file");

// The whole-document pass's grammar with no control: checks text (physical
// lines ending with CR LF) line by line and reports to sink. state.section
// is the section the first lines are read in and follows the section headers.
void ColorDocumentText(const QString &text, CheckState &state, Sink &sink);

// Colours the whole text of a document's control, line by line, with the
// checker window when the option "Show TQX Checker Window" is 1. Selection,
// scroll position and notification mask are put back afterwards and the undo
// buffer is emptied. The control is read-only and the current control while
// the pass runs; the control current before is current again after it.
// With keepUndo the undo buffer stays and the pass's own changes are one undo
// step: inside a caller's RichTextBox::UndoStep (Replace All) they join it, so
// the caller's edit and the re-colouring undo together.
// A pass asked for while one runs does not start inside it: another control
// is coloured after it, as it was asked (a pass that keeps undo continues the
// caller's step, now closed, while that is still the document's last change);
// the running control is not coloured twice. Two passes asked for one waiting
// control are one pass, which keeps undo when either asked for that.
void ColorDocument(RichTextBox *box, bool keepUndo = false);

// Whether a document's version line is as protected as it must be: when its
// first line is the version line, each of its characters refuses user edits.
// Holds after every whole-document pass (checked there in debug builds) and
// every user edit (tests read it after each step; text set as a whole by the
// program is new text, protected when the window colours it).
bool VersionLineKept(const RichTextBox *box);

// Where a "//" remark begins in an item line, or -1: the check reads the
// line only up to it.
qsizetype RemarkStart(QStringView line);

// Colours [start, end) of hRichEdit line by line, without section and
// subsection headers (callers hold the control as the current one through
// CurrentControl and set CurrentSection first).
void ColorTextRange(long start, long end);

// Splits text at every occurrence of delimiter into lines (empty pieces
// included, also after a final delimiter) and returns their number. Only the
// delimiter separates: a lone CR or LF stays inside its line.
long SplitLines(const QString &text, QStringList &lines, const QString &delimiter);

// Replaces every occurrence of find in text by replacement, left to right
// without overlaps, comparing whole characters; result receives the new text
// and the count is returned. Empty text or find: 0, result untouched.
long ReplaceCount(const QString &text, const QString &find, const QString &replacement,
                  QString &result);
// The same, when only the count is wanted.
long ReplaceCount(const QString &text, const QString &find, const QString &replacement);

// The whole-document pass lets pending events run at most once per this many
// milliseconds at the points where it may (headers, progress steps); 0 lets
// them run at every such point. Returns the previous interval.
int SetPassYieldInterval(int milliseconds);

// The routine the passes hand each logical item line to (ColorItemLine).
// Tests put a recorder in its place; an empty function restores ColorItemLine.
using ItemLineChecker = std::function<void(long lineStart, long lineEnd, const QString &text,
                                           long startIndex)>;
void SetItemLineChecker(ItemLineChecker checker);

} // namespace modTQXSyntaxHighlighter
