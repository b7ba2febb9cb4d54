#include "platform/richtextbox.h"
#include "platform/documentsearch.h"
#include "platform/vbkeys.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPaintEvent>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace {
int vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : QPlainTextEdit(parent),
      m_looks([this] { return m_store.held() ? 0 : document()->availableUndoSteps(); }),
      m_store(document(), m_looks),
      m_prot(document(), m_store, m_looks)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &RichTextBox::onDocChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::onCursorMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::onCursorMoved);
    // When the document drops its undo or redo items, their looks go too.
    connect(document(), &QTextDocument::undoAvailable, this, [this](bool available) {
        if (!available && document()->availableUndoSteps() == 0)
            m_looks.forgetUndo();
    });
    connect(document(), &QTextDocument::redoAvailable, this, [this](bool available) {
        if (!available && document()->availableRedoSteps() == 0)
            m_looks.forgetRedo();
    });
    // Lines inserted or removed where the caret is move the lines between the
    // place edited last and this one; in a long document, far from there, that
    // is most of a millisecond. Once the caret has moved, and the program is
    // idle, the lines make room at the caret, so that the first key typed
    // there finds it made.
    m_gapTimer.setSingleShot(true);
    m_gapTimer.setInterval(0);
    connect(&m_gapTimer, &QTimer::timeout, this, [this] {
        if (m_batchDepth == 0 && !m_store.held() && m_looks.lines().size() == size_t(document()->blockCount()))
            m_looks.lines().placeGapAt(size_t(textCursor().blockNumber()));
    });
    m_store.setHooks([this] { ReleaseText(); }, [this] { flushRewrites(); });
    m_looks.setBase(palette().color(QPalette::Text).rgb(), false, false);
    rebuildLines();
}

RichTextBox::~RichTextBox()
{
    // A batch or undo step still open when the control dies must not leave the
    // document's edit block counter unbalanced.
    while (m_batchDepth > 0)
        endBatch();
    if (m_stepDepth > 0) {
        disconnect(document(), nullptr, this, nullptr);
        m_stepDepth = 0;
        m_stepCursor.endEditBlock();
    }
}

// ---- position mapping -------------------------------------------------------

// ---- text -------------------------------------------------------------------

void RichTextBox::setText(const QString &text)
{
    m_store.dropHeld();   // a held text is replaced as a whole, never put into the document
    ++m_ops;
    m_store.forgetCopies();
    m_store.rewrite().line = -1;   // the whole text is replaced: pending rewrites go too
    const bool wasDeferred = deferred();
    if (m_stepDepth > 0)
        m_stepText = true;
    m_heldOwn = true;
    // The document reads CR LF, LF and lone CR as line breaks itself, as
    // NormalizeBreaks does: no copy of a long text is needed first.
    document()->setPlainText(text);
    m_store.forgetPositions();
    rebuildLines();   // new text: no runs, the whole-text look
    m_prot.forget();
    m_selStart = m_selEnd = 0;
    if (!wasDeferred)
        setTextCursor(QTextCursor(document()));
    if (m_batchDepth > 0)
        m_textChangePending = true;
    --m_ops;
    flushChange();
}

// ---- the text store ------------------------------------------------------------

QString RichTextBox::NormalizeBreaks(const QString &text) { return platform::TextStore::NormalizeBreaks(text); }
long RichTextBox::FromDocPos(int docPos) const { return m_store.FromDocPos(docPos); }
int RichTextBox::ToDocPos(long crlfPos) const { return m_store.ToDocPos(crlfPos); }
QTextBlock RichTextBox::BlockForLine(long line) const { return m_store.BlockForLine(line); }
QString RichTextBox::Text() const { return m_store.Text(); }
long RichTextBox::TextLength() const { return m_store.TextLength(); }
QString RichTextBox::LineText(long line) const { return m_store.LineText(line); }
QString RichTextBox::GetTextRange(long start, long end) const { return m_store.GetTextRange(start, end); }
long RichTextBox::GetLineCount() const { return m_store.GetLineCount(); }
long RichTextBox::FindInLines(const QString &what, long from) const { return m_store.FindInLines(what, from); }
QString RichTextBox::GetLine(long line) const { return m_store.GetLine(line); }

// ---- selection --------------------------------------------------------------

void RichTextBox::GetSel(long &start, long &end) const
{
    if (deferred()) {
        start = m_selStart;
        end = m_selEnd;
        return;
    }
    const QTextCursor c = textCursor();
    start = FromDocPos(c.selectionStart());
    end = FromDocPos(c.selectionEnd());
}

long RichTextBox::SelStart() const
{
    long s, e;
    GetSel(s, e);
    return s;
}

long RichTextBox::SelLength() const
{
    long s, e;
    GetSel(s, e);
    return e - s;
}

void RichTextBox::setSelStart(long start) { SetSel(start, start); }

void RichTextBox::setSelLength(long length)
{
    const long s = SelStart();
    SetSel(s, s + std::max(0L, length));
}

void RichTextBox::SetSel(long start, long end)
{
    const long total = TextLength();
    // Inside a batch the pass selects every token it colours: a range already
    // in order and inside the text is only kept.
    if (m_batchDepth > 0 && start >= 0 && start <= end && end <= total) {
        const bool moved = start != m_selStart || end != m_selEnd;
        m_selStart = start;
        m_selEnd = end;
        if (moved)
            emitSelChange(start, end);
        return;
    }
    if (start == 0 && end == -1) {
        end = total;
    } else if (start < 0) {     // -1: no selection, caret at the end of the old one
        long s, e;
        GetSel(s, e);
        start = end = e;
    }
    if (end < 0 || end > total)
        end = total;
    start = std::clamp(start, 0L, total);
    if (start > end)
        std::swap(start, end);
    const bool moved = start != m_selStart || end != m_selEnd;
    m_selStart = start;
    m_selEnd = end;
    if (deferred()) {
        if (moved)
            emitSelChange(start, end);
        return;
    }
    applySelection();
}

