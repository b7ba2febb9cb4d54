#include "frame/frmtqxeditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLocale>
#include <QMdiSubWindow>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "editing/doctext.h"
#include "editing/modcommonmenus.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "frame/documents.h"
#include "frame/frmmditqxeditor.h"
#include "platform/menupoint.h"
#include "platform/caretlinelayout.h"
#include "platform/clipboardtext.h"
#include "platform/globals.h"
#include "platform/twips.h"
#include "platform/vbkeys.h"

namespace hl = modTQXSyntaxHighlighter;

namespace {
// The version line and its line break; the caret positions up to 9 lie in it.

constexpr int kCut = 6, kCopy = 7, kPaste = 8, kDelete = 9;
} // namespace

frmTQXEditor::frmTQXEditor(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setFont(modTQXSyntaxHighlighter::DocumentFont());
    // The caret's blink must not shape a long line again each time.
    platform::CacheCaretLineLayout(RichTextBox1);
    Label1 = new QLabel(QStringLiteral("Modified"), this);
    Label2 = new QLabel(QStringLiteral("Exists"), this);
    for (QLabel *l : {Label1, Label2}) {
        l->hide();
        l->setEnabled(false);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichTextBox1);
    RichEditHandle = RichTextBox1;
    RichTextBox1->SetEventMask(RichTextBox::ENM_CHANGE | RichTextBox::ENM_SELCHANGE);
    connect(RichTextBox1, &RichTextBox::Change, this, &frmTQXEditor::RichTextBox1_Change);
    connect(RichTextBox1, &RichTextBox::SelChange, this, &frmTQXEditor::RichTextBox1_SelChange);
    connect(RichTextBox1, &RichTextBox::KeyDown, this, &frmTQXEditor::RichTextBox1_KeyDown);
    connect(RichTextBox1, &RichTextBox::KeyPress, this, &frmTQXEditor::RichTextBox1_KeyPress);
    connect(RichTextBox1, &RichTextBox::MouseDown, this, &frmTQXEditor::RichTextBox1_MouseDown);
    connect(RichTextBox1, &RichTextBox::MouseUp, this, &frmTQXEditor::RichTextBox1_MouseUp);
}

frmTQXEditor::~frmTQXEditor() = default;

void frmTQXEditor::SetModified(bool modified)
{
    Label1->setEnabled(modified);
    frmMDITQXEditor *main = ExistingMainForm();
    if (main && main->ActiveDocument() == this) {
        main->SetModifiedPanel(modified);
        main->ShowUndoState();
    }
}

QString frmTQXEditor::DateStamp()
{
    return QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy"));
}

QString frmTQXEditor::LineColumnText(long line, long column)
{
    const int blanks = std::max(0, 17 - 2 * int(QString::number(line).size()));
    return QStringLiteral("Line ") + QString::number(line) + QString(blanks, QLatin1Char(' '))
           + QStringLiteral("Column ") + QString::number(column);
}

void frmTQXEditor::LoadDocument(const QString &path, platform::TextReadResult read,
                                bool colourNext)
{
    m_path = path;
    m_format = read.format;
    m_savedBytes = read.bytes;
    m_stamp = read.stamp;
    // A text that a pass colours next is held by the control until that
    // pass ends: its letter-case rewrites then cost no edits of the document.
    // (The control takes it over, and searches it in one piece.)
    if (colourNext) {
        RichTextBox1->HoldText(std::move(read.text));
    } else {
        m_loadingText = &read.text;
        RichTextBox1->setText(read.text);
        m_loadingText = nullptr;
    }
    Label2->setEnabled(true);
}

void frmTQXEditor::SetFileName(const QString &path)
{
    if (HasFile())
        m_path = path;
    SetCaption(path);
    if (ActiveRichEditHwnd == RichTextBox1)
        CurrentFileName = m_path.isEmpty() ? Caption() : m_path;
}

QByteArray frmTQXEditor::SaveBytes(QString *unencodable) const
{
    const QString text = RichTextBox1->Text();
    // Unchanged since it was read or saved: exactly those bytes. (The text
    // they hold is read again rather than kept: a long file's text would
    // stay in memory twice for as long as the document is open.)
    if (Label2->isEnabled() && platform::DecodeTextFile(m_savedBytes).text == text)
        return m_savedBytes;
    return platform::EncodeTextFile(text, m_format, unencodable);
}

