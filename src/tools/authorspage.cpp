/*
 * Edits the author profiles as grid rows of a name and three mail addresses, read from and written
 * to the modFunctions profile store, where grid row r is profile r - 1. The default author is held
 * only as a colour: its name cell is painted MarkColor, and MarkedRow, Save and Set as Default
 * find it that way. Cells are edited in a single-line RichTextBox laid over the cell when the grid
 * raises RequestEdit. m_changed tracks unsaved grid edits, and ApplyNeeded, ApplyCleared and
 * EditorFocus tell the owning dialog when to offer Apply and when Enter and Esc belong to the
 * editor.
 */
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "editing/modfunctions.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/twips.h"
#include "platform/vbimagelist.h"
#include "platform/vbkeys.h"
#include "platform/vbsgrid.h"
#include "tools/optionspages.h"
#include "version.h"

AuthorProfilesPage::AuthorProfilesPage(QWidget *parent) : QWidget(parent)
{
    vbAuthorList = new vbSGrid(this);
    vbAuthorList->setObjectName(QStringLiteral("vbAuthorList"));
    txtEdit = new RichTextBox(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->SetSingleLine(true);
    // The change mask makes the box raise Change, which the tooltip connection below and the
    // dialog's edit-menu choice rely on.
    txtEdit->SetEventMask(RichTextBox::ENM_CHANGE);
    // Hidden until vbAuthorList_RequestEdit places it over a cell.
    txtEdit->hide();
    // The filter turns the editor's FocusOut into txtEdit_LostFocus, which ends the edit.
    txtEdit->installEventFilter(this);

    auto makeButton = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so a focused button does not take Enter from the dialog's default
        // button.
        b->setAutoDefault(false);
        return b;
    };
    Command1 = makeButton("Command1", "&Add Author");
    Command2 = makeButton("Command2", "D&elete Author");
    Command5 = makeButton("Command5", "Set as &Default");
    Command6 = makeButton("Command6", "&Reset Defaults");

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command5, Command6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    // Stretch 1 gives the grid all extra height; the button row keeps its own.
    layout->addWidget(vbAuthorList, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &AuthorProfilesPage::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AuthorProfilesPage::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &AuthorProfilesPage::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &AuthorProfilesPage::Command6_Click);
    connect(vbAuthorList, &vbSGrid::RequestEdit, this, &AuthorProfilesPage::vbAuthorList_RequestEdit);
    connect(vbAuthorList, &vbSGrid::HideEditor, txtEdit, &QWidget::hide);
    connect(vbAuthorList, &vbSGrid::MouseMove, this, &AuthorProfilesPage::vbAuthorList_MouseMove);
    connect(txtEdit, &RichTextBox::KeyDown, this, &AuthorProfilesPage::txtEdit_KeyDown);
    // The tooltip follows the typed text, so a value wider than the cell can still be read.
    connect(txtEdit, &RichTextBox::Change, this, [this] { txtEdit->setToolTip(txtEdit->Text()); });
}

void AuthorProfilesPage::Build()
{
    // First-run defaults are written before the rows are read, so a fresh store still fills the
    // grid.
    modFunctions::SaveDefaultAuthorsOnce();
    // Column 1 must stay the name column: the default mark lives in its cells, and
    // LoadAuthorProfiles, MarkedRow and Set as Default paint or test column 1.
    vbAuthorList->AddColumn(QStringLiteral("Name"), QStringLiteral("Authors"), 0, -1, 113, true, true);
    vbAuthorList->AddColumn(QStringLiteral("E-Mail 1"), QStringLiteral("E-Mail #1"), 0, -1, 100, true, true);
    vbAuthorList->AddColumn(QStringLiteral("E-Mail 2"), QStringLiteral("E-Mail #2"), 0, -1, 100, true, true);
    vbAuthorList->AddColumn(QStringLiteral("E-Mail 3"), QStringLiteral("E-Mail #3"), 0, -1, 100, true, true);
    LoadAuthorProfiles();
    // Selecting the first name lets Delete and Set as Default act without a click first.
    vbAuthorList->setCellSelected(1, 1, true);
}