void RichTextBox::applySelection()
{
    if (m_store.held())
        return;   // shown when the text is put into the document
    QTextCursor c(document());
    c.setPosition(ToDocPos(m_selStart));
    c.setPosition(ToDocPos(m_selEnd), QTextCursor::KeepAnchor);
    // An LF offset is the next line's start: keep the selection on characters
    // the document has.
    m_selStart = FromDocPos(c.selectionStart());
    m_selEnd = FromDocPos(c.selectionEnd());
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    long s, e;
    GetSel(s, e);
    return GetTextRange(s, e);
}

void RichTextBox::setSelText(const QString &text) { ReplaceSel(text, true); }

void RichTextBox::ReplaceSel(const QString &text, bool canUndo)
{
    long s, e;
    GetSel(s, e);
    if (m_batchDepth > 0 && !canUndo && queueRewrite(s, e, text))
        return;
    if (m_store.held() && !canUndo && heldReplace(s, e, text))
        return;
    flushRewrites();   // (a held text goes into the document)
    QString t = NormalizeBreaks(text);
    if (m_singleLine)
        t.remove(QLatin1Char('\n'));
    ++m_ops;
    QTextDocument *doc = document();
    // Turning recording off empties the undo stacks: inside an undo step the
    // change joins the step instead.
    const bool silence = !canUndo && doc->isUndoRedoEnabled() && m_stepDepth == 0;
    if (silence)
        doc->setUndoRedoEnabled(false);
    const int a = ToDocPos(s), b = ToDocPos(e);
    // The new text takes the look of the text before it, or the look set on
    // the empty selection just before; it is never protected by inheritance
    // (it gets no character format at all).
    const bool pending = m_prot.pendingAt(s);
    const int look = pending ? m_prot.pendingLook(s) : -1;
    m_prot.clearPending();
    QTextCursor own;
    QTextCursor &c = m_batchDepth > 0 ? m_batchCursor : (own = QTextCursor(doc));
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    // (The document reports a change only when there is one.)
    const bool changes = a != b || !t.isEmpty();
    m_heldOwn = m_heldOwn || changes;
    m_stepText = m_stepText || (changes && m_stepDepth > 0);
    c.insertText(t, QTextCharFormat());
    m_store.forgetWalkText();
    if (b - a != t.size())
        m_store.forgetLength();
    if (silence)
        doc->setUndoRedoEnabled(true);
    // A rewrite of the same length moves no position: the caches stay.
    if (b - a != t.size() || t.contains(QLatin1Char('\n')))
        m_store.forgetPositions();
    applyTextChange(a, b - a, int(t.size()), look, pending);
    const long caret = FromDocPos(c.position());
    m_selStart = m_selEnd = caret;
    if (m_batchDepth > 0)
        m_textChangePending = true;
    if (!deferred())
        applySelection();
    --m_ops;
    flushChange();
}

// A pass rewrites words in their canonical letter case, often several in one
// line. Inside a batch, a rewrite that keeps the length and stays in one line
// is gathered with the others of its line and made as one edit of the
// document when the pass moves to another line, or anything reads or edits
// the text: a change of the document costs the same for one word as for the
// whole line.
bool RichTextBox::queueRewrite(long s, long e, const QString &text)
{
    if (e - s != text.size() || text.isEmpty() || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')) || m_prot.pendingPos() == s || m_singleLine)
        return false;
    long line;
    int col;
    if (!m_store.mapPos(s, line, col) || col + text.size() > m_looks.lines()[size_t(line)].length)
        return false;
    if (m_store.held()) {
        // A held text takes the rewrite as it stands: no edit is made later.
        m_store.heldOverwrite(line, col, text);
        m_prot.dropPendingPos();
        m_selStart = m_selEnd = e;
        m_textChangePending = true;
        return true;
    }
    if (line != m_store.rewrite().line) {
        flushRewrites();
        // mapPos found the line: its document position is its CR LF offset
        // less one character for each line break before it.
        m_store.rewrite().text = m_store.walkText(line);
        if (m_store.rewrite().text.size() != m_looks.lines()[size_t(line)].length)
            return false;
        m_store.rewrite().line = line;
        m_store.rewrite().pos = int(m_store.walkStart() - line);
        m_store.rewrite().from = col;
        m_store.rewrite().to = col + int(text.size());
    } else {
        m_store.rewrite().from = std::min(m_store.rewrite().from, col);
        m_store.rewrite().to = std::max(m_store.rewrite().to, col + int(text.size()));
    }
    m_store.rewrite().text.replace(col, text.size(), text);
    m_prot.dropPendingPos();
    m_selStart = m_selEnd = e;
    m_textChangePending = true;
    return true;
}

void RichTextBox::flushRewrites() const
{
    needDocument();
    if (m_store.rewrite().line < 0)
        return;
    auto *self = const_cast<RichTextBox *>(this);
    const long line = m_store.rewrite().line;
    m_store.rewrite().line = -1;
    QTextCursor &c = self->m_batchCursor;
    if (c.isNull())
        return;
    ++self->m_ops;
    // The whole line in one piece is the cheapest edit (no fragment is split),
    // unless protected text may be in it: that keeps its own characters.
    const int len = int(m_store.rewrite().text.size());
    const bool whole = !m_prot.mayMeet(m_store.rewrite().pos, m_store.rewrite().pos + len);
    const int from = whole ? 0 : m_store.rewrite().from, to = whole ? len : m_store.rewrite().to;
    c.setPosition(m_store.rewrite().pos + from);
    c.setPosition(m_store.rewrite().pos + to, QTextCursor::KeepAnchor);
    self->m_heldOwn = true;
    if (m_stepDepth > 0)
        self->m_stepText = true;
    c.insertText(m_store.rewrite().text.mid(from, to - from), QTextCharFormat());
    m_store.setWalkText(line, m_store.rewrite().text);
    --self->m_ops;
}

// ---- lines ------------------------------------------------------------------

long RichTextBox::LineFromChar(long charPos) const
{
    return m_store.LineFromChar(charPos < 0 ? SelStart() : charPos);
}

long RichTextBox::LineIndex(long line) const
{
    return m_store.LineIndex(line < 0 ? LineFromChar(-1) : line);
}

long RichTextBox::LineLength(long charPos) const
{
    return m_store.LineLength(charPos < 0 ? SelStart() : charPos);
}

long RichTextBox::GetFirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

void RichTextBox::LineScroll(long lines)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + int(lines));
}

