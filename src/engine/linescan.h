#pragma once
// Small helpers shared by the item-line checker and the tag checkers: safe
// 1-based character access, reporting runs by text index, and the one
// canonical rewrite every checker goes through.
//
// Indexes into a line are 1-based; index i lies at offset lineStart + i - 1.
// Nothing here reads outside the text or reports outside [lineStart,
// lineStart + text length).
#include <QString>
#include <QStringView>

#include <algorithm>

#include "engine/sink.h"

namespace modTQXSyntaxHighlighter::scan {

// ---- letter case ---------------------------------------------------------------
// The grammar's words are ASCII, and so is nearly every line. These compare as
// QString's case-insensitive compare does, but fold ASCII letters inline; only
// where the two texts differ in a non-ASCII character (which Unicode folding
// may still match: KELVIN SIGN against "k", LONG S against "s") do they ask Qt.

inline char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Equal character for character, inline (no call into Qt for the short words compared here).
inline bool SameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// a.compare(b, Qt::CaseInsensitive) == 0.
inline bool EqualsIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x > 127 || y > 127)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (FoldAscii(x) != FoldAscii(y))
            return false;
    }
    return true;
}

// text.startsWith(prefix, Qt::CaseInsensitive) and text.endsWith(suffix,
// Qt::CaseInsensitive), for a non-empty prefix or suffix.
inline bool StartsWithIgnoringCase(QStringView text, QStringView prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.first(prefix.size()), prefix);
}
inline bool EndsWithIgnoringCase(QStringView text, QStringView suffix)
{
    return text.size() >= suffix.size() && EqualsIgnoringCase(text.last(suffix.size()), suffix);
}

// text.indexOf(needle, from, Qt::CaseInsensitive) for a non-empty ASCII needle
// (a grammar word) and from >= 0.
qsizetype IndexOfIgnoringCase(QStringView text, QStringView needle, qsizetype from);

// Whether c is one of the characters of set.
inline bool InSet(QStringView set, QChar c)
{
    for (QChar s : set)
        if (s == c)
            return true;
    return false;
}

// ---- words -------------------------------------------------------------------------

// A word gathered character by character from a text (1-based indexes). Nearly
// every word is one unbroken piece of the text and is read as a view of it;
// only a word gathered over skipped characters is copied.
class Word
{
public:
    explicit Word(const QString &text) : m_text(&text) {}
    bool isEmpty() const { return m_size == 0; }
    // Index of the word's first character (meaningful while it is not empty).
    long start() const { return m_start; }
    void clear()
    {
        m_size = 0;
        m_copied = false;
    }
    // Appends the character at index i.
    void add(long i)
    {
        if (m_size == 0)
            m_start = i;
        else if (m_copied || i != m_start + m_size)
            return addApart(i);
        ++m_size;
    }
    QStringView view() const
    {
        return m_copied ? QStringView(m_copy) : QStringView(*m_text).mid(m_start - 1, m_size);
    }
    // The word followed by the character at i (the ":" or "(" that ends it).
    QStringView withCloser(long i)
    {
        if (m_size == 0)
            return QStringView(*m_text).mid(i - 1, 1);
        if (!m_copied && i == m_start + m_size)
            return QStringView(*m_text).mid(m_start - 1, m_size + 1);
        m_closed.resize(0);
        m_closed.append(view());
        m_closed.append(m_text->at(i - 1));
        return m_closed;
    }

private:
    // Appends a character that does not follow the word in the text.
    void addApart(long i)
    {
        if (!m_copied) {
            m_copy.resize(0);
            m_copy.append(view());
            m_copied = true;
        }
        m_copy.append(m_text->at(i - 1));
        ++m_size;
    }
    const QString *m_text;
    long m_start = 0;
    long m_size = 0;
    bool m_copied = false;
    QString m_copy;     // the word, once it is not one piece of the text
    QString m_closed;   // withCloser()'s text, when it is not one piece of the text
};

inline QChar At(const QString &text, long i)
{
    return i >= 1 && i <= text.size() ? text.at(i - 1) : QChar();
}
inline bool IsBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
inline bool IsOneOf(QChar c, const char *set)
{
    for (; *set; ++set)
        if (c == QLatin1Char(*set))
            return true;
    return false;
}

// Reports offsets [start, end) of the line in one style, clamped to the line.
inline void ColorClamped(const LineCheck &l, long start, long end, Style s)
{
    start = std::max(start, l.lineStart);
    end = std::min(end, l.lineStart + long(l.text.size()));
    if (start < end)
        l.sink.Run(start, end - start, s, false);
}
// Reports text indexes [from, to) of the line in one style, clamped to the line.
inline void ColorIdx(const LineCheck &l, long from, long to, Style s)
{
    ColorClamped(l, l.lineStart + from - 1, l.lineStart + to - 1, s);
}

// Reports the rewrite of text indexes [from, from + canonical length) in the
// canonical spelling when the characters there differ from it in letter case
// alone and hold no line break. Anything else (a word gathered over skipped
// characters, a span that runs off the line) is left as it stands. Returns
// true when the span now reads as the canonical spelling.
bool Rewrite(const LineCheck &l, long from, QStringView canonical);
// The same for a word whose span is [from, to): rewritten only when the span
// holds exactly the word's characters.
bool RewriteSpan(const LineCheck &l, long from, long to, QStringView canonical);

// Counts of "(" and ")" in the text, comparing whole characters.
bool ParenthesesBalance(QStringView text);

// The numeric test of level, step( and the like: optional blanks, an optional
// sign, digits with at most one decimal point (at least one digit), an
// optional exponent, optional blanks.
bool IsNumericText(QStringView text);

} // namespace modTQXSyntaxHighlighter::scan
