#include "platform/richtextbox.h"
#include "platform/accessibletext.h"
#include "platform/documentsearch.h"
#include "platform/keyedit.h"
#include "platform/lookspainter.h"
#include "platform/menupoint.h"
#include "platform/vbkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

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
    : platform::PlainTextView(parent),
      m_store(document(), m_looks, this),
      m_prot(m_store, m_looks),
      m_edits(m_store, m_looks, m_prot, *this),
      m_display(*this, m_store, m_looks),
      m_blocks(m_store, m_looks, *this),
      m_edge(m_store, m_prot, m_edits, *this),
      m_formats(m_store, m_looks, m_prot, *this)
{
    m_looks.setUndoItems(this);
    // Assistive tools read and edit the control through its own interface.
    platform::InstallAccessibleText();
    // Shift+F10 asks for its context menu, as the menu key does.
    platform::InstallShiftF10Menu();
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The scroll bars' places fill their background: a scroll bar redrawn as
    // the view moves does not make the windows beneath it draw their frames
    // and captions again.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()})
        if (QWidget *place = bar->parentWidget(); place && place != this)
            place->setAutoFillBackground(true);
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
        if (!m_store.inBatch() && !m_store.held() && m_store.lineCountInStep())
            m_store.placeGapAt(textCursor().blockNumber());
    });
    m_looks.setBase(palette().color(QPalette::Text).rgb(), false, false);
    m_store.rebuildLines();
}

RichTextBox::~RichTextBox()
{
    // A batch or undo step still open when the control dies must not leave the
    // document's edit block counter unbalanced.
    while (m_blocks.batchDepth() > 0)
        m_blocks.endBatch();
    if (m_blocks.inStep()) {
        disconnect(document(), nullptr, this, nullptr);
        m_blocks.dropSteps();
    }
}

int RichTextBox::undoItems() const { return m_store.held() ? 0 : document()->availableUndoSteps(); }

void RichTextBox::setViewTextColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

// ---- text (the edits are TextEdits') ----------------------------------------

void RichTextBox::setText(const QString &text) { m_edits.setText(text); }

// ---- the text store ------------------------------------------------------------

QString RichTextBox::NormalizeBreaks(const QString &text) { return platform::TextStore::NormalizeBreaks(text); }
long RichTextBox::FromDocPos(int docPos) const { return m_store.FromDocPos(docPos); }
int RichTextBox::ToDocPos(long crlfPos) const { return m_store.ToDocPos(crlfPos); }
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
    if (m_store.inBatch() && start >= 0 && start <= end && end <= total) {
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

// Inside an edit block (an undo step, a block a caller opened) the document
// tells its layout of the lines it changed only when the block closes: until
// then a line whose text changed keeps the lines of its old layout. Shown a
// caret past their end where the view must scroll to it, the edit asks that
// layout for a line there, gets none and crashes. So a line whose layout does
// not cover its text is laid out anew first.
void RichTextBox::layOutAsItIs(const QTextBlock &block)
{
    QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || layout->lineCount() == 0)
        return;   // (laid out when it is first measured)
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    if (last.textStart() + last.textLength() == block.length() - 1)
        return;
    layout->clearLayout();
    document()->documentLayout()->blockBoundingRect(block);
}

void RichTextBox::applySelection()
{
    if (m_store.held())
        return;   // shown when the text is put into the document
    // (Kept from before the text changed, the range may reach past it.)
    const int end = document()->characterCount() - 1;
    QTextCursor c(document());
    c.setPosition(std::clamp(ToDocPos(m_selStart), 0, end));
    c.setPosition(std::clamp(ToDocPos(m_selEnd), 0, end), QTextCursor::KeepAnchor);
    // An LF offset is the next line's start: keep the selection on characters
    // the document has.
    m_selStart = FromDocPos(c.selectionStart());
    m_selEnd = FromDocPos(c.selectionEnd());
    layOutAsItIs(c.block());
    layOutAsItIs(document()->findBlock(c.anchor()));
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    long s, e;
    GetSel(s, e);
    return GetTextRange(s, e);
}

