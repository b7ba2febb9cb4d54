#pragma once
// What a check reads and where its results go, with no control behind them.
//
// A checker reads its line (LineCheck: the text and the offset of its first
// character) and the state before it (CheckState: section, tag, open
// @Function calls), updates that state, and reports to a Sink:
// - runs: (offset, length, style), a later run over the same characters
//   replacing an earlier one;
// - rewrites: (offset, replacement) a word in its canonical spelling, which
//   differs from the text in letter case only (same length, no line break).
// Offsets count a line break as its two characters CR LF, as the control does.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "engine/styleid.h"

namespace modTQXSyntaxHighlighter {

// The state a line is checked in.
struct CheckState
{
    // The current section header in upper case ("[SKILLS]"); empty before the first.
    QString section;
    // The tag whose argument is being checked ("needs("); empty between tags.
    QString tag;
    // The open @Function calls, bottom first; never shorter than one slot, and
    // a single empty slot when no call is open.
    QStringList functions{QString()};

    // A call pushes its name, its ")" pops it.
    void ResetFunctions();
    void PushFunction(const QString &upperName);
    void PopFunction();
    const QString &TopFunction() const;
};

// Receives a check's results. Run and Rewrite come once per token from the
// whole-document pass: implementations keep them cheap.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual void Run(long offset, long length, Style style, bool isProtected) = 0;
    virtual void Rewrite(long offset, QStringView replacement) = 0;

    // Notes from the line-level pass, at the points where a document pass
    // shows its progress and lets events run. They change no result.
    // A valid section header was read; section is its upper-case text.
    virtual void SectionEntered(const QString &section) { Q_UNUSED(section); }
    // A valid subsection header ("<Combat>", trimmed) was read in section.
    virtual void SubSectionEntered(const QString &section, QStringView caption)
    {
        Q_UNUSED(section);
        Q_UNUSED(caption);
    }
    // A section or subsection header line, valid or not, is done.
    virtual void HeaderDone() {}
    // An item line whose last physical line is lastLine (0-based) is done.
    virtual void ItemLineDone(long lastLine) { Q_UNUSED(lastLine); }
};

// One line under check.
struct LineCheck
{
    long lineStart;        // offset of text's first character
    const QString &text;   // the logical line (CR LF between physical lines) or field
    CheckState &state;
    Sink &sink;
};

// A span of a line in one style, as a line check reports it.
struct StyleSpan
{
    long offset;
    long length;
    Style style;
    bool isProtected;
    friend bool operator==(const StyleSpan &, const StyleSpan &) = default;
};

struct TextRewrite
{
    long offset;
    QString text;
    friend bool operator==(const TextRewrite &, const TextRewrite &) = default;
};

// Keeps everything it is told, in order: the results of a check as data.
class RecordingSink final : public Sink
{
public:
    void Run(long offset, long length, Style style, bool isProtected) override
    {
        runs.append(StyleSpan{offset, length, style, isProtected});
    }
    void Rewrite(long offset, QStringView replacement) override
    {
        rewrites.append(TextRewrite{offset, replacement.toString()});
    }
    // text with the rewrites made (text starting at offset `base`).
    QString Rewritten(QString text, long base = 0) const;

    QList<StyleSpan> runs;
    QList<TextRewrite> rewrites;
};

} // namespace modTQXSyntaxHighlighter
