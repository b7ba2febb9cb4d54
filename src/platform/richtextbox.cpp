#include "platform/richtextbox.h"
#include "platform/textsearch.h"
#include "platform/vbkeys.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {
// Custom character property that marks protected text.
constexpr int ProtectedProperty = QTextFormat::UserProperty + 1;

long crlfStart(const QTextBlock &b) { return long(b.position()) + b.blockNumber(); }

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

RichTextBox::RichTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &RichTextBox::onDocChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::onCursorMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, &RichTextBox::onCursorMoved);
}

RichTextBox::~RichTextBox()
{
    // A batch still open when the control dies must not leave the document's
    // edit block counter unbalanced.
    while (m_batchDepth > 0)
        endBatch();
}

QString RichTextBox::NormalizeBreaks(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QChar::ParagraphSeparator))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QChar::ParagraphSeparator) {
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}

// ---- position mapping -------------------------------------------------------

long RichTextBox::FromDocPos(int docPos) const
{
    if (m_lastBlock.isValid() && m_lastBlock.document() == document() && docPos >= m_lastPos
        && docPos < m_lastPos + m_lastLength)
        return long(docPos) + m_lastNumber;
    QTextBlock b = document()->findBlock(docPos);
    if (!b.isValid())
        b = document()->lastBlock();
    return long(docPos) + b.blockNumber();
}

int RichTextBox::ToDocPos(long p) const
{
    if (p <= 0)
        return 0;
    const QTextDocument *doc = document();
    auto spans = [](const QTextBlock &b, long pos) {
        const long s = crlfStart(b);
        return pos >= s && pos < s + b.length() + 1;   // text, CR and LF
    };
    // The cached block's place, without walking the document's trees again.
    if (m_lastBlock.isValid() && m_lastBlock.document() == doc) {
        const long s = long(m_lastPos) + m_lastNumber;
        if (p >= s && p < s + m_lastLength + 1) {
            const long off = p - s;
            if (off <= m_lastLength - 1)
                return m_lastPos + int(off);
            const QTextBlock n = m_lastBlock.next();
            return n.isValid() ? m_lastPos + m_lastLength : m_lastPos + m_lastLength - 1;
        }
    }
    QTextBlock b = m_lastBlock;
    if (!b.isValid() || b.document() != doc || !spans(b, p)) {
        // Passes move forward through the text: walk on from the cached block
        // for a while, adding up lengths, before searching the whole document.
        QTextBlock n;
        if (b.isValid() && b.document() == doc && p > long(m_lastPos) + m_lastNumber) {
            long s = long(m_lastPos) + m_lastNumber;
            QTextBlock w = b;
            for (int steps = 0; steps < 256 && w.isValid(); ++steps) {
                const long next = s + w.length() + 1;   // the line, CR and LF
                if (p < next) {
                    n = w;
                    break;
                }
                s = next;
                w = w.next();
            }
        }
        if (n.isValid()) {
            b = n;
        } else {
            int lo = 0, hi = doc->blockCount() - 1;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (crlfStart(doc->findBlockByNumber(mid)) <= p)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            b = doc->findBlockByNumber(lo);
        }
        m_lastBlock = b;
        m_lastPos = b.position();
        m_lastNumber = b.blockNumber();
        m_lastLength = b.length();
    }
    const long off = p - crlfStart(b);
    const int len = b.length() - 1;
    if (off <= len)
        return b.position() + int(off);
    return b.next().isValid() ? b.next().position() : b.position() + len;
}

QTextBlock RichTextBox::BlockForLine(long line) const
{
    return document()->findBlockByNumber(int(line));
}

QTextCursor RichTextBox::docCursor(long start, long end) const
{
    QTextCursor c(document());
    c.setPosition(ToDocPos(start));
    c.setPosition(ToDocPos(end), QTextCursor::KeepAnchor);
    return c;
}

// ---- text -------------------------------------------------------------------

QString RichTextBox::Text() const
{
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return raw;
}

