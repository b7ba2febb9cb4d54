/*
 * Guards the user's edits: each change first brings the document up to date through prepare, then
 * asks allows, then goes through TextEdits in CR LF positions. Selections come from the view's
 * cursor in document positions and are converted to CR LF only at the edit or read.
 */
#include "platform/useredge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextDocument>

namespace platform {

void UserEdge::prepare()
{
    // During a check the held text and rewrites belong to the check, so the document is left as it
    // is.
    if (!checkRunning())
        m_view.userNeedsDocument();
}

bool UserEdge::allows(int a, int b, bool inserting, QStringView text) const
{
    if (!writable())
        return false;
    if (a > b)
        std::swap(a, b);
    // A new line put after the last line leaves that line as it was. Nothing
    // could ever follow a protected last line (a file that is only its
    // version line) otherwise.
    const int end = m_store.document()->characterCount() - 1;
    // While a text is held the document is empty, so this exception never applies then.
    const bool newLastLine = inserting && a == b && b == end && !m_store.held()
                             && (text.startsWith(u'\n') || text.startsWith(u'\r')
                                 || text.startsWith(QChar(QChar::LineSeparator)));
    if (newLastLine)
        return true;
    return m_prot.editAllowed(a, b, inserting);
}

bool UserEdge::allows(const KeyEdit &edit) const
{
    switch (edit.action) {
    case KeyEdit::None:
    case KeyEdit::Copy:
        return true;
    case KeyEdit::Undo:
    case KeyEdit::Redo:
        return writable();
    case KeyEdit::Cut:
    case KeyEdit::Remove:
        return allows(edit.from, edit.to, false);
    case KeyEdit::Paste:
        return allows(edit.from, edit.to, true);
    case KeyEdit::Type:
        return allows(edit.from, edit.to, true, edit.text);
    }
    // Reached only by an action outside the listed ones.
    return false;
}

std::pair<int, int> UserEdge::selection() const
{
    const QTextCursor c = m_view.userCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

QString UserEdge::selectedText() const
{
    const auto [a, b] = selection();
    if (a == b)
        return {};
    return m_store.GetTextRange(m_store.FromDocPos(a), m_store.FromDocPos(b));
}

bool UserEdge::replace(int a, int b, const QString &text)
{
    prepare();
    if (a > b)
        std::swap(a, b);
    const int end = m_store.document()->characterCount() - 1;
    // Out-of-range positions are pulled into the text: in a 100-character document, -3 and 500
    // become 0 and 100.
    a = std::clamp(a, 0, end);
    b = std::clamp(b, a, end);
    // Empty text counts as a removal for protection.
    if (!allows(a, b, !text.isEmpty(), text))
        return false;
    m_edits.replaceSel(m_store.FromDocPos(a), m_store.FromDocPos(b), text, true);
    return true;
}

bool UserEdge::replaceSelection(const QString &text)
{
    prepare();
    const auto [a, b] = selection();
    return replace(a, b, text);
}

bool UserEdge::removeSelection()
{
    prepare();
    const auto [a, b] = selection();
    return a < b && replace(a, b, QString());
}

bool UserEdge::removeSelectionOrNext()
{
    prepare();
    auto [a, b] = selection();
    if (a == b)
        b = std::min(a + 1, m_store.document()->characterCount() - 1);
    return a < b && replace(a, b, QString());
}

bool UserEdge::cut()
{
    prepare();
    const auto [a, b] = selection();
    // Checked before the clipboard is set, so a refused cut leaves the clipboard unchanged.
    if (a == b || !allows(a, b, false))
        return false;
    QGuiApplication::clipboard()->setText(selectedText());
    return replace(a, b, QString());
}

} // namespace platform