void RichTextBox::setSelText(const QString &text) { ReplaceSel(text, true); }

bool RichTextBox::UserReplaceSel(const QString &text) { return m_edge.replaceSelection(text); }

bool RichTextBox::UserReplaceRange(long start, long end, const QString &text)
{
    const long length = TextLength();
    start = std::clamp(start, 0L, length);
    end = std::clamp(end, 0L, length);
    return m_edge.replace(ToDocPos(start), ToDocPos(end), text);
}

bool RichTextBox::UserDelete() { return m_edge.removeSelectionOrNext(); }

bool RichTextBox::UserWritable() const { return m_edge.writable(); }

RichTextBox::CheckRun::CheckRun(RichTextBox *box) : m_box(box)
{
    if (m_box)
        m_box->m_edge.beginCheck();
}

RichTextBox::CheckRun::~CheckRun()
{
    if (m_box)
        m_box->m_edge.endCheck();
}

void RichTextBox::ReplaceSel(const QString &text, bool canUndo)
{
    long s, e;
    GetSel(s, e);
    m_edits.replaceSel(s, e, text, canUndo);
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
                         bool backward)
{
    if (what.isEmpty())
        return -1;
    needDocument();
    const long total = TextLength();
    if (end < 0 || end > total)
        end = total;
    return platform::FindInDocument(document(), what, std::max(start, 0L), end,
                                    options & rtfMatchCase, options & rtfWholeWord, backward);
}

long RichTextBox::ReplaceAll(const QString &what, const QString &with, long start, long end,
                             int options)
{
    return m_edits.replaceAll(what, with, start, end, options & rtfMatchCase, options & rtfWholeWord);
}

// ---- character formats (Formats') -------------------------------------------

void RichTextBox::SetRangeFormat(long start, long end, const QColor &color, bool bold,
                                 bool italic, bool isProtected)
{
    m_formats.setRangeLook(start, end, color.rgb(), bold, italic, isProtected);
}

void RichTextBox::SetRangeLook(long start, long end, QRgb rgb, bool bold, bool italic,
                               bool isProtected)
{
    m_formats.setRangeLook(start, end, rgb, bold, italic, isProtected);
}

QColor RichTextBox::SelColor() const { return m_formats.selColor(); }
bool RichTextBox::SelBold() const { return m_formats.selBold(); }
bool RichTextBox::SelItalic() const { return m_formats.selItalic(); }
void RichTextBox::setSelColor(const QColor &color) { m_formats.setSelColor(color); }
void RichTextBox::setSelBold(bool bold) { m_formats.setSelBold(bold); }
void RichTextBox::setSelItalic(bool italic) { m_formats.setSelItalic(italic); }
QTextCharFormat RichTextBox::CharFormatAt(long pos) const { return m_formats.formatAt(pos); }
bool RichTextBox::IsProtectedAt(long pos) const { return m_formats.protectedAt(pos); }
bool RichTextBox::RangeHasProtected(long start, long end) const { return m_formats.rangeProtected(start, end); }
QFont RichTextBox::MakeFont(const QString &face, int twips) { return platform::Formats::makeFont(face, twips); }

void RichTextBox::SetDefaultFormat(const QString &face, int twips, const QColor &color, bool bold,
                                   bool italic)
{
    m_formats.setDefault(MakeFont(face, twips), color, bold, italic);
}

void RichTextBox::SetAllFormat(const QString &face, int twips, const QColor &color, bool bold,
                               bool italic)
{
    m_formats.setAll(MakeFont(face, twips), color, bold, italic);
}

void RichTextBox::ResetAllFormat(const QString &face, int twips, const QColor &color, bool bold,
                                 bool italic)
{
    m_formats.resetAll(MakeFont(face, twips), color, bold, italic);
}