void RichTextBox::setText(const QString &text)
{
    ++m_ops;
    const bool wasDeferred = deferred();
    document()->setPlainText(NormalizeBreaks(text));
    m_lastBlock = QTextBlock();
    m_protFirst = m_protLast = QTextCursor();
    m_batchLength = TextLength();
    m_selStart = m_selEnd = 0;
    if (!wasDeferred)
        setTextCursor(QTextCursor(document()));
    if (m_batchDepth > 0)
        m_textChangePending = true;
    --m_ops;
    flushChange();
}

long RichTextBox::TextLength() const
{
    const QTextDocument *doc = document();
    return long(doc->characterCount() - 1) + (doc->blockCount() - 1);
}

QString RichTextBox::GetTextRange(long start, long end) const
{
    const long total = TextLength();
    if (start < 0)
        start = 0;
    if (end < 0 || end > total)
        end = total;
    if (start >= end)
        return {};
    QString out;
    out.reserve(int(end - start));
    QTextBlock b = document()->findBlock(ToDocPos(start));
    // An LF offset maps to the next block; step back so its LF is included.
    if (b.isValid() && crlfStart(b) > start)
        b = b.previous();
    for (; b.isValid(); b = b.next()) {
        const long s = crlfStart(b);
        if (s >= end)
            break;
        QString seg = b.text();
        if (b.next().isValid())
            seg += QStringLiteral("\r\n");
        const long from = std::max(start, s) - s;
        const long to = std::min(end, s + long(seg.size())) - s;
        if (to > from)
            out += QStringView(seg).mid(from, to - from);
    }
    return out;
}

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
    // Inside a batch the pass selects every token it colours: spare it the
    // length query when the range is already in order and inside the text.
    if (m_batchDepth > 0 && start >= 0 && start <= end && end <= m_batchLength) {
        const bool moved = start != m_selStart || end != m_selEnd;
        m_selStart = start;
        m_selEnd = end;
        if (moved)
            emitSelChange();
        return;
    }
    const long total = TextLength();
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
            emitSelChange();
        return;
    }
    applySelection();
}

void RichTextBox::applySelection()
{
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
    QString t = NormalizeBreaks(text);
    if (m_singleLine)
        t.remove(QLatin1Char('\n'));
    ++m_ops;
    QTextDocument *doc = document();
    const bool undoWas = doc->isUndoRedoEnabled();
    if (!canUndo && undoWas)
        doc->setUndoRedoEnabled(false);
    QTextCursor c = docCursor(s, e);
    // The new text takes the look of the text before it, or the look set on
    // the empty selection just before; it is never protected by inheritance.
    QTextCharFormat f = c.charFormat();
    if (m_pendingPos == s)
        f.merge(m_pendingFormat);
    f.setProperty(ProtectedProperty, false);
    m_pendingPos = -1;
    m_pendingFormat = QTextCharFormat();
    c.insertText(t, f);
    if (!canUndo && undoWas)
        doc->setUndoRedoEnabled(true);
    m_lastBlock = QTextBlock();
    m_batchLength = TextLength();
    const long caret = FromDocPos(c.position());
    m_selStart = m_selEnd = caret;
    if (m_batchDepth > 0)
        m_textChangePending = true;
    if (!deferred())
        applySelection();
    --m_ops;
    flushChange();
}

// ---- lines ------------------------------------------------------------------

long RichTextBox::GetLineCount() const { return document()->blockCount(); }

long RichTextBox::LineFromChar(long charPos) const
{
    if (charPos < 0)
        charPos = SelStart();
    return document()->findBlock(ToDocPos(charPos)).blockNumber();
}

long RichTextBox::LineIndex(long line) const
{
    if (line < 0)
        line = LineFromChar(-1);
    const QTextBlock b = BlockForLine(line);
    return b.isValid() ? crlfStart(b) : -1;
}

long RichTextBox::LineLength(long charPos) const
{
    const QTextBlock b = document()->findBlock(ToDocPos(charPos < 0 ? SelStart() : charPos));
    return b.isValid() ? b.length() - 1 : 0;
}