void RichTextBox::ScrollCaret()
{
    if (deferred())
        return;
    ensureCursorVisible();
}

long RichTextBox::Find(const QString &what, long start, long end, int options)
{
    const long pos = Search(what, start, end, options);
    if (pos >= 0 && !(options & rtfNoHighlight))
        SetSel(pos, pos + what.size());
    return pos;
}

long RichTextBox::Search(const QString &what, long start, long end, int options,
                         bool backward) const
{
    if (what.isEmpty())
        return -1;
    needDocument();
    flushRewrites();
    const long total = TextLength();
    if (end < 0 || end > total)
        end = total;
    return platform::FindInDocument(document(), what, std::max(start, 0L), end,
                                    options & rtfMatchCase, options & rtfWholeWord, backward);
}

long RichTextBox::ReplaceAll(const QString &what, const QString &with, long start, long end,
                             int options)
{
    if (what.isEmpty())
        return 0;
    needDocument();
    flushRewrites();
    const long total = TextLength();
    if (end < 0 || end > total)
        end = total;
    const std::vector<platform::DocumentMatch> found = platform::FindAllInDocument(
        document(), what, std::max(start, 0L), end, options & rtfMatchCase, options & rtfWholeWord);
    if (found.empty())
        return 0;
    QString t = NormalizeBreaks(with);
    if (m_singleLine)
        t.remove(QLatin1Char('\n'));
    ++m_ops;
    m_store.forgetCopies();
    const int length = int(what.size());
    // From the last match to the first, so that the earlier places stay where
    // the search found them; one edit block makes them one change.
    QTextCursor c(document());
    c.beginEditBlock();
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        c.setPosition(it->docPos);
        c.setPosition(it->docPos + length, QTextCursor::KeepAnchor);
        c.insertText(t, QTextCharFormat());
        applyTextChange(it->docPos, length, int(t.size()), -1, false);
    }
    m_heldOwn = true;
    if (m_stepDepth > 0)
        m_stepText = true;
    c.endEditBlock();
    m_store.forgetPositions();
    m_textChangePending = true;
    m_selStart = m_selEnd = std::min(m_selStart, TextLength());
    if (!deferred())
        applySelection();
    --m_ops;
    flushChange();
    return long(found.size());
}

// ---- character formats ------------------------------------------------------

void RichTextBox::SetRangeFormat(long start, long end, const QColor &color, bool bold,
                                 bool italic, bool isProtected)
{
    SetRangeLook(start, end, color.rgb(), bold, italic, isProtected);
}

void RichTextBox::SetRangeLook(long start, long end, QRgb rgb, bool bold, bool italic,
                               bool isProtected)
{
    if (start >= end)
        return;
    const int from = paintRange(start, end, m_looks.lookFor(rgb, bold, italic));
    // Protection is a character property, written only where protection is
    // given now or was given since the last reset. A held text keeps the
    // ranges to protect until it goes into the document.
    if (m_store.held()) {
        // (After every protected range, the pass's usual case: nothing to do.)
        if (!isProtected && from >= m_store.heldProtectionEnd())
            return;
        const int a = m_store.heldDocPos(start), b = m_store.heldDocPos(end);
        if (isProtected) {
            m_store.addHeldProtection(a, b);
            return;
        }
        if (!m_store.heldProtectionMeets(a, b))
            return;
        ReleaseText();
    }
    if (!isProtected && !m_prot.given())
        return;
    if (!isProtected && from >= 0 && from >= m_prot.spanEnd())
        return;   // after all protected text: the pass's usual case
    const int a = ToDocPos(start), b = ToDocPos(end);
    if (!isProtected && !m_prot.mayMeet(a, b))
        return;
    flushRewrites();   // the rewritten characters must exist to carry the flag
    protectDocRange(a, b, isProtected);
}

// Sets or clears protection on document range [a, b) and keeps the span
// protection was given in.
void RichTextBox::protectDocRange(int a, int b, bool isProtected)
{
    ++m_formatOp;
    // Inside a batch the batch's own cursor does the work: a copy would detach
    // and register a new cursor with the document on every call.
    QTextCursor own;
    QTextCursor &c = m_batchDepth > 0 ? m_batchCursor : (own = QTextCursor(document()));
    m_heldOwn = m_heldOwn || a < b;
    m_prot.apply(c, a, b, isProtected);
    --m_formatOp;
}

void RichTextBox::SetSelFormat(const QColor &color, bool bold, bool italic, bool isProtected)
{
    long s, e;
    GetSel(s, e);
    SetRangeFormat(s, e, color, bold, italic, isProtected);
}

namespace {
QTextCharFormat formatAtSel(const RichTextBox *box)
{
    long s, e;
    box->GetSel(s, e);
    QTextCursor c(box->document());
    // The format of the first selected character, or of the one before the caret.
    const int p = box->ToDocPos(s);
    c.setPosition(e > s ? p + 1 : p);
    return c.charFormat();
}
} // namespace

int RichTextBox::charLook(long pos, bool caret) const { return m_prot.lookAt(pos, caret); }

QColor RichTextBox::SelColor() const
{
    long s, e;
    GetSel(s, e);
    const int look = charLook(s, e <= s);
    return QColor::fromRgb(look >= 0 ? m_looks.look(look).rgb : m_looks.baseRgb());
}

bool RichTextBox::SelBold() const
{
    long s, e;
    GetSel(s, e);
    const int look = charLook(s, e <= s);
    return look >= 0 ? m_looks.look(look).bold : m_looks.baseBold();
}

bool RichTextBox::SelItalic() const
{
    long s, e;
    GetSel(s, e);
    const int look = charLook(s, e <= s);
    return look >= 0 ? m_looks.look(look).italic : m_looks.baseItalic();
}