void RichTextBox::paintEvent(QPaintEvent *e)
{
    // While an edit block is open the document holds back what changed: the
    // relayout that new formats need would make it forget that. The lines are
    // shown when the block closes.
    if (!m_store.inBatch() && !m_blocks.inStep() && !m_store.unreported())
        m_display.showRuns();
    // The lines are drawn with their looks' colours (see PaintLooks), from
    // the top to the bottom of what needs a repaint. Parts far apart (the
    // line of a new selection at the top, the lines a scroll uncovered at the
    // bottom) are drawn one by one.
    const QList<QRect> bands =
        platform::LooksDisplay::paintBands(e->region(), fontMetrics().lineSpacing());
    for (const QRect &band : bands) {
        QPainter painter(viewport());
        platform::PaintLooks(painter, *this, m_looks, band);
    }
}

// ---- batches, undo steps and a held text (EditBlocks') -------------------------

void RichTextBox::HoldText(QString text) { m_edits.holdText(std::move(text)); }
void RichTextBox::ReleaseText() { m_edits.releaseText(); }

void RichTextBox::beginBatch()
{
    if (!m_blocks.beginBatch())
        return;
    // Take over the visible selection as the logical one.
    if (!m_selHidden && !m_store.held()) {
        const QTextCursor c = textCursor();
        m_selStart = FromDocPos(c.selectionStart());
        m_selEnd = FromDocPos(c.selectionEnd());
    }
}

void RichTextBox::endBatch()
{
    if (!m_blocks.endBatch())
        return;
    if (m_looks.dirty())
        ++m_relayouts;   // the looks the batch gave are laid out once, when shown
    displayChanged();
    if (!m_selHidden)
        applySelection();
    flushChange();
}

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
    if (!m_box || m_box->m_blocks.batchDepth() != 1)
        return;
    m_box->endBatch();   // (a held text goes into the document)
    // What is done so far is shown now: a paint while the batch is open
    // again could not show the new looks.
    if (m_box->Redraw())
        m_box->viewport()->repaint();
    m_box->beginBatch();
}

RichTextBox::UndoStep::UndoStep(RichTextBox *box) : UndoStep(box, 0) {}

RichTextBox::UndoStep::UndoStep(RichTextBox *box, int continuing) : m_box(box)
{
    if (m_box)
        m_box->m_blocks.beginStep(continuing);
}

RichTextBox::UndoStep::~UndoStep()
{
    if (m_box && m_box->m_blocks.endStep()) {
        m_box->displayChanged();
        m_box->flushChange();
    }
}

// ---- redraw, selection display -------------------------------------

void RichTextBox::SetRedraw(bool on) { m_display.setRedraw(on); }
bool RichTextBox::Redraw() const { return viewport()->updatesEnabled(); }