QString RichTextBox::GetLine(long line) const
{
    const QTextBlock b = BlockForLine(line);
    return b.isValid() ? b.text() : QString();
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
    if (what.isEmpty())
        return -1;
    const long total = TextLength();
    if (end < 0 || end > total)
        end = total;
    if (start < 0)
        start = 0;
    if (start >= end)
        return -1;
    // Whole words are judged in the whole text, as the find dialog judges them.
    const long pos = platform::FindInText(Text(), what, start, end, options & rtfMatchCase,
                                          options & rtfWholeWord);
    if (pos >= 0 && !(options & rtfNoHighlight))
        SetSel(pos, pos + what.size());
    return pos;
}

// ---- character formats ------------------------------------------------------

void RichTextBox::SetRangeFormat(long start, long end, const QColor &color, bool bold,
                                 bool italic, bool isProtected)
{
    if (start >= end)
        return;
    const int a = ToDocPos(start), b = ToDocPos(end);
    QTextCharFormat f;
    f.setForeground(color);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    // The protected flag is written only where protection was given (or is
    // given now): an extra property on every token costs a pass about a tenth.
    const bool mayBeProtected = m_protFirst.isNull() ? false
                                : a < m_protLast.position() && b > m_protFirst.position();
    if (isProtected || mayBeProtected)
        f.setProperty(ProtectedProperty, isProtected);
    if (isProtected) {
        if (m_protFirst.isNull()) {
            m_protFirst = QTextCursor(document());
            m_protLast = QTextCursor(document());
            m_protFirst.setPosition(a);
            m_protLast.setPosition(b);
        } else {
            if (a < m_protFirst.position())
                m_protFirst.setPosition(a);
            if (b > m_protLast.position())
                m_protLast.setPosition(b);
        }
    }
    ++m_formatOp;
    // Inside a batch the batch's own cursor does the work: a copy would detach
    // and register a new cursor with the document on every call.
    QTextCursor own;
    QTextCursor &c = m_batchDepth > 0 ? m_batchCursor : (own = QTextCursor(document()));
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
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

QColor RichTextBox::SelColor() const
{
    const QTextCharFormat f = formatAtSel(this);
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color()
                                                       : palette().color(QPalette::Text);
}

bool RichTextBox::SelBold() const { return formatAtSel(this).fontWeight() >= QFont::Bold; }
bool RichTextBox::SelItalic() const { return formatAtSel(this).fontItalic(); }
bool RichTextBox::SelProtected() const { return formatAtSel(this).boolProperty(ProtectedProperty); }

void RichTextBox::mergeSelFormat(const QTextCharFormat &f)
{
    long s, e;
    GetSel(s, e);
    if (s == e) {
        // On an empty selection the look applies to the next text put there.
        if (m_pendingPos != s)
            m_pendingFormat = QTextCharFormat();
        m_pendingPos = s;
        m_pendingFormat.merge(f);
        return;
    }
    ++m_formatOp;
    docCursor(s, e).mergeCharFormat(f);
    --m_formatOp;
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
    const int p = ToDocPos(pos);
    QTextCursor c(document());
    c.setPosition(p);
    c.setPosition(std::min(p + 1, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    return c.charFormat().boolProperty(ProtectedProperty);
}

namespace {
// True when any character in document positions [a, b) is protected.
bool docRangeProtected(const QTextDocument *doc, int a, int b)
{
    if (a >= b)
        return false;
    for (QTextBlock blk = doc->findBlock(a); blk.isValid() && blk.position() < b; blk = blk.next()) {
        for (auto it = blk.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int fs = frag.position(), fe = fs + frag.length();
            if (fe > a && fs < b && frag.charFormat().boolProperty(ProtectedProperty))
                return true;
        }
        // The line break belongs to the line: it is protected with its last character.
        const int sep = blk.position() + blk.length() - 1;
        if (sep >= a && sep < b && blk.next().isValid() && blk.length() > 1) {
            QTextCursor c(const_cast<QTextDocument *>(doc));
            c.setPosition(sep);
            if (c.charFormat().boolProperty(ProtectedProperty))
                return true;
        }
    }
    return false;
}
} // namespace

bool RichTextBox::RangeHasProtected(long start, long end) const
{
    return docRangeProtected(document(), ToDocPos(start), ToDocPos(end));
}

// Whether a user edit that removes document range [a, b) and, when inserting,
// puts text at a, may proceed.
bool RichTextBox::editAllowed(long start, long end, bool inserting) const
{
    const QTextDocument *doc = document();
    const int a = ToDocPos(start), b = ToDocPos(end);
    if (docRangeProtected(doc, a, b))
        return false;
    if (!inserting)
        return true;
    // New text takes the format of the character before it (of the first
    // character at the very start of a line).
    QTextCursor c(const_cast<QTextDocument *>(doc));
    c.setPosition(a);
    if (c.atBlockStart()) {
        if (a >= doc->characterCount() - 1)
            return true;
        c.setPosition(a + 1);
    }
    return !c.charFormat().boolProperty(ProtectedProperty);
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
    document()->setDefaultFont(f);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
    // Text typed at the caret takes the default look, unprotected.
    QTextCharFormat cf;
    cf.setForeground(color);
    cf.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cf.setFontItalic(italic);
    cf.setProperty(ProtectedProperty, false);
    if (!deferred()) {
        QTextCursor c = textCursor();
        if (!c.hasSelection()) {
            c.mergeCharFormat(cf);
            setTextCursor(c);
        }
    }
    --m_formatOp;
    if (m_singleLine)
        setFieldHeight();
}

void RichTextBox::SetAllFormat(const QString &face, int twips, const QColor &color, bool bold,
                               bool italic)
{
    const QFont font = MakeFont(face, twips);
    QTextCharFormat f;
    f.setFontFamilies(font.families());
    f.setFontStyleHint(font.styleHint());
    f.setFontFixedPitch(font.fixedPitch());
    f.setFontPointSize(twips / 20.0);
    f.setForeground(color);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    ++m_formatOp;
    document()->setDefaultFont(font);
    QTextCursor c = m_batchDepth > 0 ? m_batchCursor : QTextCursor(document());
    c.setPosition(0);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
    if (!deferred() && !textCursor().hasSelection()) {
        QTextCursor caret = textCursor();
        caret.mergeCharFormat(f);
        setTextCursor(caret);
    }
    --m_formatOp;
    if (m_singleLine)
        setFieldHeight();
}

void RichTextBox::ResetAllFormat(const QString &face, int twips, const QColor &color, bool bold,
                                 bool italic)
{
    // Face and size go to the document's default font rather than into every
    // character's format: the pass that follows merges colours into those
    // formats, and each property they carry makes every merge dearer.
    const QFont font = MakeFont(face, twips);
    QTextCharFormat f;
    f.setForeground(color);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    m_protFirst = m_protLast = QTextCursor();
    ++m_formatOp;
    if (document()->defaultFont() != font)
        document()->setDefaultFont(font);
    QTextCursor c = m_batchDepth > 0 ? m_batchCursor : QTextCursor(document());
    c.setPosition(0);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.setCharFormat(f);
    if (!deferred() && !textCursor().hasSelection()) {
        QTextCursor caret = textCursor();
        caret.setCharFormat(f);
        setTextCursor(caret);
    }
    --m_formatOp;
    if (m_singleLine)
        setFieldHeight();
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
    m_box->endBatch();
    m_box->beginBatch();
}

void RichTextBox::beginBatch()
{
    if (m_batchDepth++ > 0)
        return;
    // Take over the visible selection as the logical one.
    if (!m_selHidden) {
        const QTextCursor c = textCursor();
        m_selStart = FromDocPos(c.selectionStart());
        m_selEnd = FromDocPos(c.selectionEnd());
    }
    // (Turning undo off empties its stacks.)
    m_undoWasEnabled = document()->isUndoRedoEnabled() && !m_batchRecordsUndo;
    if (m_undoWasEnabled)
        document()->setUndoRedoEnabled(false);
    m_batchCursor = QTextCursor(document());
    m_batchCursor.beginEditBlock();
    m_batchLength = TextLength();
}

void RichTextBox::endBatch()
{
    if (m_batchDepth == 0)
        return;
    if (--m_batchDepth > 0)
        return;
    ++m_formatOp;   // the coalesced change at the end of the block is ours
    m_batchCursor.endEditBlock();
    --m_formatOp;
    m_batchCursor = QTextCursor();
    if (m_undoWasEnabled)
        document()->setUndoRedoEnabled(true);
    m_lastBlock = QTextBlock();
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
        if (m_batchDepth == 0) {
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

void RichTextBox::onContentsChange(int, int, int)
{
    ++m_relayouts;
    if (m_formatOp > 0 || m_batchDepth > 0)
        return;
    m_lastBlock = QTextBlock();   // positions after the change have moved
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
    emitSelChange();
}

void RichTextBox::emitSelChange()
{
    if (m_selStart == m_notifiedStart && m_selEnd == m_notifiedEnd)
        return;
    m_notifiedStart = m_selStart;
    m_notifiedEnd = m_selEnd;
    if (m_eventMask & ENM_SELCHANGE)
        emit SelChange();
}

// ---- undo and clipboard -----------------------------------------------------

void RichTextBox::EmptyUndoBuffer() { document()->clearUndoRedoStacks(); }

void RichTextBox::Undo()
{
    if (document()->isUndoAvailable())
        undo();
}

bool RichTextBox::CanUndo() const { return document()->isUndoAvailable(); }

void RichTextBox::Cut()
{
    long s, e;
    GetSel(s, e);
    if (s == e || !editAllowed(s, e, false))
        return;
    cut();
}

void RichTextBox::Copy()
{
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
    long s, e;
    GetSel(s, e);
    if (s == e || !editAllowed(s, e, false))
        return;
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
    QTextCursor c = textCursor();
    c.insertText(t);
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
            if (ascii != before) {
                QTextCursor c = textCursor();
                c.insertText(ascii == 13 ? QStringLiteral("\n") : QString(QChar(ascii)));
                setTextCursor(c);
                return;
            }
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
    const QPoint p = e->position().toPoint();
    emit MouseDown(vbButton(e->button()), platform::VbShift(e->modifiers()), p.x(), p.y());
    QPlainTextEdit::mousePressEvent(e);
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

namespace {

// The place (document position) where a scan from docPos stops: forward, before
// the first character whose membership differs from `over`; backward, after it.
// A block separator stands for the line break.
int scanOver(const QTextDocument *doc, int docPos, const QString &set, bool over, bool forward)
{
    const bool breakIsMember = set.contains(QLatin1Char('\r')) || set.contains(QLatin1Char('\n'));
    auto member = [&](QChar c) { return set.contains(c); };
    QTextBlock b = doc->findBlock(docPos);
    if (!b.isValid())
        b = doc->lastBlock();
    if (forward) {
        while (b.isValid()) {
            const QString t = b.text();
            for (int i = std::max(0, docPos - b.position()); i < t.size(); ++i)
                if (member(t.at(i)) != over)
                    return b.position() + i;
            if (!b.next().isValid())
                return b.position() + int(t.size());
            if (breakIsMember != over)
                return b.position() + int(t.size());
            b = b.next();
            docPos = b.position();
        }
        return docPos;
    }
    int q = std::min(docPos, b.position() + int(b.text().size()));
    QString t = b.text();
    while (q > 0) {
        if (q == b.position()) {
            // The character before a block's start is the previous line's break.
            if (breakIsMember != over)
                return q;
            b = b.previous();
            t = b.text();
            q = b.position() + int(t.size());
            continue;
        }
        if (member(t.at(q - 1 - b.position())) != over)
            return q;
        --q;
    }
    return 0;
}

} // namespace

void RichTextBox::UpTo(const QString &characterSet, bool forward, bool negate)
{
    long s, e;
    GetSel(s, e);
    // Moving up to a member passes over the non-members.
    const int stop = scanOver(document(), ToDocPos(forward ? e : s), characterSet, negate, forward);
    const long p = FromDocPos(stop);
    SetSel(p, p);
}

void RichTextBox::Span(const QString &characterSet, bool forward, bool negate)
{
    long s, e;
    GetSel(s, e);
    const int stop = scanOver(document(), ToDocPos(forward ? e : s), characterSet, !negate, forward);
    const long p = FromDocPos(stop);
    if (forward)
        SetSel(s, std::max(p, e));
    else
        SetSel(std::min(p, s), e);
}
