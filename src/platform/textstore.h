#pragma once
// TextStore: the rich-edit control's one copy of the text and the mapping
// between CR LF positions (a line break counts two) and the document's own.
//
// The text is the document's, or, while a text is held (see
// RichTextBox::HoldText), the held text with one U+2029 per line break and
// each line's CR LF offset; the document is empty meanwhile. Line lengths are
// the looks layer's records (one record per line). Reads that need the
// document call the owner's hooks first: `release` puts a held text into the
// document, `flush` makes the rewrites a batch has queued (see Rewrite).
//
// Caches, each dropped where it may go stale:
// - the block last mapped (m_last*): dropped when positions move;
// - the walk's line and its CR LF offset (m_map*): dropped when the lines
//   change shape (LineLooks::shape);
// - inside a batch, the text length and the walk's block and text (m_walk*,
//   m_textLength): dropped by every edit (forgetCopies).
#include <QString>
#include <QTextBlock>
#include <functional>
#include <vector>

#include "platform/linelooks.h"

class QTextDocument;

namespace platform {

class TextStore
{
public:
    TextStore(QTextDocument *doc, LineLooks &looks) : m_doc(doc), m_looks(looks) {}
    void setHooks(std::function<void()> release, std::function<void()> flush)
    {
        m_release = std::move(release);
        m_flush = std::move(flush);
    }
    // Inside a batch only the control edits the text: reads may keep copies.
    void setInBatch(bool in) { m_inBatch = in; }

    // Converts any line breaks to the document's separator ("\n").
    static QString NormalizeBreaks(const QString &text);
    // Turns every line break into one U+2029, as the document stores them.
    static QString withOwnBreaks(QString text);

    // ---- positions ----
    int ToDocPos(long crlfPos) const;
    long FromDocPos(int docPos) const;
    QTextBlock BlockForLine(long line) const;
    void forgetPositions() const { m_lastBlock = QTextBlock(); }
    // Line and column of a CR LF position, found along the walk; the walk's
    // line and its CR LF offset after it.
    bool mapPos(long pos, long &line, int &col) const;
    bool seekLine(long line) const;
    bool findLine(long pos, long &line, long &start) const;
    long walkLine() const { return m_mapShape == m_looks.shape() ? m_mapLine : -1; }
    long walkStart() const { return m_mapStart; }
    void forgetWalk() const { m_mapLine = -1; }

    // ---- reads ----
    QString Text() const;
    long TextLength() const;
    QString GetTextRange(long start, long end) const;
    long GetLineCount() const;
    long LineFromChar(long charPos) const;   // charPos >= 0
    long LineIndex(long line) const;         // line >= 0
    long LineLength(long charPos) const;     // charPos >= 0
    QString GetLine(long line) const;
    QString LineText(long line) const;
    long FindInLines(const QString &what, long from) const;
    QTextBlock walkBlock(long line) const;
    QStringView walkText(long line) const;
    // Where a scan from docPos over characters whose membership in `set`
    // equals `over` stops (forward: before the first other one; backward:
    // after it). A line break is a member when the set holds CR or LF.
    int scanOver(int docPos, const QString &set, bool over, bool forward) const;

    // The copies a batch keeps go (every edit).
    void forgetCopies() const
    {
        m_textLength = -1;
        forgetWalkText();
        m_walkBlockLine = -1;
    }
    void forgetWalkText() const { m_walkText = QString(); }
    void forgetLength() const { m_textLength = -1; }
    // A rewrite of a line (same length) written into the text read.
    void setWalkText(long line, const QString &text) const
    {
        if (!m_walkText.isNull() && seekLine(line) && m_mapStart - line + text.size() <= m_walkText.size())
            std::copy_n(text.constData(), text.size(), m_walkText.data() + (m_mapStart - line));
        else
            forgetWalkText();
    }

    // ---- a held text ----
    bool held() const { return m_held; }
    // Holds text (its breaks any of CR LF, LF, CR) and reads its lines.
    void hold(QString text);
    // Ends holding; returns the text and the document ranges protection was
    // given in.
    QString takeHeld(std::vector<std::pair<int, int>> &protect);
    void dropHeld();
    // The document position a CR LF position will have, and its line.
    int heldDocPos(long pos) const;
    long heldLineOfDocPos(int docPos) const;
    // Replaces CR LF range [s, e) of the held text when no look or protection
    // after it would have to move; the new caret (CR LF) in caret.
    bool heldReplace(long s, long e, const QString &text, long &caret);
    // Rewrites held text at line's column col in place (same length).
    void heldOverwrite(long line, int col, const QString &text);
    // Protection given while held, as document ranges.
    void addHeldProtection(int a, int b);
    int heldProtectionEnd() const { return m_heldProtectedEnd; }
    bool heldProtectionMeets(int a, int b) const;
    void clearHeldProtection();

    // A line with rewrites not yet made in the document (line -1: none): its
    // new text, its document position and the columns they span.
    struct Rewrite
    {
        long line = -1;
        QString text;
        int pos = 0;
        int from = 0;
        int to = 0;
    };
    Rewrite &rewrite() const { return m_rewrite; }

private:
    void needDocument() const
    {
        if (m_held && m_release)
            m_release();
    }
    void flushRewrites() const
    {
        if ((m_held || m_rewrite.line >= 0) && m_flush)
            m_flush();
    }
    void holdText(QString text);
    void holdLines(long fromLine);
    void addHeldLine(int length, long start);
    void heldLinesRead();

    QTextDocument *m_doc;
    LineLooks &m_looks;
    std::function<void()> m_release;
    std::function<void()> m_flush;
    bool m_inBatch = false;

    bool m_held = false;
    QString m_heldText;
    std::vector<long> m_heldStarts;
    std::vector<std::pair<int, int>> m_heldProtected;
    int m_heldProtectedEnd = 0;          // where the last of them ends

    mutable Rewrite m_rewrite;
    mutable long m_mapLine = -1;          // last line mapPos or seekLine found, and its
    mutable long m_mapStart = 0;          // CR LF offset
    mutable quint64 m_mapShape = 0;       // the lines' shape they were found in
    mutable long m_textLength = -1;      // TextLength inside a batch (-1: not known)
    mutable QTextBlock m_walkBlock;      // inside a batch: the block of line
    mutable long m_walkBlockLine = -1;   // m_walkBlockLine (-1: none),
    mutable QString m_walkText;          // and the text (null: not read)
    mutable QString m_lineText;          // a line read outside a batch
    mutable QTextBlock m_lastBlock;      // cache for position mapping, with its
    mutable int m_lastPos = 0;           // document position,
    mutable int m_lastNumber = 0;        // number and
    mutable int m_lastLength = 0;        // length (with the separator)
};

} // namespace platform