bool RichTextBox::SelProtected() const
{
    flushRewrites();
    return formatAtSel(this).boolProperty(platform::Protection::Property);
}

QTextCharFormat RichTextBox::CharFormatAt(long pos) const
{
    flushRewrites();
    return m_prot.formatAt(pos);
}

void RichTextBox::mergeSelFormat(const QTextCharFormat &f)
{
    long s, e;
    GetSel(s, e);
    if (m_prot.mergeLooks(s, e, f))
        displayChanged();
}

void RichTextBox::setSelColor(const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
    mergeSelFormat(f);
}

void RichTextBox::setSelBold(bool bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSelFormat(f);
}

void RichTextBox::setSelItalic(bool italic)
{
    QTextCharFormat f;
    f.setFontItalic(italic);
    mergeSelFormat(f);
}

bool RichTextBox::IsProtectedAt(long pos) const
{
    flushRewrites();
    return m_prot.protectedAt(ToDocPos(pos));
}

bool RichTextBox::RangeHasProtected(long start, long end) const
{
    flushRewrites();
    return m_prot.rangeProtected(ToDocPos(start), ToDocPos(end));
}

bool RichTextBox::editAllowed(long start, long end, bool inserting) const
{
    flushRewrites();
    return m_prot.editAllowed(ToDocPos(start), ToDocPos(end), inserting);
}

QFont RichTextBox::MakeFont(const QString &face, int twips)
{
    QFont f;
    QStringList families{face};
    if (face.contains(QLatin1String("Courier"), Qt::CaseInsensitive)) {
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono")
                 << QStringLiteral("monospace");
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    } else {
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans")
                 << QStringLiteral("sans-serif");
        f.setStyleHint(QFont::SansSerif);
    }
    f.setFamilies(families);
    f.setPointSizeF(twips / 20.0);
    return f;
}

void RichTextBox::SetDefaultFormat(const QString &face, int twips, const QColor &color, bool bold,
                                   bool italic)
{
    QFont f = MakeFont(face, twips);
    f.setBold(bold);
    f.setItalic(italic);
    ++m_formatOp;
    setFont(f);
    setBaseLook(MakeFont(face, twips), color, bold, italic);
    --m_formatOp;
    if (m_singleLine)
        setFieldHeight();
}

void RichTextBox::SetAllFormat(const QString &face, int twips, const QColor &color, bool bold,
                               bool italic)
{
    ++m_formatOp;
    setBaseLook(MakeFont(face, twips), color, bold, italic);
    m_looks.clearRuns();
    displayChanged();
    --m_formatOp;
    if (m_singleLine)
        setFieldHeight();
}

void RichTextBox::ResetAllFormat(const QString &face, int twips, const QColor &color, bool bold,
                                 bool italic)
{
    ++m_formatOp;
    setBaseLook(MakeFont(face, twips), color, bold, italic);
    m_looks.clearRuns();
    displayChanged();
    m_store.clearHeldProtection();
    // Protection was given only in one span since the last reset.
    if (m_prot.given()) {
        flushRewrites();
        QTextCursor own;
        QTextCursor &c = m_batchDepth > 0 ? m_batchCursor : (own = QTextCursor(document()));
        m_heldOwn = m_heldOwn || m_prot.spanStart() < m_prot.spanEnd();
        m_prot.clearAll(c);
    }
    --m_formatOp;
    if (m_singleLine)
        setFieldHeight();
}

// ---- display layer ------------------------------------------------------------
// The looks the passes give are not stored in the document: per line the
// control keeps the runs it was given and shows the lines on screen through
// their layout formats, as a syntax highlighter does. A pass then costs one
// small vector append per token instead of a split of the document's
// fragments, and memory grows with the runs, not with format changes.

// ---- a held text ------------------------------------------------------------------

void RichTextBox::HoldText(QString text)
{
    // A field's text, or one set inside a batch or an undo step, goes in now.
    if (m_singleLine || m_batchDepth > 0 || m_stepDepth > 0) {
        setText(text);
        return;
    }
    ++m_ops;
    m_store.forgetCopies();
    m_store.rewrite().line = -1;
    document()->setPlainText(QString());   // the document waits, empty
    m_store.hold(std::move(text));
    m_prot.forget();
    m_store.forgetPositions();
    m_selStart = m_selEnd = 0;
    setTextCursor(QTextCursor(document()));
    m_textChangePending = true;
    --m_ops;
    displayChanged();
    flushChange();
}

// Replaces CR LF range [s, e) of a held text (not undoable: nothing has been
// put into the document yet). Looks or protection after the change would
// have to move with it, and a look set for the new text must be given: the
// document takes those (false).
bool RichTextBox::heldReplace(long s, long e, const QString &text)
{
    if (m_prot.pendingAt(s))
        return false;
    long caret;
    if (!m_store.heldReplace(s, e, text, caret))
        return false;
    m_prot.clearPending();
    m_selStart = m_selEnd = caret;
    m_textChangePending = true;
    displayChanged();
    flushChange();
    return true;
}

void RichTextBox::ReleaseText()
{
    if (!m_store.held())
        return;
    std::vector<std::pair<int, int>> protect;
    const QString text = m_store.takeHeld(protect);
    // The document receives what the control has shown all along: no change
    // of the text is reported, and the lines, with their looks, stay.
    // Nothing of it is recorded for undo (there was nothing to undo before).
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    if (undo)
        doc->setUndoRedoEnabled(false);
    ++m_ops;
    ++m_formatOp;
    doc->setPlainText(text);
    --m_formatOp;
    --m_ops;
    m_store.forgetPositions();
    m_store.forgetCopies();
    if (m_looks.lines().size() != size_t(doc->blockCount()))
        rebuildLines();
    for (const auto &[a, b] : protect)
        protectDocRange(a, b, true);
    if (undo)
        doc->setUndoRedoEnabled(true);
    m_looks.setDirty();
    if (!deferred()) {
        ++m_ops;
        applySelection();
        --m_ops;
    }
    displayChanged();
}