void AuthorProfilesPage::LoadAuthorProfiles()
{
    m_changed = false;   // the grid shows the store
    // Redraw is off while every cell is written and comes back on once at the end.
    vbAuthorList->setRedraw(false);
    vbAuthorList->setRows(modFunctions::AuthorProfileCount());
    for (int r = 1; r <= vbAuthorList->Rows(); ++r) {
        for (int c = 1; c <= vbAuthorList->Columns(); ++c)
            vbAuthorList->setCellText(r, c, modFunctions::AuthorProfileValue(r - 1, vbAuthorList->ColumnKey(c)));
        // Each row is made 2 taller than the grid's own height; Command1_Click does the same for
        // added rows.
        vbAuthorList->setRowHeight(r, vbAuthorList->RowHeight(r) + 2);
    }
    // LastAuthor is a store index, so 0 gives row 1; a value that maps outside 1..Rows, such as -1
    // giving 0, marks no row.
    const int d = modFunctions::LastAuthor() + 1;
    if (d >= 1 && d <= vbAuthorList->Rows())
        SetAuthorCellColor(d, 1, MarkColor());
    vbAuthorList->setRedraw(true);
}

void AuthorProfilesPage::SetAuthorCellColor(int row, int col, const QColor &color)
{
    vbAuthorList->setCellBackColor(row, col, color);
}

int AuthorProfilesPage::MarkedRow() const
{
    // Returns the first row whose name cell has MarkColor, or 0 when none does; with row 3 marked
    // the result is 3.
    for (int r = 1; r <= vbAuthorList->Rows(); ++r)
        if (vbAuthorList->CellBackColor(r, 1) == MarkColor())
            return r;
    return 0;
}

void AuthorProfilesPage::gridChanged()
{
    m_changed = true;
    // m_changed feeds Changed(), which the dialog reads on a page change and on Done!.
    emit ApplyNeeded();
}

void AuthorProfilesPage::Save()
{
    m_changed = false;
    // The count goes first, then each cell under its row's store index r - 1.
    modFunctions::SaveAuthorProfileCount(vbAuthorList->Rows());
    for (int r = 1; r <= vbAuthorList->Rows(); ++r) {
        for (int c = 1; c <= vbAuthorList->Columns(); ++c) {
            modFunctions::SaveAuthorProfileValue(r - 1, vbAuthorList->ColumnKey(c), vbAuthorList->CellText(r, c));
            // Any cell in the mark colour saves its row as the last author; this page paints only
            // name cells, so marked row 2 saves 1. With no marked cell SaveLastAuthor is not
            // called.
            if (vbAuthorList->CellBackColor(r, c) == MarkColor())
                modFunctions::SaveLastAuthor(r - 1);
        }
    }
}

void AuthorProfilesPage::Command1_Click()
{
    // AddRow returns the new row's number, which the following calls use.
    const int row = vbAuthorList->AddRow();
    vbAuthorList->setRowHeight(row, vbAuthorList->RowHeight(row) + 2);
    vbAuthorList->setCellText(row, 1, QStringLiteral("New Author"));
    vbAuthorList->setCellSelected(row, 1, true);
    gridChanged();
    // The new name is typed at once: its cell opens for editing, its text
    // selected, and Enter ends the edit.
    vbAuthorList->StartEdit(row, 1);
}

void AuthorProfilesPage::Command2_Click()
{
    const int row = vbAuthorList->SelectedRow();
    // SelectedRow gives 0 when no cell is selected.
    if (row == 0) {
        platform::MsgBox(QStringLiteral("Must select an author to delete!"), platform::vbExclamation, QString(),
                         window());
        return;
    }
    vbAuthorList->RemoveRow(row);
    gridChanged();
}

void AuthorProfilesPage::Command5_Click()
{
    const int row = vbAuthorList->SelectedRow();
    if (row == 0) {
        platform::MsgBox(QStringLiteral("Must select an author to be default!"), platform::vbExclamation,
                         QString(), window());
        return;
    }
    // The first row's "E-Mail 1" cell never carries the mark: its colour is
    // the unmarked one.
    const QColor plain = vbAuthorList->CellBackColor(1, 2);
    // Every name cell is reset before one is painted, so at most one row carries the mark.
    for (int r = 1; r <= vbAuthorList->Rows(); ++r)
        SetAuthorCellColor(r, 1, plain);
    SetAuthorCellColor(row, 1, MarkColor());
    gridChanged();
}