void frmTQXEditor::Saved(const QString &path, const QByteArray &bytes)
{
    m_path = path;
    m_savedBytes = bytes;
    m_stamp = platform::StampFile(path);
    Label2->setEnabled(true);
    SetModified(false);
}

bool frmTQXEditor::FileChangedOnDisk() const
{
    return HasFile() && !m_path.isEmpty() && platform::FileChangedOnDisk(m_path, m_stamp, m_savedBytes);
}

void frmTQXEditor::updateSize()
{
    if (frmMDITQXEditor *main = ExistingMainForm())
        main->SetPanelText(2, QString::number(RichTextBox1->TextLength()) + QStringLiteral(" bytes"));
}

void frmTQXEditor::updatePaste()
{
    frmMDITQXEditor *main = ExistingMainForm();
    if (!main)
        return;
    main->SetDefaultButtonEnabled(kPaste, platform::ClipboardHasText()
                                              && RichTextBox1->LineFromChar(RichTextBox1->SelStart()) >= 1);
}

void frmTQXEditor::Form_Load()
{
    hl::LoadSyntaxColors();
    if (frmMDITQXEditor *main = ExistingMainForm()) {
        if (main->Documents().size() == 1)
            modFunctions::EnableToolbarButtons(true);
    }
}

void frmTQXEditor::Form_Activate()
{
    // While a pass colours the document the selection is the pass's own: the
    // buttons and the caret's place follow the caret once it has ended.
    const bool colouring = RichTextBox1->InBatch();
    if (frmMDITQXEditor *main = ExistingMainForm()) {
        main->ShowUndoState();
        const bool sel = !colouring && RichTextBox1->SelLength() > 0;
        for (int b : {kCut, kCopy, kPaste, kDelete})
            main->SetDefaultButtonEnabled(b, sel);
        main->SetModifiedPanel(Modified());
        updateSize();
        updatePaste();
    }
    CurrentFileName = m_path.isEmpty() ? Caption() : m_path;
    ActiveRichEditHwnd = RichTextBox1;
    {
        SuppressRefocusHold activating;
        RichTextBox1_SelChange();
    }
    RichTextBox1->setFocus();
}

void frmTQXEditor::RichTextBox1_Change()
{
    frmMDITQXEditor *main = ExistingMainForm();
    if (!Busy()) {
        // Typing.
        Label1->setEnabled(true);
        if (main && main->ActiveDocument() == this) {
            main->ShowUndoState();
            main->SetModifiedPanel(true);
            updateSize();
        }
        return;
    }
    // Text loaded from a file or set from the template.
    RichTextBox *box = RichTextBox1;
    hl::BeginRichUpdate(box);
    const long mask = hl::SetRichEventMask(box, 0);
    const hl::CurrentControl current(box);
    hl::ColorRange(0, std::min(hl::VersionLineLength, box->TextLength()), false, 0, false, true);
    const QString stamp = QStringLiteral("* Modified: ");
    const bool mayHaveStamp = !m_loadingText || m_loadingText->contains(stamp, Qt::CaseInsensitive);
    // The date goes after the first stamp in a remark line ("*" first, after
    // blanks): in an item line the rest of the line is data (a note's text,
    // say), and writing the date over it would lose it.
    for (long at = mayHaveStamp ? box->FindInLines(stamp) : -1; at >= 0;
         at = box->FindInLines(stamp, at + 1)) {
        const long lineStart = box->LineIndex(box->LineFromChar(at));
        const QString before = box->GetTextRange(lineStart, at);
        const auto first = std::find_if(before.cbegin(), before.cend(),
                                        [](QChar c) { return c != QLatin1Char(' '); });
        if (first != before.cend() && *first != QLatin1Char('*'))
            continue;
        box->SetSel(at + stamp.size(), lineStart + box->LineLength(at));
        box->ReplaceSel(DateStamp(), false);
        break;
    }
    box->SetSel(0, 0);
    hl::SetRichEventMask(box, mask);
    hl::EndRichUpdate(box);
    hl::EmptyUndoBuffer();
    if (main) {
        main->EnableEditButtons(false);
        main->ShowUndoState();
        main->SetModifiedPanel(false);
        updateSize();
    }
}