void RichTextBox::HideSelection(bool hide)
{
    if (m_selHidden == hide)
        return;
    if (hide) {
        if (!m_store.inBatch() && !m_store.held()) {
            const QTextCursor c = textCursor();
            m_selStart = FromDocPos(c.selectionStart());
            m_selEnd = FromDocPos(c.selectionEnd());
        }
        m_selHidden = true;
    } else {
        m_selHidden = false;
        if (!m_store.inBatch())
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
    if (m_store.held() && m_store.ownWrites() == 0 && m_store.ownFormats() == 0) {
        // Someone wrote into the empty document behind the control's back:
        // the document's text is the text now.
        m_store.heldText().drop();
        m_store.rebuildLines();
    }
    ++m_relayouts;
    m_store.forgetCopies();
    m_store.reported();   // whatever the document held back, it has reported now
    // Our own operations keep the runs in step themselves (a batch reports its
    // changes only when it ends, merged into one range).
    if (m_store.ownFormats() > 0 || m_store.inBatch())
        return;
    m_store.forgetPositions();   // positions after the change have moved
    if (m_store.ownWrites() > 0) {
        m_changeOwed = true;
        return;
    }
    const bool moved = m_store.followChange(pos, removed, added);
    // An undo step of ours knows whether its text changed; any other change
    // reported counts as one of the text.
    if (!m_blocks.closingStep() || m_store.stepWritten() || moved)
        m_changeOwed = true;
}

void RichTextBox::onDocChanged()
{
    if (m_store.ownWrites() == 0 && !m_store.inBatch())
        flushChange();
}

void RichTextBox::flushChange()
{
    if (m_store.ownWrites() > 0 || m_store.inBatch() || !m_changeOwed)
        return;
    m_changeOwed = false;
    if (m_eventMask & ENM_CHANGE)
        emit Change();
}

void RichTextBox::onCursorMoved()
{
    if (deferred() || m_store.ownWrites() > 0)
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
    if (!m_store.inBatch() && !m_store.held() && !m_gapTimer.isActive())   // (a pass moves it at every token)
        m_gapTimer.start();
    if (m_eventMask & ENM_SELCHANGE)
        emit SelChange();
}

// ---- undo and clipboard -----------------------------------------------------

void RichTextBox::EmptyUndoBuffer() { document()->clearUndoRedoStacks(); }

void RichTextBox::Undo()
{
    // Undo changes the text as the user's edit does.
    if (!m_edge.writable())
        return;
    needDocument();
    m_store.forgetCopies();
    if (document()->isUndoAvailable())
        undo();
}

bool RichTextBox::CanUndo() const { return document()->isUndoAvailable(); }

void RichTextBox::Cut() { m_edge.cut(); }

void RichTextBox::Copy()
{
    m_edge.prepare();
    // What the screen shows selected (see createMimeDataFromSelection).
    if (textCursor().hasSelection())
        copy();
}

void RichTextBox::Paste()
{
    if (!CanPaste() || !m_edge.writable())
        return;
    m_edge.prepare();
    paste();   // goes through insertFromMimeData, the user's edge
}

void RichTextBox::Clear() { m_edge.removeSelection(); }

bool RichTextBox::CanPaste() const
{
    const QMimeData *md = QApplication::clipboard()->mimeData();
    return md && md->hasText() && !isReadOnly();
}

bool RichTextBox::SelectionEditAllowed(bool inserting) const
{
    const auto [a, b] = m_edge.selection();
    return m_edge.allows(a, b, inserting);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

// Paste by every route (Ctrl+V, Shift+Insert, the middle button) and a drop
// come here, with the caret where the text goes.
void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || !m_edge.writable())
        return;
    if (m_dropMove.start >= 0) {
        // The drop of a drag within the control, at the caret (see dropEvent).
        const auto [start, end] = std::exchange(m_dropMove, {});
        moveText(start, end, FromDocPos(textCursor().position()));
        return;
    }
    const QString t = m_edits.insertable(source->text());
    const auto [a, b] = m_edge.selection();
    if (!m_edge.allows(a, b, true, t))
        return;
    m_store.forgetCopies();
    QTextCursor c = textCursor();
    c.insertText(t);
    setTextCursor(c);
}

// The text the screen shows selected (copy, drag), not a pass's own selection.
QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    auto *md = new QMimeData;
    md->setText(m_edge.selectedText());
    return md;
}

void RichTextBox::dropEvent(QDropEvent *e)
{
    if (!m_edge.writable()) {
        e->ignore();
        return;
    }
    m_edge.prepare();
    const QTextCursor at = cursorForPosition(e->position().toPoint());
    if (!m_edge.allows(at.position(), at.position(), true)) {
        e->ignore();
        return;
    }
    // A drag that moves text within the control (its drags start on the
    // viewport). The edit's own drop removes the text and inserts it at the
    // drop in one edit block, which the document reports as one change of
    // everything between: the looks of the lines between would be lost. So
    // the drop goes on as a copy, and its insertion is the control's own
    // move (see insertFromMimeData). Protected text is copied, not moved.
    bool moving = false;
    if ((e->source() == viewport() || e->source() == this) && e->dropAction() == Qt::MoveAction) {
        const auto [a, b] = m_edge.selection();
        if (m_edge.allows(a, b, false)) {
            m_dropMove = {FromDocPos(a), FromDocPos(b)};
            moving = true;
        }
        e->setDropAction(Qt::CopyAction);
    }
    QPlainTextEdit::dropEvent(e);
    m_dropMove = {};
    if (moving)
        onCursorMoved();   // the caret after the moved text, reported once the drop is done
}

