#include "platform/accessibletext.h"
#include "platform/richtextbox.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace platform {

namespace {

QAccessibleInterface *accessibleTextFactory(const QString &key, QObject *object)
{
    if (key == QLatin1String(RichTextBox::staticMetaObject.className()))
        if (auto *box = qobject_cast<RichTextBox *>(object))
            return new AccessibleText(box);
    return nullptr;
}

// Scrolls the box, by lines and by pixels, until document position pos is
// on screen; the caret stays where it is.
void showPlace(RichTextBox *box, int pos)
{
    QTextCursor c(box->document());
    c.setPosition(pos);
    const QRect view = box->viewport()->rect();
    QRect r = box->cursorRect(c);
    if (r.top() < view.top()) {
        box->LineScroll(c.blockNumber() - box->GetFirstVisibleLine());
    } else if (r.bottom() > view.bottom()) {
        const int fit = std::max(1, view.height() / std::max(1, r.height()));
        box->LineScroll(c.blockNumber() - fit + 1 - box->GetFirstVisibleLine());
    }
    // Across, with the document's margin beside the place, as at a line's start.
    r = box->cursorRect(c);
    const int margin = int(box->document()->documentMargin());
    QScrollBar *bar = box->horizontalScrollBar();
    if (r.left() < view.left())
        bar->setValue(bar->value() + r.left() - view.left() - margin);
    else if (r.right() > view.right())
        bar->setValue(bar->value() + r.right() - view.right() + margin);
}

} // namespace

void InstallAccessibleText()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleTextFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

AccessibleText::AccessibleText(RichTextBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

RichTextBox *AccessibleText::box() const { return static_cast<RichTextBox *>(widget()); }

int AccessibleText::clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }

QAccessible::State AccessibleText::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool readOnly = box()->isReadOnly();
    s.editable = !readOnly;
    s.readOnly = readOnly;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString AccessibleText::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(t);
}

void AccessibleText::setText(QAccessible::Text t, const QString &text)
{
    // The value is the whole text: setting it is the user's edit of all of it.
    if (t == QAccessible::Value)
        userReplace(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

void *AccessibleText::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

// ---- the text -----------------------------------------------------------------

QString AccessibleText::text(int startOffset, int endOffset) const
{
    const int a = clamp(std::min(startOffset, endOffset)), b = clamp(std::max(startOffset, endOffset));
    if (a == b)
        return {};
    QTextCursor c(box()->document());
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    // The document separates its lines with paragraph separators.
    QString s = c.selectedText();
    for (QChar &ch : s)
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = u'\n';
    return s;
}

int AccessibleText::characterCount() const
{
    // Without the separator the document keeps after its last line.
    return box()->document()->characterCount() - 1;
}

QString AccessibleText::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No attributes are told: the whole text is one run.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// ---- caret and selection ------------------------------------------------------------

int AccessibleText::cursorPosition() const { return box()->textCursor().position(); }

// The caret and selection are the user's, as the screen shows them: never a
// colouring pass's own selection, which the control keeps apart while it runs.
void AccessibleText::setCursorPosition(int position)
{
    setSelection(0, position, position);
}

void AccessibleText::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor c = box()->textCursor();
    if (selectionIndex != 0 || !c.hasSelection()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = c.selectionStart();
    *endOffset = c.selectionEnd();
}

int AccessibleText::selectionCount() const { return box()->textCursor().hasSelection() ? 1 : 0; }

// The control has one selection: adding one sets it.
void AccessibleText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void AccessibleText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor c = box()->textCursor();
    c.setPosition(clamp(startOffset));
    c.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
    box()->setTextCursor(c);
}

// ---- geometry ---------------------------------------------------------------------

QRect AccessibleText::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    RichTextBox *b = box();
    QTextCursor c(b->document());
    c.setPosition(offset);
    QRect r = b->cursorRect(c);
    // A character's width is the caret's move over it; a line break's that
    // of a space. Nothing wraps, so both places are on one screen line.
    if (offset < c.block().position() + c.block().length() - 1) {
        c.setPosition(offset + 1);
        const int x0 = r.left(), x1 = b->cursorRect(c).left();
        r = QRect(std::min(x0, x1), r.top(), std::abs(x1 - x0), r.height());
    } else {
        r.setWidth(QFontMetrics(b->font()).horizontalAdvance(u' '));
    }
    return QRect(b->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int AccessibleText::offsetAtPoint(const QPoint &point) const
{
    RichTextBox *b = box();
    const QPoint p = b->viewport()->mapFromGlobal(point);
    if (!b->viewport()->rect().contains(p))
        return -1;
    return b->cursorForPosition(p).position();
}

void AccessibleText::scrollToSubstring(int startIndex, int endIndex)
{
    // The end, then the start: a range longer than the screen shows its start.
    showPlace(box(), clamp(endIndex));
    showPlace(box(), clamp(startIndex));
}

// ---- edits ----------------------------------------------------------------------------

void AccessibleText::userReplace(int start, int end, const QString &text)
{
    RichTextBox *b = box();
    b->UserReplaceRange(b->FromDocPos(clamp(start)), b->FromDocPos(clamp(end)), text);
}

void AccessibleText::deleteText(int startOffset, int endOffset) { userReplace(startOffset, endOffset, {}); }

void AccessibleText::insertText(int offset, const QString &text) { userReplace(offset, offset, text); }

void AccessibleText::replaceText(int startOffset, int endOffset, const QString &text)
{
    userReplace(startOffset, endOffset, text);
}

} // namespace platform
