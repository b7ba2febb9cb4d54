#include "platform/keyedit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

// Keys the edit spends on the caret and the selection before it looks at
// the keys that edit.
constexpr QKeySequence::StandardKey kMoves[] = {
    QKeySequence::SelectAll,
    QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
    QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectNextLine, QKeySequence::SelectPreviousLine,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectNextPage, QKeySequence::SelectPreviousPage,
    QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToNextLine, QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    QKeySequence::MoveToNextPage, QKeySequence::MoveToPreviousPage,
};

// The text the edit types for e: the key's text when it is printable (or a
// tab, a format or a private-use character), unless Ctrl or Ctrl+Shift
// alone are held.
QString typedText(const QKeyEvent *e)
{
    const QString text = e->text();
    if (text.isEmpty())
        return QString();
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier))
        return QString();
    if (c.isPrint() || c == QLatin1Char('\t') || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()))
        return text;
    return QString();
}

// A key that changes no range of the text (the history, the clipboard).
KeyEdit only(KeyEdit::Action action)
{
    KeyEdit e;
    e.action = action;
    return e;
}

KeyEdit edit(KeyEdit::Action action, int a, int b, const QString &text = QString())
{
    return {action, std::min(a, b), std::max(a, b), text};
}

KeyEdit selection(KeyEdit::Action action, const QTextCursor &c, const QString &text = QString())
{
    return edit(action, c.selectionStart(), c.selectionEnd(), text);
}

// The selection, else what moving the caret by op selects.
KeyEdit removal(QTextCursor c, QTextCursor::MoveOperation op)
{
    if (!c.hasSelection())
        c.movePosition(op, QTextCursor::KeepAnchor);
    return selection(KeyEdit::Remove, c);
}

// The selection, else the code point before the caret (a surrogate pair is
// one): Backspace takes a combining mark off its letter.
KeyEdit previousChar(const QTextCursor &c)
{
    if (c.hasSelection())
        return selection(KeyEdit::Remove, c);
    const int p = c.position();
    if (p == 0)
        return {};
    const QTextDocument *doc = c.document();
    int from = p - 1;
    if (from > 0 && doc->characterAt(from).isLowSurrogate() && doc->characterAt(from - 1).isHighSurrogate())
        --from;
    return edit(KeyEdit::Remove, from, p);
}

} // namespace

KeyEdit KeyEditFor(const QKeyEvent *e, const QPlainTextEdit *view)
{
    const QTextCursor c = view->textCursor();
    if (e->matches(QKeySequence::Copy))
        return only(KeyEdit::Copy);
    for (const QKeySequence::StandardKey move : kMoves)
        if (e->matches(move))
            return {};
    if (view->isReadOnly())
        return {};
    // Backspace, alone or with Shift, before any binding of it.
    if (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier))
        return previousChar(c);
    if (e->matches(QKeySequence::InsertParagraphSeparator))
        return selection(KeyEdit::Type, c, QStringLiteral("\n"));
    if (e->matches(QKeySequence::InsertLineSeparator))
        return selection(KeyEdit::Type, c, QString(QChar::LineSeparator));
    if (e->matches(QKeySequence::Undo))
        return only(KeyEdit::Undo);
    if (e->matches(QKeySequence::Redo))
        return only(KeyEdit::Redo);
    if (e->matches(QKeySequence::Cut))
        return selection(KeyEdit::Cut, c);
    if (e->matches(QKeySequence::Paste))
        return selection(KeyEdit::Paste, c);
    if (e->matches(QKeySequence::Delete))
        return removal(c, QTextCursor::NextCharacter);
    if (e->matches(QKeySequence::Backspace))
        return previousChar(c);
    if (e->matches(QKeySequence::DeleteEndOfWord))
        return removal(c, QTextCursor::NextWord);
    if (e->matches(QKeySequence::DeleteStartOfWord))
        return removal(c, QTextCursor::PreviousWord);
    if (e->matches(QKeySequence::DeleteEndOfLine)) {
        // From the selection's anchor (the caret, without one) to the end
        // of the caret's line: a selection made upwards joins the lines.
        QTextCursor to = c;
        to.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        return selection(KeyEdit::Remove, to);
    }
    if (e->matches(QKeySequence::DeleteCompleteLine)) {
        // The caret's line without its break. (Qt 6.4's edit leaves this
        // key alone; the range is what the key names, should it act.)
        QTextCursor line = c;
        line.movePosition(QTextCursor::StartOfBlock);
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        return selection(KeyEdit::Remove, line);
    }
    if (const QString typed = typedText(e); !typed.isEmpty())
        return selection(KeyEdit::Type, c, typed);
    return {};
}

bool AltTyped(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m & Qt::AltModifier) && !(m & (Qt::ControlModifier | Qt::GroupSwitchModifier))
           && !typedText(e).isEmpty();
}

} // namespace platform
