#pragma once
// TextStore: the rich-edit control's text, its lines and the mapping between
// CR LF positions (a line break counts two) and the document's own.
//
// The text is the document's, or, while a text is held (see
// RichTextBox::HoldText), the held text (HeldText, which the store owns); the
// document is empty meanwhile. The store owns the line index (LineLengths)
// and keeps it in step with the text; an observer (the looks layer) is told
// of every change of the lines. It writes the rewrites a batch has queued
// (see Rewrite) and knows which of the document's reports are of the
// control's own writes. Reads write nothing: they read a held text, and a
// line's queued rewrites, where they stand. What needs the document as the
// text stands (the control's edits, a search of the document) asks the host
// for it first (ControlHost::needDocument), which puts a held text there and
// writes the queued rewrites.
//
// Caches, each dropped where it may go stale:
// - the block last mapped (m_last*): dropped when positions move;
// - the walk's line and its CR LF offset (m_map*): dropped when the lines
//   change shape (LineLengths::shape);
// - inside a batch, the text length and the walk's block and text (m_walk*,
//   m_textLength): dropped by every edit (forgetCopies).
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <vector>

#include "platform/controlhost.h"
#include "platform/heldtext.h"
#include "platform/linelengths.h"

class QTextDocument;

namespace platform {

// One level of a depth counter for as long as it lives, or until end(): an
// early return cannot leave the counter raised.
class Depth
{
public:
    explicit Depth(int &counter) : m_counter(&counter) { ++counter; }
    ~Depth() { end(); }
    Depth(const Depth &) = delete;
    Depth &operator=(const Depth &) = delete;
    void end()
    {
        if (m_counter)
            --*m_counter;
        m_counter = nullptr;
    }

private:
    int *m_counter;
};

class TextStore
{
public:
    // observer: follows every change of the lines; host: told when the
    // lines' looks changed (none: no widget shows them).
    TextStore(QTextDocument *doc, LineObserver &observer, ControlHost *host = nullptr)
        : m_doc(doc), m_observer(observer), m_host(host), m_held(m_index)
    {
    }
    QTextDocument *document() const { return m_doc; }

    // ---- edit blocks ----
    // Whether a batch (one edit block of a colouring pass) and an undo step
    // are open. Inside a batch only the control edits the text: reads may
    // keep copies.
    void setBlocks(bool inBatch, bool inStep)
    {
        m_inBatch = inBatch;
        m_inStep = inStep;
    }
    bool inBatch() const { return m_inBatch; }
    bool inStep() const { return m_inStep; }
    // Opens and closes the batch's edit block.
    void openBatchBlock();
    void closeBatchBlock();
    // The cursor the control writes through: inside a batch the batch's own
    // (a copy would detach and register a new cursor with the document on
    // every call), else own, made on the document.
    QTextCursor &writeCursor(QTextCursor &own);

    // ---- the control's own writes ----
    // While one lives, what the document reports is the control's own write
    // of text (OwnWrite) or of formats only (OwnFormat).
    class OwnWrite : public Depth
    {
    public:
        explicit OwnWrite(TextStore &store) : Depth(store.m_ownWrites) {}
    };
    class OwnFormat : public Depth
    {
    public:
        explicit OwnFormat(TextStore &store) : Depth(store.m_ownFormats) {}
    };
    int ownWrites() const { return m_ownWrites; }
    int ownFormats() const { return m_ownFormats; }
    // A write of the control's changed the text (or, without text, formats
    // only): the document has not reported it yet, and inside an undo step
    // the step's text changed.
    void noteWritten(bool changed, bool text = true)
    {
        m_unreported = m_unreported || changed;
        m_stepWritten = m_stepWritten || (changed && text && m_inStep);
    }
    // Whether writes of the control's own are not reported yet; reported()
    // when the document reports a change.
    bool unreported() const { return m_unreported; }
    void reported() { m_unreported = false; }
    // Whether the open undo step changed the text; cleared when one opens.
    bool stepWritten() const { return m_stepWritten; }
    void clearStepWritten() { m_stepWritten = false; }

    // ---- the line index, kept in step with the document (document positions) ----
    // Reads every line's length anew: no runs, the whole-text look.
    void rebuildLines();
    // Document range [pos, pos + removed) became [pos, pos + added): the
    // lines follow, the new text taking `look` when lookGiven, else the look
    // before it.
    void applyTextChange(int pos, int removed, int added, int look, bool lookGiven);
    // Follows a change the document reported that the control did not make
    // as it happened; returns whether the lines had to change.
    bool followChange(int pos, int removed, int added);
    bool linesInStep(int from, int to) const;
    void resyncLines(int pos);
    // The index: each line's length, in the text as it is now (held or the
    // document's).
    const LineLengths &lines() const { return m_index; }
    int lineLength(long line) const { return m_index.length(line); }
    // Room for the next edits at `line`, in the index and in the looks.
    void placeGapAt(long line)
    {
        m_index.placeGapAt(line);
        m_observer.makeRoomAt(line);
    }
    // Whether there is one line record per line of the document.
    bool lineCountInStep() const;

    // Converts any line breaks to the document's separator ("\n").
    static QString NormalizeBreaks(const QString &text);

    // ---- positions ----
    // (Of a held text, the positions it will have in the document.)
    int ToDocPos(long crlfPos) const;
    long FromDocPos(int docPos) const;
    // The line document position docPos is in, and the document position
    // that line starts at.
    long lineOfDocPos(int docPos, int &lineStart) const;
    // The document's block of a line (its text without the queued rewrites).
    QTextBlock BlockForLine(long line) const;
    void forgetPositions() const { m_lastBlock = QTextBlock(); }
    // Line and column of a CR LF position, found along the walk; the walk's
    // line and its CR LF offset after it.
    bool mapPos(long pos, long &line, int &col) const;
    bool seekLine(long line) const;
    bool findLine(long pos, long &line, long &start) const;
    long walkLine() const { return m_mapShape == m_index.shape() ? m_mapLine : -1; }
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
    // after it). A line break is a member when the set holds CR or LF. Scans
    // the document: a held text must be there first.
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
    bool held() const { return m_held.held(); }
    const HeldText &heldText() const { return m_held; }
    HeldText &heldText() { return m_held; }
    // Holds text (its breaks any of CR LF, LF, CR) and reads its lines.
    void hold(QString text);
    // Ends holding; returns the text.
    QString takeHeld();
    // Replaces CR LF range [s, e) of the held text when no look (protection
    // included) after it would have to move; the new caret (CR LF) in caret.
    bool replaceHeld(long s, long e, const QString &text, long &caret);

    // A line with rewrites not yet made in the document (line -1: none): its
    // new text and its document position.
    struct Rewrite
    {
        long line = -1;
        QString text;
        int pos = 0;
    };
    Rewrite &rewrite() { return m_rewrite; }
    // Writes the queued rewrites into the document.
    void flushRewrites();

private:
    void followIndex(int pos, int removed, int added);
    void resyncIndex(int pos);

    QTextDocument *m_doc;
    LineObserver &m_observer;
    ControlHost *m_host;
    LineLengths m_index;
    bool m_inBatch = false;
    bool m_inStep = false;
    QTextCursor m_batchCursor;            // the open batch's edit block
    int m_ownWrites = 0;                  // > 0 while the control writes text
    int m_ownFormats = 0;                 // > 0 while it writes formats only
    bool m_unreported = false;            // own writes the document has not reported
    bool m_stepWritten = false;           // the open undo step changed the text

    HeldText m_held;                      // a text held instead of the document's

    Rewrite m_rewrite;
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
