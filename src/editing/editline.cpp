/*
 * Keeps a range of a RichTextBox as a QTextCursor on its document, plus the text the range held
 * when kept, so the range moves with edits made elsewhere. Keep converts CR LF positions to
 * document positions for the cursor, and Start and Length convert them back. Write first runs
 * Check, which reports a missing range, a closed or replaced document, changed text, a busy
 * document or protected text. Each report gets its own handling. When nothing stands in the way,
 * Write replaces the range as one undo step and releases it with Clear.
 */
#include "editing/editline.h"

#include "platform/globals.h"
#include "editing/doctext.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"

namespace modFunctions {

namespace {

// A line break that ends the range parts the entry from what follows it (a
// blank line, the next category): it stays whether or not the new text ends
// with one, and the new text brings none of its own where the range had none.
QString withLineBreakOf(const QString &range, QString text)
{
    const QString crlf = QStringLiteral("\r\n");
    // Empty text stays empty, so the range's final line break goes with it.
    if (text.isEmpty())
        return text;
    // Range "a\r\n" with text "b\r\n" gives "b\r\n". Range "a" with the same text gives "b".
    if (text.endsWith(crlf))
        text.chop(2);
    if (range.endsWith(crlf))
        text += crlf;
    return text;
}

} // namespace

void KeptRange::Keep(RichTextBox *document, long start, long length)
{
    Clear();
    if (!document)
        return;
    // Start is clamped into the text, and end to start..length. A negative length keeps an empty
    // range, and start 90 with length 100 in 95 characters keeps 90..95.
    start = std::clamp(start, 0L, document->TextLength());
    const long end = std::clamp(start + std::max(length, 0L), start, document->TextLength());
    m_document = document;
    // Built on the document itself, so its anchor and position follow insertions and deletions
    // made before or inside the range.
    m_cursor = QTextCursor(document->document());
    m_cursor.setPosition(document->ToDocPos(start));
    m_cursor.setPosition(document->ToDocPos(end), QTextCursor::KeepAnchor);
    // The loaded text is read at the clamped positions, so Check compares like with like.
    m_loaded = document->GetTextRange(start, end);
    m_kept = true;
}

RichTextBox *KeptRange::Document() const { return m_document.data(); }

void KeptRange::Clear()
{
    m_document = nullptr;
    m_cursor = QTextCursor();
    m_loaded.clear();
    m_kept = false;
}

bool KeptRange::IsValid() const
{
    // The cursor's document is compared as well: if the box was given another document after Keep,
    // the range reads as invalid.
    return m_kept && m_document && !m_cursor.isNull() && m_cursor.document() == m_document->document();
}

long KeptRange::Start() const
{
    return IsValid() ? m_document->FromDocPos(m_cursor.selectionStart()) : -1;
}

long KeptRange::Length() const
{
    return IsValid() ? m_document->FromDocPos(m_cursor.selectionEnd()) - Start() : 0;
}

QString KeptRange::CurrentText() const
{
    if (!IsValid())
        return {};
    const long start = Start();
    return m_document->GetTextRange(start, start + Length());
}

KeptRange::Refusal KeptRange::Check() const
{
    if (!m_kept)
        return Refusal::NoRange;
    if (!IsValid())
        return Refusal::DocumentClosed;
    // Any change inside the range is refused, even one the cursor followed, because the current
    // text no longer equals the loaded text.
    if (CurrentText() != m_loaded)
        return Refusal::TextChanged;
    if (!m_document->UserWritable())
        return Refusal::Busy;
    // Written back as the user's own edit: not into protected text.
    const long start = Start();
    return m_document->EditAllowed(start, start + Length(), true) ? Refusal::None : Refusal::Protected;
}

bool KeptRange::Write(const QString &text, const Looks &looks)
{
    switch (Check()) {
    case Refusal::None:
        break;
    case Refusal::NoRange:
        platform::MsgBox(QStringLiteral("The place of this entry in its document is not known. "
                                        "It was not written back."),
                         platform::vbExclamation);
        return false;
    case Refusal::DocumentClosed:
        platform::MsgBox(QStringLiteral("The document this entry was loaded from has been closed. "
                                        "The entry cannot be written back."),
                         platform::vbExclamation);
        return false;
    case Refusal::Protected:
        platform::MsgBox(QStringLiteral("This entry reaches into the protected version line of its "
                                        "document. It was not written back."),
                         platform::vbExclamation);
        return false;
    case Refusal::Busy:
        return DocumentTakesEntry(m_document);
    case Refusal::TextChanged:
        platform::MsgBox(QStringLiteral("This entry has been changed in the document since it was "
                                        "loaded. It was not written back."),
                         platform::vbExclamation);
        return false;
    }
    RichTextBox *box = m_document;
    const long start = Start();
    {
        // The busy hold and the undo step both last to the closing brace, so the replacement, the
        // reselection and the looks are undone together.
        WizardBusyHold busy;
        RichTextBox::UndoStep step(box);
        box->SetSel(start, start + Length());
        box->setSelText(withLineBreakOf(m_loaded, text));
        // The caret stands after the inserted text, so start..SelStart selects exactly the new
        // text before looks run.
        box->SetSel(start, box->SelStart());
        if (looks)
            looks(box, start);
    }
    // Only a successful write lets the range go. A refusal keeps it for another try.
    Clear();
    return true;
}

} // namespace modFunctions