int RichTextBox::paintRange(long start, long end, int look)
{
    // A pass colours token after token of the line it walks: a range inside
    // the line found last is painted there without searching.
    const long at = m_store.walkLine();
    if (at >= 0 && size_t(at) < m_looks.lines().size() && start >= m_store.walkStart()
        && end <= m_store.walkStart() + m_looks.lines()[size_t(at)].length) {
        const int col = int(start - m_store.walkStart());
        m_looks.paintLine(at, col, int(end - m_store.walkStart()), look);
        displayChanged();
        return int(m_store.walkStart() - at) + col;
    }
    long line;
    int col;
    long p = start;
    int first = -1;
    while (p < end && m_store.mapPos(p, line, col)) {
        const long lineStart = m_store.walkStart();
        if (first < 0)
            first = int(lineStart - line) + col;
        const int len = m_looks.lines()[size_t(line)].length;
        m_looks.paintLine(line, col, int(std::min<long>(end - lineStart, len)), look);
        p = lineStart + len + 2;
    }
    displayChanged();
    return first;
}

void RichTextBox::rebuildLines()
{
    std::vector<int> lengths;
    lengths.reserve(size_t(document()->blockCount()));
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lengths.push_back(b.length() - 1);
    m_looks.reset(lengths);
    m_looks.setLinesLength(document()->characterCount() - 1);
    m_store.forgetWalk();
    m_store.forgetCopies();
    displayChanged();
}

// Keeps the runs in step with a change of the text: document range
// [pos, pos + removed) became [pos, pos + added). Runs before and after the
// change stay where the text is; the new text takes `look` when given, else
// the look of the character before it (of the first character at a line
// start). A change that keeps the length of a single line keeps every look
// where it was: a rewrite in another letter case, or a format-only change.
void RichTextBox::applyTextChange(int pos, int removed, int added, int look, bool lookGiven)
{
    QTextDocument *doc = document();
    m_store.forgetWalk();
    m_store.forgetCopies();
    const QTextBlock first = doc->findBlock(pos);
    QTextBlock lastBlock = doc->findBlock(pos + added);
    if (!lastBlock.isValid())
        lastBlock = doc->lastBlock();
    const long f = first.isValid() ? first.blockNumber() : -1, l = lastBlock.blockNumber();
    if (f < 0 || l < f) {
        rebuildLines();
        return;
    }
    // The new lengths of the lines the change spans now.
    std::vector<int> lengths;
    lengths.reserve(size_t(l - f + 1));
    QTextBlock b = first;
    for (long i = f; i <= l; ++i, b = b.next())
        lengths.push_back(b.length() - 1);
    if (!m_looks.replaceText(f, pos - first.position(), removed, added, lengths,
                             pos + added - lastBlock.position(), doc->blockCount(), look,
                             lookGiven)) {
        rebuildLines();
        return;
    }
    displayChanged();
}

// Follows a change the document reported that the control's own operations
// did not make as it happened: typing, undo and redo, or the merged change
// reported when an edit block closes (an undo step, or a block a caller
// opened on the document). The control's own edits inside a block have kept
// the runs in step already: when every line the change spans still has the
// length of its line in the document, the runs stay as they are (looks given
// inside the block included). Returns whether the lines had to change.
bool RichTextBox::followChange(int pos, int removed, int added)
{
    if (m_looks.replay()) {
        if (!linesInStep(pos, pos + added))
            resyncLines(pos);
        m_looks.setDirty();
        displayChanged();
        return true;
    }
    if (linesInStep(pos, pos + added)) {
        QTextBlock b = document()->findBlock(pos);
        for (long at = b.position(), i = b.blockNumber(); b.isValid() && at <= pos + added;
             b = b.next(), ++i) {
            m_looks.lines()[size_t(i)].stale = true;
            at += b.length();
        }
        m_looks.setDirty();
        displayChanged();
        return false;
    }
    // The lines as they were before the change add up to the text before it:
    // the change is one the runs have not seen, and moves them.
    const long before = m_looks.linesLength() - (document()->characterCount() - 1) + added;
    if (before == removed)
        applyTextChange(pos, removed, added, -1, false);
    else
        resyncLines(pos);   // edits of the control's own and others', merged
    return true;
}

// Whether the lines hold as many lines as the document and, over document
// positions [from, to], each has the length of its line.
bool RichTextBox::linesInStep(int from, int to) const
{
    const QTextDocument *doc = document();
    if (long(m_looks.lines().size()) != doc->blockCount())
        return false;
    // (Positions and numbers are counted along: asking a block for them
    // searches the document's trees.)
    QTextBlock b = doc->findBlock(from);
    for (long pos = b.position(), i = b.blockNumber(); b.isValid() && pos <= to; b = b.next(), ++i) {
        if (m_looks.lines()[size_t(i)].length != b.length() - 1)
            return false;
        pos += b.length();
    }
    return true;
}

// The lines from the one holding pos on no longer match the document in a
// way one change explains: edits made through the document directly, in the
// same edit block as the control's own. Lines that still have their length,
// from that line forward and from the end backward, keep their runs; the
// lines between are read again and take the look before them.
void RichTextBox::resyncLines(int pos)
{
    QTextDocument *doc = document();
    const long docCount = doc->blockCount(), count = m_looks.count();
    QTextBlock b = doc->findBlock(pos);
    if (!b.isValid())
        b = doc->lastBlock();
    long i = b.blockNumber();
    if (i > count) {
        rebuildLines();
        return;
    }
    for (; i < count && i < docCount && m_looks.length(i) == b.length() - 1; ++i)
        b = b.next();
    long d = docCount - 1, m = count - 1;
    for (QTextBlock e = doc->lastBlock(); d >= i && m >= i && m_looks.length(m) == e.length() - 1;
         e = e.previous()) {
        --d;
        --m;
    }
    std::vector<int> lengths;
    lengths.reserve(size_t(std::max(0L, d - i + 1)));
    for (long k = i; k <= d; ++k, b = b.next())
        lengths.push_back(b.length() - 1);
    m_looks.replaceLines(i, m, lengths);
    m_looks.setLinesLength(doc->characterCount() - 1);
    m_store.forgetWalk();
    m_store.forgetCopies();
    displayChanged();
}

