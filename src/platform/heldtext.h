#pragma once
// HeldText: a text the rich-edit control holds instead of its document (see
// RichTextBox::HoldText), with one U+2029 per line break and each line's CR
// LF offset.
//
// The store owns it and the line index: while a text is held the index holds
// its lines, which the held text works out as it reads the text and hands to
// the store, and reads back (the store is the index's one writer). The
// document stays empty meanwhile; positions are those the document will have
// once the text goes there.
#include <QString>
#include <QStringView>
#include <vector>

#include "platform/linelengths.h"

namespace platform {

class HeldText
{
public:
    explicit HeldText(const LineLengths &index) : m_index(index) {}

    bool held() const { return m_held; }
    // Holds text (its breaks any of CR LF, LF, CR); its lines' lengths in
    // lengths, for the index.
    void hold(QString text, std::vector<int> &lengths);
    // Ends holding; returns the text.
    QString take();
    void drop();
    // Its length in the document, each line break one character.
    long docLength() const { return long(m_text.size()); }

    // ---- positions and reads ----
    // The document position a CR LF position will have, and its line.
    int docPos(long pos) const;
    long lineOfDocPos(int docPos) const;
    // The line holding CR LF position pos (a break's CR and LF belong to the
    // line they end) and its CR LF offset.
    bool findLine(long pos, long &line, long &start) const;
    long lineStart(long line) const { return m_starts[size_t(line)]; }
    // The document position line will start at.
    int lineDocStart(long line) const { return int(m_starts[size_t(line)] - line); }
    long lineCount() const { return long(m_starts.size()); }
    QStringView line(long line) const
    {
        return QStringView(m_text).mid(m_starts[size_t(line)] - line, m_index.length(line));
    }
    // The text with CR LF between lines.
    QString text() const;
    // Where `what` first stands from CR LF position from on, in any letter
    // case, or -1.
    long find(const QString &what, long from) const;

    // ---- edits ----
    // Replaces CR LF range [s, e) (the index still as it was); the new caret
    // (CR LF) in caret, and the lengths of the lines from the one holding s
    // on, for the index.
    void replace(long s, long e, const QString &text, long &caret, std::vector<int> &lengths);
    // Rewrites text at line's column col in place (same length).
    void overwrite(long line, int col, const QString &text);

private:
    void readText(QString text, std::vector<int> &lengths);
    void readLines(long fromLine, std::vector<int> &lengths);

    const LineLengths &m_index;
    bool m_held = false;
    QString m_text;
    std::vector<long> m_starts;                      // each line's CR LF offset
};

} // namespace platform