void AuthorProfilesPage::Command6_Click()
{
    const int answer = platform::MsgBox(
        QStringLiteral("This will delete all author profiles and reset installation defaults!\r\n"
                       "Are you sure you want to continue?"),
        platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2,
        QString::fromLatin1(tqxversion::ProgramTitle), window());
    // The second button, No, is the default, so Enter declines.
    if (answer == platform::vbNo)
        return;
    // The whole Authors store is removed and the defaults written again, unlike Build's once-only
    // write.
    platform::DeleteSetting(QStringLiteral("Authors"));
    vbAuthorList->Clear();
    modFunctions::SaveDefaultAuthors();
    // Reloading clears m_changed; ApplyCleared then disables Apply, since the grid matches the
    // store.
    LoadAuthorProfiles();
    vbAuthorList->setCellSelected(1, 1, true);
    emit ApplyCleared();
}

// ---- the cell editor --------------------------------------------------------

void AuthorProfilesPage::vbAuthorList_RequestEdit(int row, int col)
{
    int left, top, width, height;
    // Without a cell boundary the editor stays hidden and m_editing unchanged.
    if (!vbAuthorList->CellBoundary(row, col, left, top, width, height))
        return;
    // CellBoundary gives grid coordinates, and the editor is a child of the page, so they are
    // mapped to the page.
    const QPoint at = vbAuthorList->mapTo(this, QPoint(left, top));
    txtEdit->setGeometry(at.x(), at.y(), width, height);
    const QString text = vbAuthorList->CellText(row, col);
    txtEdit->setText(text);
    // Tag keeps the text as it was when the edit began, for txtEdit_LostFocus to compare against.
    txtEdit->setProperty("Tag", text);
    txtEdit->setToolTip(text);
    // The whole text is selected, so typing replaces the value.
    txtEdit->SetSel(0, -1);
    txtEdit->show();
    // Raised above the grid, which shares its parent.
    txtEdit->raise();
    txtEdit->setFocus();
    m_editing = true;
    // The dialog drops its default and cancel buttons while this is true.
    emit EditorFocus(true);
}

void AuthorProfilesPage::txtEdit_KeyDown(int &keyCode, int)
{
    // Any other key goes on to the box untouched.
    if (keyCode != platform::vbKeyReturn && keyCode != platform::vbKeyEscape)
        return;
    if (keyCode == platform::vbKeyReturn) {
        // Enter writes to the cell the grid has selected; an unchanged text sets nothing.
        const int row = vbAuthorList->SelectedRow(), col = vbAuthorList->SelectedCol();
        if (vbAuthorList->CellText(row, col) != txtEdit->Text()) {
            vbAuthorList->setCellText(row, col, txtEdit->Text());
            // m_changed is set here without ApplyNeeded; txtEdit_LostFocus emits that when the
            // text differs from Tag.
            m_changed = true;
        }
    }
    keyCode = 0;   // consumed
    vbAuthorList->setFocus();
    // Moving focus to the grid may already have ended the edit through eventFilter; m_editing then
    // turns this call into a return.
    txtEdit_LostFocus();
}

void AuthorProfilesPage::txtEdit_LostFocus()
{
    // m_editing lets the edit end once, whether FocusOut or the key handler arrives first.
    if (!m_editing)
        return;
    m_editing = false;
    vbAuthorList->EndEdit();
    txtEdit->hide();
    emit EditorFocus(false);
    // Edited text offers Apply, though only Enter wrote it into the grid.
    if (txtEdit->Text() != txtEdit->property("Tag").toString())
        emit ApplyNeeded();
}

bool AuthorProfilesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEdit && event->type() == QEvent::FocusOut)
        txtEdit_LostFocus();
    // The event still goes on to the base filter and the editor; this filter only watches.
    return QWidget::eventFilter(watched, event);
}

void AuthorProfilesPage::vbAuthorList_MouseMove(int, int, int x, int y)
{
    // Mouse positions arrive in twips and CellFromPoint takes pixels: at 15 twips per pixel, x =
    // 300 gives px = 20.
    const int px = int(x / platform::TwipsPerPixelX(vbAuthorList));
    const int py = int(y / platform::TwipsPerPixelY(vbAuthorList));
    int row, col;
    // Outside any cell the tooltip keeps its last text.
    if (vbAuthorList->CellFromPoint(px, py, row, col))
        vbAuthorList->setToolTip(vbAuthorList->CellText(row, col));
}
