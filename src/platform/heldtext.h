#pragma once
// HeldText: a text the rich-edit control holds instead of its document (see
// RichTextBox::HoldText), with one U+2029 per line break, each line's CR LF
// offset, and the ranges protection was given in while it is held.
//
// The store owns it and shares with it the line index: while a text is held
// the index holds its lines, and the observer (the looks layer) is told when
// they are read again. The document stays empty meanwhile; positions are
// those the document will have once the text goes there.
#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

#include "platform/linelengths.h"

namespace platform {

class HeldText
{
public:
    HeldText(LineLengths &index, LineObserver &observer) : m_index(index), m_observer(observer) {}

    bool held() const { return m_held; }
    // Holds text (its breaks any of CR LF, LF, CR): the index takes its lines.
    void hold(QString text);
    // Ends holding; returns the text and the document ranges protection was
    // given in.
    QString take(std::vector<std::pair<int, int>> &protect);
    void drop();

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
    // Replaces CR LF range [s, e) when no look or protection after it would
    // have to move; the new caret (CR LF) in caret.
    bool replace(long s, long e, const QString &text, long &caret);
    // Rewrites text at line's column col in place (same length).
    void overwrite(long line, int col, const QString &text);

    // ---- protection given while held (document ranges) ----
    void addProtection(int a, int b);
    int protectionEnd() const { return m_protectedEnd; }
    bool protectionMeets(int a, int b) const;
    void clearProtection();

private:
    void readText(QString text);
    void readLines(long fromLine);
    void addLine(int length, long start);
    void linesRead(long from);

    LineLengths &m_index;
    LineObserver &m_observer;
    bool m_held = false;
    QString m_text;
    std::vector<long> m_starts;                      // each line's CR LF offset
    std::vector<std::pair<int, int>> m_protected;
    int m_protectedEnd = 0;                          // where the last of them ends
};

} // namespace platform