void frmTQXEditor::RichTextBox1_SelChange()
{
    // (Inside a pass the selection is the pass's, not the caret.)
    if (WizardBusy || RichTextBox1->InBatch())
        return;
    frmMDITQXEditor *main = ExistingMainForm();
    if (!main || main->ActiveDocument() != this)
        return;
    const long start = RichTextBox1->SelStart();
    const bool sel = RichTextBox1->SelLength() > 0;
    if (start <= hl::VersionTextLength) {
        main->SetDefaultButtonEnabled(kCut, false);
        main->SetDefaultButtonEnabled(kDelete, false);
        main->SetDefaultButtonEnabled(kCopy, false);
    } else {
        main->SetDefaultButtonEnabled(kCut, sel);
        main->SetDefaultButtonEnabled(kDelete, true);
        main->SetDefaultButtonEnabled(kCopy, sel);
    }
    updatePaste();
    const long line = RichTextBox1->LineFromChar(-1) + 1;
    const long column = start - RichTextBox1->LineIndex(line - 1) + 1;
    main->SetPanelText(3, LineColumnText(line, column));
}

void frmTQXEditor::RichTextBox1_KeyDown(int &keyCode, int shift)
{
    if (shift != platform::vbCtrlMask)
        return;
    switch (keyCode) {
    case 'V': RichTextBox1->Paste(); break;
    case 'X': RichTextBox1->Cut(); break;
    case 'A': RichTextBox1->SetSel(hl::VersionLineLength, -1); break;
    case 'Z': RichTextBox1->Undo(); break;
    default: return;
    }
    keyCode = 0;
}

void frmTQXEditor::RichTextBox1_KeyPress(int &keyAscii)
{
    // The ")" goes in first, so that the typed "(" lands before it; a ")"
    // typed right before the one added that way steps over it.
    if (keyAscii == '(')
        modFunctions::AutoCloseParenthesis(RichTextBox1);
    else if (keyAscii == ')' && modFunctions::StepOverClosingParenthesis(RichTextBox1))
        keyAscii = 0;
}

void frmTQXEditor::RichTextBox1_MouseDown(int button, int shift, int x, int y)
{
    Q_UNUSED(shift)
    // A right click without a selection first moves the caret to the click,
    // so that the context menu acts there; a selection stays as it is.
    if (button != platform::vbRightButton || RichTextBox1->SelLength() > 0)
        return;
    const QTextCursor c = RichTextBox1->cursorForPosition(QPoint(x, y));
    const long pos = RichTextBox1->FromDocPos(c.position());
    RichTextBox1->SetSel(pos, pos);
}

void frmTQXEditor::RichTextBox1_MouseUp(int button, int shift, int x, int y)
{
    Q_UNUSED(shift)
    Q_UNUSED(x)
    Q_UNUSED(y)
    if (button != platform::vbRightButton || !PopupMenus)
        return;
    PopupMenus->setHWndOwner(RichTextBox1);
    PopupMenus->Restore(QStringLiteral("MainRTFPopup"));
    modCommonMenus::UpdateMainPopupStates();
    QCoreApplication::processEvents();
    const QPoint p = RichTextBox1->mapFromGlobal(platform::ContextMenuPoint());
    const int chosen = PopupMenus->ShowPopupMenu(qRound(p.x() * platform::TwipsPerPixelX(this)),
                                                 qRound(p.y() * platform::TwipsPerPixelY(this)));
    PopupMenus->Clear();
    if (chosen > 0)
        if (frmMDITQXEditor *main = ExistingMainForm())
            main->pMainRTFTranslateMenuClick(chosen);
}

void frmTQXEditor::closeEvent(QCloseEvent *e)
{
    if (m_closed) {          // already asked and accepted
        e->accept();
        return;
    }
    if (!AppEnd && QuerySaveChanges(this)) {
        e->ignore();
        return;
    }
    if (frmMDITQXEditor *main = ExistingMainForm()) {
        if (main->Documents().size() <= 1) {
            modFunctions::EnableToolbarButtons(false);
            main->SetModifiedPanel(false);
            main->SetPanelText(2, QString());
            main->SetPanelText(3, QStringLiteral("Line") + QString(18, QLatin1Char(' '))
                                      + QStringLiteral("Column"));
        }
    }
    m_closed = true;
    e->accept();
    // Closed directly (not through its frame): the frame goes too.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        QPointer<QMdiSubWindow> frame(sub);
        QTimer::singleShot(0, sub, [frame] {
            if (frame && !frame->isHidden())
                frame->close();
        });
    }
}