// ---- looks of undo and redo ---------------------------------------------------

// The whole-text look is the document's default font and the text colour:
// text outside every run needs no format at all.
void RichTextBox::setBaseLook(const QFont &font, const QColor &color, bool bold, bool italic)
{
    QFont f = font;
    f.setBold(bold);
    f.setItalic(italic);
    if (document()->defaultFont() != f)
        document()->setDefaultFont(f);
    if (palette().color(QPalette::Text) != color) {
        QPalette pal = palette();
        pal.setColor(QPalette::Text, color);
        setPalette(pal);
    }
    if (m_looks.setBase(color.rgb(), bold, italic))
        displayChanged();
}

// Repaints when the looks changed; inside a batch, once when it ends.
inline void RichTextBox::displayChanged()
{
    if (m_batchDepth > 0 || !m_looks.dirty())
        return;
    m_looks.takeDirty();
    viewport()->update();
}

// Sets the layout formats of the lines on screen whose runs changed since they
// were last shown.
void RichTextBox::showRuns()
{
    if (m_store.held())
        return;   // not in the document yet
    QTextDocument *doc = document();
    if (m_looks.lines().size() != size_t(doc->blockCount()))
        rebuildLines();
    const int lineHeight = std::max(1, QFontMetrics(doc->defaultFont()).lineSpacing());
    const int visible = viewport()->height() / lineHeight + 2;
    int from = -1, to = -1;
    QTextBlock b = firstVisibleBlock();
    for (int k = 0; k < visible && b.isValid(); ++k, b = b.next()) {
        platform::StyleLine &l = m_looks.lines()[size_t(b.blockNumber())];
        if (!l.stale)
            continue;
        l.stale = false;
        QTextLayout *layout = b.layout();
        if (l.runs.empty() && layout->formats().isEmpty())
            continue;
        QList<QTextLayout::FormatRange> ranges;
        ranges.reserve(qsizetype(l.runs.size()));
        for (const platform::StyleRun &r : l.runs)
            ranges.append(QTextLayout::FormatRange{r.start, r.end - r.start, m_looks.look(r.look).format});
        layout->setFormats(ranges);
        if (from < 0)
            from = b.position();
        to = b.position() + b.length();
    }
    if (from < 0)
        return;
    // New formats need a new layout of those lines, and the document must
    // forget the change the formats reported, or it would count it into the
    // next text change. The paint under way shows the result: no update.
    QAbstractTextDocumentLayout *lay = doc->documentLayout();
    const bool blocked = lay->blockSignals(true);
    doc->markContentsDirty(from, to - from);
    lay->blockSignals(blocked);
}

void RichTextBox::paintEvent(QPaintEvent *e)
{
    // While an edit block is open the document holds back what changed: the
    // relayout that new formats need would make it forget that. The lines are
    // shown when the block closes.
    if (m_batchDepth == 0 && m_stepDepth == 0 && !m_heldOwn)
        showRuns();
    QPlainTextEdit::paintEvent(e);
}

// ---- batches, redraw, selection display -------------------------------------

RichTextBox::BatchGuard::BatchGuard(RichTextBox *box) : m_box(box)
{
    if (m_box)
        m_box->beginBatch();
}

RichTextBox::BatchGuard::~BatchGuard()
{
    if (m_box)
        m_box->endBatch();
}

void RichTextBox::BatchGuard::Flush()
{
    if (!m_box || m_box->m_batchDepth != 1)
        return;
    RichTextBox *box = m_box;
    box->endBatch();   // (a held text goes into the document)
    // What is done so far is shown now: a paint while the batch is open
    // again could not show the new looks.
    if (box->m_redraw)
        box->viewport()->repaint();
    box->beginBatch();
}

RichTextBox::UndoStep::UndoStep(RichTextBox *box) : m_box(box)
{
    if (m_box)
        m_box->beginStep();
}

RichTextBox::UndoStep::~UndoStep()
{
    if (m_box)
        m_box->endStep();
}

void RichTextBox::beginStep()
{
    needDocument();   // a caller's edits go into the document
    m_store.forgetCopies();
    const bool outer = m_stepDepth++ == 0;
    updateRecording();
    if (!outer)
        return;
    m_stepText = false;
    m_stepCursor = QTextCursor(document());
    m_stepCursor.beginEditBlock();
}

void RichTextBox::endStep()
{
    if (m_stepDepth == 0)
        return;
    --m_stepDepth;
    updateRecording();
    if (m_stepDepth > 0)
        return;
    // The document reports everything the step changed now, merged into one
    // change.
    m_closingStep = true;
    m_stepCursor.endEditBlock();
    m_closingStep = false;
    m_stepCursor = QTextCursor();
    m_store.forgetCopies();
    m_stepText = false;
    m_store.forgetPositions();
    m_looks.setDirty();
    displayChanged();
    flushChange();
}

void RichTextBox::beginBatch()
{
    const bool outer = m_batchDepth++ == 0;
    updateRecording();
    if (!outer)
        return;
    m_store.forgetCopies();
    // Take over the visible selection as the logical one.
    if (!m_selHidden && !m_store.held()) {
        const QTextCursor c = textCursor();
        m_selStart = FromDocPos(c.selectionStart());
        m_selEnd = FromDocPos(c.selectionEnd());
    }
    // Turning undo off empties its stacks: inside an undo step the batch's
    // changes join the step instead.
    m_undoWasEnabled = document()->isUndoRedoEnabled() && m_stepDepth == 0;
    if (m_undoWasEnabled)
        document()->setUndoRedoEnabled(false);
    m_batchCursor = QTextCursor(document());
    m_batchCursor.beginEditBlock();
}