void RichTextBox::moveText(long start, long end, long to)
{
    const QString text = GetTextRange(start, end);
    const long at = to >= end ? to - (end - start) : std::min(to, start);
    UndoStep step(this);
    m_edits.replaceSel(start, end, QString(), true);
    m_edits.replaceSel(at, at, text, true);
}

void RichTextBox::contextMenuEvent(QContextMenuEvent *e)
{
    // The application shows its own menus from the MouseUp event of the
    // right button. The keyboard's menu key asks for the same menu, at the
    // caret.
    e->accept();
    if (e->reason() != QContextMenuEvent::Keyboard)
        return;
    const QPoint at = cursorRect().bottomLeft();
    const platform::KeyboardMenu menu(viewport()->mapToGlobal(at));
    emit MouseUp(vbButton(Qt::RightButton), platform::VbShift(e->modifiers()), at.x(), at.y());
}

// ---- keyboard and mouse -----------------------------------------------------

void RichTextBox::keyPressEvent(QKeyEvent *e)
{
    m_edge.prepare();
    m_store.forgetCopies();
    int code = platform::VbKeyCode(e->key());
    const int shift = platform::VbShift(e->modifiers());
    emit KeyDown(code, shift);
    if (code == 0)
        return;
    if (m_edits.singleLine() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->ignore();   // reaches the dialog's default button
        return;
    }
    // What the key will change, asked of the user's edge before Qt acts.
    const platform::KeyEdit edit = platform::KeyEditFor(e, this);
    if (edit.action == platform::KeyEdit::Type) {
        typeKey(e, edit);
        return;
    }
    if (!m_edge.allows(edit))
        return;
    switch (edit.action) {
    case platform::KeyEdit::Cut:
        m_edge.cut();
        return;
    case platform::KeyEdit::Paste:
        Paste();
        return;
    case platform::KeyEdit::Remove:
        if (e->key() == Qt::Key_Backspace) {
            int ascii = 8;
            emit KeyPress(ascii);
            if (ascii == 0)
                return;
        }
        break;
    default:
        break;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void RichTextBox::typeKey(QKeyEvent *e, const platform::KeyEdit &edit)
{
    // Alt with a character is a menu key: it types nothing. (AltGr types.)
    if (platform::AltTyped(e)) {
        e->ignore();
        return;
    }
    // Refused before any handler sees the key: a "(" typed where text may
    // not go adds no ")" either.
    if (!m_edge.allows(edit))
        return;
    const bool lineBreak = edit.text == QLatin1String("\n") || edit.text == QChar(QChar::LineSeparator);
    int ascii = lineBreak ? 13 : int(edit.text.front().unicode());
    const int before = ascii;
    emit KeyPress(ascii);
    if (ascii == 0)
        return;
    // A handler may have moved the caret or added text (the ")" for a "(").
    const auto [a, b] = m_edge.selection();
    if (!m_edge.allows(a, b, true, edit.text))
        return;
    QTextCursor c = textCursor();
    // Qt would break the line by a line separator inside it (Shift+Return):
    // a data file's line break starts a new line.
    if (ascii != before || edit.text == QChar(QChar::LineSeparator)) {
        c.insertText(ascii == 13 ? QStringLiteral("\n") : QString(QChar(ascii)));
        setTextCursor(c);
        return;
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
    m_edge.prepare();
    const QPoint p = e->position().toPoint();
    emit MouseDown(vbButton(e->button()), platform::VbShift(e->modifiers()), p.x(), p.y());
    const QTextCursor before = textCursor();
    QPlainTextEdit::mousePressEvent(e);
    // A left press that leaves the selection as it was is one on the
    // selection (Shift alone would extend it): moved far enough, it drags.
    // Not so the press after a double click, near it, which selects the
    // line (the double click may have selected all of it already): moved,
    // it selects lines.
    const QTextCursor after = textCursor();
    const bool thirdClick = m_doubleClicked.isValid()
                            && m_doubleClicked.elapsed() < QApplication::doubleClickInterval()
                            && (p - m_doubleClickAt).manhattanLength() < QApplication::startDragDistance();
    const bool onSelection = e->button() == Qt::LeftButton && e->modifiers() != Qt::ShiftModifier
                             && !thirdClick && before.hasSelection() && after.anchor() == before.anchor()
                             && after.position() == before.position();
    m_press = onSelection ? Press::OnSelection : Press::None;
    m_pressAt = p;
}

void RichTextBox::mouseMoveEvent(QMouseEvent *e)
{
    // After a press on the selection the text edit would drag it itself, and
    // it stays ready to do so until the next press: its drag removes moved
    // text at the source without asking whether the user may, and when the
    // move that starts it leaves the text area, the edit's auto-scroll timer
    // goes on sending it moves with the button held once the drop is done,
    // each starting a new drag. So the edit sees no move with the button held
    // until the next press, and the drag is the control's own.
    if (m_press != Press::None && (e->buttons() & Qt::LeftButton)) {
        if (m_press == Press::OnSelection
            && (e->position().toPoint() - m_pressAt).manhattanLength() > QApplication::startDragDistance()) {
            m_press = Press::Dragged;
            dragSelection();
        }
        return;
    }
    QPlainTextEdit::mouseMoveEvent(e);
}

void RichTextBox::dragSelection()
{
    // Text the user may not remove is offered as a copy only, so that no
    // target, in this program or another, asks for it to be moved.
    const bool movable = SelectionEditAllowed(false);
    const QTextCursor dragged = textCursor();   // follows edits made while the drag runs
    const QPointer<RichTextBox> self(this);
    const QPointer<QDrag> drag = new QDrag(viewport());
    drag->setMimeData(createMimeDataFromSelection());
    const Qt::DropAction action = movable ? drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction)
                                          : drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (!self)
        return;
    const QObject *target = drag ? drag->target() : nullptr;
    if (drag)
        drag->deleteLater();
    // Dropped here, the drop itself moved the text (see dropEvent). Moved
    // elsewhere, the text goes from here as the user's removal, if it still
    // may.
    if (action != Qt::MoveAction || target == viewport())
        return;
    if (dragged.hasSelection())
        m_edge.replace(dragged.selectionStart(), dragged.selectionEnd(), QString());
}

void RichTextBox::inputMethodEvent(QInputMethodEvent *e)
{
    m_edge.prepare();
    // Committed text is an insertion like a typed key; it replaces the
    // selection and the text around the caret the event names. Text being
    // composed is shown only where the commit may go.
    const bool commits = !e->commitString().isEmpty() || e->replacementLength() > 0;
    if (commits || !e->preeditString().isEmpty()) {
        const QTextCursor c = textCursor();
        const int a = c.selectionStart(), b = c.selectionEnd();
        const int from = std::max(0, a + std::min(0, e->replacementStart()));
        const int to = std::min(document()->characterCount() - 1,
                                std::max(b, b + e->replacementStart() + e->replacementLength()));
        if (!m_edge.allows(from, to, true, e->commitString())) {
            e->ignore();
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *e)
{
    m_press = Press::None;
    QPlainTextEdit::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    emit MouseUp(vbButton(e->button()), platform::VbShift(e->modifiers()), p.x(), p.y());
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) {
        m_doubleClicked.start();
        m_doubleClickAt = e->position().toPoint();
    }
}

// ---- one-line fields --------------------------------------------------------

void RichTextBox::SetSingleLine(bool single)
{
    needDocument();
    m_edits.setSingleLine(single);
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