void RichTextBox::endBatch()
{
    if (m_batchDepth == 0)
        return;
    if (m_batchDepth == 1 && !m_store.held())
        flushRewrites();
    --m_batchDepth;
    updateRecording();
    if (m_batchDepth > 0)
        return;
    m_store.forgetCopies();
    // The coalesced change at the end of the block is ours, and so is any
    // move of the visible cursor it reports: the logical selection stays.
    ++m_formatOp;
    ++m_ops;
    m_batchCursor.endEditBlock();
    --m_ops;
    --m_formatOp;
    m_batchCursor = QTextCursor();
    // The pass is over: a text held for it goes into the document as the
    // pass left it (undo is still off).
    ReleaseText();
    if (m_undoWasEnabled)
        document()->setUndoRedoEnabled(true);
    m_store.forgetPositions();
    if (m_looks.dirty())
        ++m_relayouts;   // the looks the batch gave are laid out once, when shown
    displayChanged();
    if (!m_selHidden)
        applySelection();
    flushChange();
}

void RichTextBox::SetRedraw(bool on)
{
    if (m_redraw == on)
        return;
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

void RichTextBox::HideSelection(bool hide)
{
    if (m_selHidden == hide)
        return;
    if (hide) {
        if (m_batchDepth == 0 && !m_store.held()) {
            const QTextCursor c = textCursor();
            m_selStart = FromDocPos(c.selectionStart());
            m_selEnd = FromDocPos(c.selectionEnd());
        }
        m_selHidden = true;
    } else {
        m_selHidden = false;
        if (m_batchDepth == 0)
            applySelection();
    }
}

// ---- notifications ----------------------------------------------------------

long RichTextBox::SetEventMask(long mask)
{
    const long old = m_eventMask;
    m_eventMask = mask;
    return old;
}

void RichTextBox::onContentsChange(int pos, int removed, int added)
{
    if (m_store.held() && m_ops == 0 && m_formatOp == 0) {
        // Someone wrote into the empty document behind the control's back:
        // the document's text is the text now.
        m_store.dropHeld();
        rebuildLines();
    }
    ++m_relayouts;
    m_store.forgetCopies();
    m_heldOwn = false;   // whatever the document held back, it has reported now
    // Our own operations keep the runs in step themselves (a batch reports its
    // changes only when it ends, merged into one range).
    if (m_formatOp > 0 || m_batchDepth > 0)
        return;
    m_store.forgetPositions();   // positions after the change have moved
    if (m_ops > 0) {
        m_textChangePending = true;
        return;
    }
    const bool moved = followChange(pos, removed, added);
    // An undo step of ours knows whether its text changed; any other change
    // reported counts as one of the text.
    if (!m_closingStep || m_stepText || moved)
        m_textChangePending = true;
}

void RichTextBox::onDocChanged()
{
    if (m_ops == 0 && m_batchDepth == 0)
        flushChange();
}

void RichTextBox::flushChange()
{
    if (m_ops > 0 || m_batchDepth > 0 || !m_textChangePending)
        return;
    m_textChangePending = false;
    if (m_eventMask & ENM_CHANGE)
        emit Change();
}

void RichTextBox::onCursorMoved()
{
    if (deferred() || m_ops > 0)
        return;
    const QTextCursor c = textCursor();
    m_selStart = FromDocPos(c.selectionStart());
    m_selEnd = FromDocPos(c.selectionEnd());
    emitSelChange(m_selStart, m_selEnd);
}

// start and end are the selection just set: taken as they are rather than read
// back, which (both at once) would stall on the stores that just made them.
void RichTextBox::emitSelChange(long start, long end)
{
    if (start == m_notifiedStart && end == m_notifiedEnd)
        return;
    m_notifiedStart = start;
    m_notifiedEnd = end;
    if (m_batchDepth == 0 && !m_store.held() && !m_gapTimer.isActive())   // (a pass moves it at every token)
        m_gapTimer.start();
    if (m_eventMask & ENM_SELCHANGE)
        emit SelChange();
}

// ---- undo and clipboard -----------------------------------------------------

void RichTextBox::EmptyUndoBuffer() { document()->clearUndoRedoStacks(); }

void RichTextBox::Undo()
{
    needDocument();
    m_store.forgetCopies();
    if (document()->isUndoAvailable())
        undo();
}

bool RichTextBox::CanUndo() const { return document()->isUndoAvailable(); }

void RichTextBox::Cut()
{
    needDocument();
    long s, e;
    GetSel(s, e);
    if (s == e || !editAllowed(s, e, false))
        return;
    cut();
}

void RichTextBox::Copy()
{
    needDocument();
    if (SelLength() > 0)
        copy();
}

void RichTextBox::Paste()
{
    if (CanPaste())
        paste();   // goes through insertFromMimeData, which checks protection
}

void RichTextBox::Clear()
{
    needDocument();
    long s, e;
    GetSel(s, e);
    if (s == e || !editAllowed(s, e, false))
        return;
    m_store.forgetCopies();
    QTextCursor c = textCursor();
    c.removeSelectedText();
    setTextCursor(c);
}

bool RichTextBox::CanPaste() const
{
    const QMimeData *md = QApplication::clipboard()->mimeData();
    return md && md->hasText() && !isReadOnly();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    long s, e;
    GetSel(s, e);
    if (!editAllowed(s, e, true))
        return;
    QString t = NormalizeBreaks(source->text());
    if (m_singleLine)
        t.remove(QLatin1Char('\n'));
    m_store.forgetCopies();
    QTextCursor c = textCursor();
    c.insertText(t, platform::Protection::insertionFormat(c));
    setTextCursor(c);
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    auto *md = new QMimeData;
    md->setText(SelText());
    return md;
}

void RichTextBox::dropEvent(QDropEvent *e)
{
    needDocument();
    const QTextCursor at = cursorForPosition(e->position().toPoint());
    const long p = FromDocPos(at.position());
    if (isReadOnly() || !editAllowed(p, p, true)) {
        e->ignore();
        return;
    }
    // Moving protected text out of this control would delete it: copy instead.
    if (e->source() == this && e->dropAction() == Qt::MoveAction) {
        long s, en;
        GetSel(s, en);
        if (!editAllowed(s, en, false))
            e->setDropAction(Qt::CopyAction);
    }
    QPlainTextEdit::dropEvent(e);
}

void RichTextBox::contextMenuEvent(QContextMenuEvent *e)
{
    // The application shows its own menus from the MouseUp event.
    e->accept();
}

// ---- keyboard and mouse -----------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent *e)
{
    needDocument();
    m_store.forgetCopies();
    int code = platform::VbKeyCode(e->key());
    const int shift = platform::VbShift(e->modifiers());
    emit KeyDown(code, shift);
    if (code == 0)
        return;
    if (m_singleLine && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->ignore();   // reaches the dialog's default button
        return;
    }
    if (e == QKeySequence::Cut) {
        Cut();
        return;
    }
    if (e == QKeySequence::Paste) {
        Paste();
        return;
    }
    if (!isReadOnly()) {
        long s, en;
        GetSel(s, en);
        const QTextCursor cur = textCursor();
        auto removal = [&](QTextCursor::MoveOperation op, int n = 1) {
            QTextCursor c = cur;
            c.movePosition(op, QTextCursor::KeepAnchor, n);
            return std::pair{FromDocPos(c.selectionStart()), FromDocPos(c.selectionEnd())};
        };
        std::pair<long, long> range{s, en};
        bool isEdit = true, inserting = false;
        if (s != en && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete
                        || e == QKeySequence::DeleteStartOfWord
                        || e == QKeySequence::DeleteEndOfWord)) {
            range = {s, en};
        } else if (e == QKeySequence::DeleteStartOfWord) {
            range = removal(QTextCursor::PreviousWord);
        } else if (e == QKeySequence::DeleteEndOfWord) {
            range = removal(QTextCursor::NextWord);
        } else if (e == QKeySequence::DeleteEndOfLine) {
            range = removal(QTextCursor::EndOfBlock);
        } else if (e->key() == Qt::Key_Backspace) {
            range = removal(QTextCursor::PreviousCharacter);
        } else if (e->key() == Qt::Key_Delete && !(e->modifiers() & Qt::ShiftModifier)) {
            range = removal(QTextCursor::NextCharacter);
        } else if (!e->text().isEmpty() && (e->text().at(0).isPrint()
                                            || e->key() == Qt::Key_Return
                                            || e->key() == Qt::Key_Enter
                                            || e->key() == Qt::Key_Tab)
                   && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            inserting = true;
            int ascii = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
                            ? 13 : int(e->text().at(0).unicode());
            const int before = ascii;
            emit KeyPress(ascii);
            if (ascii == 0)
                return;
            if (!editAllowed(range.first, range.second, true))
                return;
            QTextCursor c = textCursor();
            if (ascii != before) {
                c.insertText(ascii == 13 ? QStringLiteral("\n") : QString(QChar(ascii)),
                             platform::Protection::insertionFormat(c));
                setTextCursor(c);
                return;
            }
            // Typed text never takes protection from the text around it.
            if (platform::Protection::unprotectInsertion(c))
                setTextCursor(c);
        } else {
            isEdit = false;
        }
        if (isEdit && !inserting) {
            if (e->key() == Qt::Key_Backspace) {
                int ascii = 8;
                emit KeyPress(ascii);
                if (ascii == 0)
                    return;
            }
            if (!editAllowed(range.first, range.second, false))
                return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void RichTextBox::keyReleaseEvent(QKeyEvent *e)
{
    int code = platform::VbKeyCode(e->key());
    emit KeyUp(code, platform::VbShift(e->modifiers()));
    if (code == 0)
        return;
    QPlainTextEdit::keyReleaseEvent(e);
}

void RichTextBox::mousePressEvent(QMouseEvent *e)
{
    needDocument();
    const QPoint p = e->position().toPoint();
    emit MouseDown(vbButton(e->button()), platform::VbShift(e->modifiers()), p.x(), p.y());
    QPlainTextEdit::mousePressEvent(e);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent *e)
{
    needDocument();
    // Committed text is an insertion like a typed key.
    if (!e->commitString().isEmpty() && !isReadOnly()) {
        long s, en;
        GetSel(s, en);
        if (!editAllowed(s, en, true)) {
            e->ignore();
            return;
        }
        QTextCursor c = textCursor();
        if (platform::Protection::unprotectInsertion(c))
            setTextCursor(c);
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    emit MouseUp(vbButton(e->button()), platform::VbShift(e->modifiers()), p.x(), p.y());
}

// ---- one-line fields --------------------------------------------------------

void RichTextBox::SetSingleLine(bool single)
{
    needDocument();
    m_singleLine = single;
    setVerticalScrollBarPolicy(single ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(single ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setTabChangesFocus(single);
    if (single) {
        setFieldHeight();
        if (document()->blockCount() > 1)
            setText(Text().remove(QStringLiteral("\r\n")));
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void RichTextBox::setFieldHeight()
{
    const int h = fontMetrics().height() + 2 * frameWidth()
                  + int(2 * document()->documentMargin()) + 2;
    setFixedHeight(h);
}

// ---- character-set scans (UpTo, Span) -----------------------------------------


void RichTextBox::UpTo(const QString &characterSet, bool forward, bool negate)
{
    needDocument();
    long s, e;
    GetSel(s, e);
    // Moving up to a member passes over the non-members.
    const int stop = m_store.scanOver(ToDocPos(forward ? e : s), characterSet, negate, forward);
    const long p = FromDocPos(stop);
    SetSel(p, p);
}

void RichTextBox::Span(const QString &characterSet, bool forward, bool negate)
{
    needDocument();
    long s, e;
    GetSel(s, e);
    const int stop = m_store.scanOver(ToDocPos(forward ? e : s), characterSet, !negate, forward);
    const long p = FromDocPos(stop);
    if (forward)
        SetSel(s, std::max(p, e));
    else
        SetSel(std::min(p, s), e);
}
