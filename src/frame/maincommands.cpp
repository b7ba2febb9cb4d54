// The main window's command dispatch and command procedures.
#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QStyle>

#include "editing/doctext.h"
#include "editing/editcontrol.h"
#include "editing/frmfind.h"
#include "editing/frmwindows.h"
#include "editing/modcommonmenus.h"
#include "engine/passes.h"
#include "engine/styles.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "platform/vbkeys.h"
#include "platform/vbtabcontrol.h"
#include "platform/frmhelp.h"
#include "frame/frmmditqxeditor.h"
#include "frame/maincommands.h"

#include "editing/dialogbase.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "editing/modfunctions.h"
#include "platform/commondialog.h"
#include "platform/contacts.h"
#include "platform/msgbox.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/twips.h"
#include "platform/vbimagelist.h"
#include "platform/doevents.h"

#include <algorithm>

namespace {

// The observer is asked, by procedure name, before each command runs. While it is empty every
// command runs; once set, a false answer skips the command.
MainCommands::CommandObserver g_observer;

using Procedure = void (MainCommands::*)();
// One entry of the command table: the menu or toolbar key, the procedure's name as text for the
// observer, and the member function that runs it.
struct Command
{
    const char *key;
    const char *name;
    Procedure run;
};

// #proc turns the procedure into its own name, so the observer sees names such as "mnuFNew_Click"
// rather than the key.
#define CMD(key, proc) {key, #proc, &MainCommands::proc}
// runCommand scans this table from the top and stops at the first key that matches, so each key
// must appear only once. W7 and H4 to H9 are not listed here; runCommand handles them after the
// table.
const Command kCommands[] = {
    CMD("F1", mnuFNew_Click),          CMD("F2", mnuFOpen_Click),
    CMD("F3", mnuFClose_Click),        CMD("F4", mnuFSave_Click),
    CMD("F5", mnuFSaveAs_Click),       CMD("F6", mnuFExit_Click),
    CMD("E1", mnuEUndo_Click),         CMD("E2", mnuECut_Click),
    CMD("E3", mnuECopy_Click),         CMD("E4", mnuEPaste_Click),
    CMD("E5", mnuEDelete_Click),       CMD("E6", mnuEEditLine_Click),
    CMD("E7", mnuESelectAll_Click),    CMD("E8", mnuEFind_Click),
    CMD("E9", mnuEReplace_Click),
    CMD("I1", mnuIAdWizard_Click),     CMD("I2", mnuISkill_Click),
    CMD("I3", mnuISpell_Click),        CMD("I4", mnuIStat_Click),
    CMD("I5", mnuIBonus_Click),        CMD("I6", mnuIGroup_Click),
    CMD("I7", mnuIMod_Click),          CMD("I8", mnuIAuthor_Click),
    CMD("I9", mnuIPackage_Click),      CMD("I10", mnuICommentLine_Click),
    CMD("I11", mnuIComment_Click),
    CMD("T1", mnuTPreferences_Click),  CMD("T2", mnuTProgramPaths_Click),
    CMD("T3", mnuTAuthorList_Click),   CMD("T4", mnuTEditorFormat_Click),
    CMD("T5", mnuTMerger_Click),       CMD("T6", mnuTSyntaxChecker_Click),
    CMD("W1", mnuWTileHorizontally_Click), CMD("W2", mnuWTileVertically_Click),
    CMD("W3", mnuWCascade_Click),      CMD("W4", mnuWArrangeIcons_Click),
    CMD("W5", mnuWPrevious_Click),     CMD("W6", mnuWNext_Click),
    CMD("H1", mnuHContents_Click),     CMD("H2", mnuHSearch_Click),
    CMD("H3", mnuHTips_Click),         CMD("H10", mnuHAbout_Click),
};
#undef CMD

// Command keys of the toolbar positions ("" for separators).
const char *const kDefaultKeys[] = {"F1", "F2", "F4", "", "E1", "", "E2", "E3", "E4", "E5",
                                    "",   "E8", "",   "T1", "T2", "T3", "T4", "", "H1"};
// Keys of the wizard toolbar by position, read the same way as the default bar. Position 12 is
// "I10" and position 11 is "I11", so the two comment buttons stand in the reverse order of their
// keys.
const char *const kWizardKeys[] = {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "", "I8",
                                   "I9", "",   "I11", "I10", "", "T5", "T6", "", "F6"};


// Every setting this file writes is stored under this application name, with the section
// "Options".
const QString kApp = QStringLiteral("TQXEdit");

} // namespace

// --- Dispatch --------------------------------------------------------------------

void MainCommands::SetCommandObserver(CommandObserver observer) { g_observer = std::move(observer); }

// True when there is no observer or when the observer lets the named procedure run. The name is
// read as Latin-1, which covers the ASCII procedure names.
bool MainCommands::observe(const char *procedure)
{
    return !g_observer || g_observer(QString::fromLatin1(procedure));
}

// A key is resolved in three steps: the command table first, then the W7 check mark, then the
// web-page keys H4 to H9. A key that matches none of these does nothing.
void MainCommands::runCommand(const QString &key)
{
    for (const Command &c : kCommands) {
        if (key != QLatin1String(c.key))
            continue;
        // The loop returns even when the observer refuses, so a table key never reaches the
        // branches below.
        if (observe(c.name))
            (this->*c.run)();
        return;
    }
    if (key == QLatin1String("W7")) {
        // W7 is a check item with no procedure. Its new state is read back from the menu after the
        // toggle and saved as "1" or "0".
        const int item = m_window.cM->IndexForKey(key);
        m_window.cM->setChecked(item, !m_window.cM->Checked(item));
        platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("Show TQX Checker Window"),
                              m_window.cM->Checked(item) ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    // The keys "H4" to "H9" map to WebPages[0] to WebPages[5]; for example "H6" opens WebPages[2].
    // "H10" is in the table, so it never gets this far.
    for (int h = 4; h <= 9; ++h) {
        if (key != QStringLiteral("H") + QString::number(h))
            continue;
        // The observer sees "OpenWithShell " followed by the page text, which lets a test tell the
        // six pages apart.
        const QByteArray name = "OpenWithShell " + QByteArray(contacts::WebPages[h - 4]);
        if (observe(name.constData()))
            modFunctions::OpenWithShell(QString::fromLatin1(contacts::WebPages[h - 4]));
        return;
    }
}

// The test order matters: any key that contains "RecentMenu" (in any case) goes to the recent-file
// list first. The two toolbar marks come next, then keys that start with 'D' (the window list).
// Everything else goes through runCommand.
void MainCommands::cM_Click(int itemNumber)
{
    const QString key = m_window.cM->ItemKey(itemNumber);
    if (key.contains(QLatin1String("RecentMenu"), Qt::CaseInsensitive)) {
        openRecentFile(key);
    } else if (key == QLatin1String("mnuTTDefault") || key == QLatin1String("mnuTTWizards")) {
        toggleToolbar(itemNumber, key);
    } else if (key.startsWith(QLatin1Char('D'))) {
        if (key == QLatin1String("D9")) {
            if (observe("frmWindows")) {
                // "D9" opens the modal window list parented to the main window. The other D keys
                // name open documents.
                auto *list = new frmWindows(&m_window);
                list->exec();
            }
        } else {
            activateDocumentItem(itemNumber);
        }
    } else {
        runCommand(key);
    }
}

// Only the last character of the key is read as the list number, so "RecentMenu3" opens
// MRUList.file(3). A key whose last character is not a digit, or a slot with no file, shows the
// not-found message.
void MainCommands::openRecentFile(const QString &key)
{
    bool ok = false;
    const int n = key.right(1).toInt(&ok);
    const QString name = ok ? MRUList.file(n) : QString();
    if (name.isEmpty()) {
        platform::MsgBox(QStringLiteral("The specified data file was not found.\r\n"
                                        "Make sure the path/name is correct."),
                         platform::vbExclamation);
        return;
    }
    // The name is checked before the observer is asked, so an empty slot shows its message even
    // while the observer refuses everything.
    if (!observe("OpenDataFile"))
        return;
    // Opening into a window with no documents turns the toolbar buttons back on before the file is
    // opened, in the same way as New and Open.
    if (m_window.Documents().isEmpty())
        modFunctions::EnableToolbarButtons(true);
    BusyGuard busy;
    OpenDataFile(name, true);
}

void MainCommands::toggleToolbar(int itemNumber, const QString &key)
{
    // The mark mirrors the bar; inverting it shows or hides the bar.
    const QString band = key == QLatin1String("mnuTTDefault") ? QStringLiteral("A1") : QStringLiteral("A2");
    // The new state comes from the bar itself, not from the item's mark. A mark that has drifted
    // out of step is therefore set right by the same click.
    const bool show = !m_window.BandVisible(band);
    m_window.cM->setChecked(itemNumber, show);
    m_window.SetBandVisible(band, show);
}

// Only one document item stays checked. Items D1 to D8 are cleared in order until the first key
// that has no item (index below 1). The document is then found by the handle stored in the item's
// data.
void MainCommands::activateDocumentItem(int itemNumber)
{
    for (int c = 1; c <= 8; ++c) {
        const int i = m_window.cM->IndexForKey(QStringLiteral("D") + QString::number(c));
        if (i < 1)
            break;
        if (i != itemNumber)
            m_window.cM->setChecked(i, false);
    }
    m_window.cM->setChecked(itemNumber, true);
    if (frmTQXEditor *doc = m_window.DocumentForHandle(m_window.cM->ItemData(itemNumber)))
        if (auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget()))
            m_window.mdiArea->setActiveSubWindow(sub);
}

// Any toolbar other than 0 selects the wizard keys, but the range test refuses anything outside 0
// and 1 before a key is read. Separators ("") are ignored.
void MainCommands::ctbrToolbar_ButtonClick(int toolbar, int position)
{
    const char *const *keys = toolbar == 0 ? kDefaultKeys : kWizardKeys;
    const int count = toolbar == 0 ? int(std::size(kDefaultKeys)) : int(std::size(kWizardKeys));
    if (toolbar < 0 || toolbar > 1 || position < 0 || position >= count || !*keys[position])
        return;
    runCommand(QString::fromLatin1(keys[position]));
}

// The text menu reuses the toolbar keys. Items 1 to 6 map to default positions 4 to 9: item 1 is
// "E1" and item 2 lands on a separator, which does nothing. Items 9 to 19 map to wizard positions
// 0 to 10. Items 20 and 21 map to positions 12 and 11 ("I10" and "I11"). Item 8 and any number
// above 21 do nothing.
void MainCommands::pMainRTFTranslateMenuClick(int itemNumber)
{
    if (itemNumber >= 1 && itemNumber <= 6)
        ctbrToolbar_ButtonClick(0, itemNumber + 3);
    else if (itemNumber == 7)
        runCommand(QStringLiteral("E6"));
    else if (itemNumber >= 9 && itemNumber <= 19)
        ctbrToolbar_ButtonClick(1, itemNumber - 9);
    else if (itemNumber == 20 || itemNumber == 21)
        ctbrToolbar_ButtonClick(1, 32 - itemNumber);
}

// The menus are rebuilt each time before they open. The toolbar marks are then set from the bars'
// actual visibility, so they cannot disagree with what is shown.
void MainCommands::ctbrMenubar_InitMenu()
{
    modCommonMenus::BuildFileMenu();
    modCommonMenus::BuildWindowMenu();
    modCommonMenus::UpdateMainMenuStates();
    PopupMenu *cM = m_window.cM;
    cM->setChecked(cM->IndexForKey(QStringLiteral("mnuTTDefault")), m_window.BandVisible(QStringLiteral("A1")));
    cM->setChecked(cM->IndexForKey(QStringLiteral("mnuTTWizards")), m_window.BandVisible(QStringLiteral("A2")));
}

// Only a right click opens the toolbar menu, and only while the popup menu object exists.
void MainCommands::ctbrToolbar_MouseUp(int index, int button)
{
    Q_UNUSED(index)
    if (!(button & platform::vbRightButton) || !PopupMenus)
        return;
    PopupMenus->setHWndOwner(&m_window);
    PopupMenus->Restore(QStringLiteral("mnuTToolbars"));
    PopupMenus->setChecked(1, m_window.BandVisible(QStringLiteral("A1")));
    PopupMenus->setChecked(2, m_window.BandVisible(QStringLiteral("A2")));
    // The cursor is changed to window coordinates and then to twips, the unit ShowPopupMenu takes.
    // For example, 100 pixels at 15 twips per pixel gives 1500.
    const QPoint p = m_window.mapFromGlobal(QCursor::pos());
    const int chosen = PopupMenus->ShowPopupMenu(qRound(p.x() * platform::TwipsPerPixelX(&m_window)),
                                                 qRound(p.y() * platform::TwipsPerPixelY(&m_window)));
    const QString key = PopupMenus->ItemKey(chosen);
    if (key == QLatin1String("mnuTTDefault") || key == QLatin1String("mnuTTWizards")) {
        // While a dialog has emptied the menus the item is missing: the bar alone.
        toggleToolbar(m_window.cM->IndexForKey(key), key);
    }
    // The popup is cleared after every showing, including when nothing was chosen.
    PopupMenus->Clear();
}

// --- Command procedures ----------------------------------------------------------

QWidget *MainCommands::focusedControl() const
{
    // The edit commands act on the widget that has focus inside the active document, or on its
    // text box when nothing there has focus. With no document the result is null.
    frmTQXEditor *doc = m_window.ActiveDocument();
    if (!doc)
        return nullptr;
    QWidget *w = doc->focusWidget();
    return w ? w : doc->RichTextBox1;
}

// New passes an empty name to OpenDataFile.
void MainCommands::mnuFNew_Click()
{
    if (m_window.Documents().isEmpty())
        modFunctions::EnableToolbarButtons(true);
    BusyGuard busy;
    OpenDataFile(QString(), true);
}

void MainCommands::mnuFOpen_Click()
{
    m_window.CommonDialog1->setFilter(QStringLiteral("VYN Data Files (*.tqx)|*.tqx"));
    m_window.CommonDialog1->setFilterIndex(1);
    m_window.CommonDialog1->setDefaultExt(QStringLiteral("tqx"));
    m_window.CommonDialog1->setDialogTitle(QStringLiteral("Select Data File to Open"));
    m_window.CommonDialog1->setFileName(QString());
    m_window.CommonDialog1->setFlags(0x281204);
    m_window.CommonDialog1->setHWndOwner(&m_window);
    m_window.CommonDialog1->ShowOpen();
    if (m_window.CommonDialog1->FileName().isEmpty())
        return;
    QStringList names;
    QString folder;
    // The dialog's result may hold several names chosen at once. They are split into separate
    // paths, and each file is opened in turn, with pending events processed between files.
    ParseMultiSelectFileNames(m_window.CommonDialog1->FileName(), names, folder);
    if (m_window.Documents().isEmpty())
        modFunctions::EnableToolbarButtons(true);
    BusyGuard busy;
    for (const QString &path : std::as_const(names)) {
        OpenDataFile(path, true);
        platform::DoEvents();
    }
}

// The MDI subwindow is closed, not the document itself, so the normal window-close handling runs.
void MainCommands::mnuFClose_Click()
{
    if (frmTQXEditor *doc = m_window.ActiveDocument())
        if (QWidget *sub = doc->parentWidget())
            sub->close();
}

void MainCommands::mnuFSave_Click()
{
    if (frmTQXEditor *doc = m_window.ActiveDocument())
        SaveDocumentCommand(doc);
}

void MainCommands::mnuFSaveAs_Click()
{
    if (frmTQXEditor *doc = m_window.ActiveDocument())
        SaveDocumentAs(doc);
}

void MainCommands::mnuFExit_Click() { m_window.close(); }

void MainCommands::mnuEUndo_Click() { EditControl(focusedControl()).run(EditCommand::Undo); }
void MainCommands::mnuECut_Click() { EditControl(focusedControl()).run(EditCommand::Cut); }

void MainCommands::mnuECopy_Click()
{
    EditControl(focusedControl()).run(EditCommand::Copy);
    if (frmTQXEditor *doc = m_window.ActiveDocument()) {
        RichTextBox *box = doc->RichTextBox1;
        // After a copy, default toolbar button 8 is enabled only when the caret lies below the
        // first line (line index above 0).
        m_window.SetDefaultButtonEnabled(8, box->GetLineFromChar(box->SelStart()) > 0);
    }
}

void MainCommands::mnuEPaste_Click() { EditControl(focusedControl()).run(EditCommand::Paste); }

void MainCommands::mnuEDelete_Click()
{
    QWidget *w = focusedControl();
    auto *box = qobject_cast<RichTextBox *>(w);
    if (!box) {
        EditControl(w).run(EditCommand::Delete);
        return;
    }
    // The selection the user sees, or the character after the caret (a line
    // break whole), as the user's edit.
    box->UserDelete();
}

// Edit Line has no procedure here; the main window's own handler runs it.
void MainCommands::mnuEEditLine_Click() { m_window.mnuEEditLine_Click(); }

void MainCommands::mnuESelectAll_Click()
{
    // As the document's Ctrl+A: everything after the version line.
    if (frmTQXEditor *doc = m_window.ActiveDocument())
        doc->RichTextBox1->SetSel(modTQXSyntaxHighlighter::VersionLineLength, -1);
}

void MainCommands::mnuEFind_Click() { frmFind::OpenFind(); }
void MainCommands::mnuEReplace_Click() { frmFind::OpenReplace(); }

// The dialog may be destroyed while exec runs, so a QPointer tracks it and deleteLater is called
// only if it still exists. Returns false only when no form is installed under that name.
bool MainCommands::showForm(const QString &formName)
{
    // The wizards and tools install their forms by name; one that is not
    // installed opens nothing.
    QPointer<QDialog> dlg = modFunctions::CreateForm(formName, &m_window);
    if (!dlg)
        return false;
    dlg->exec();
    if (dlg)
        dlg->deleteLater();
    return true;
}

// The item wizards write their line into the active document.
void MainCommands::itemWizard(const QString &formName)
{
    // With no active document, WizardTarget keeps whatever it held before. The Bonus, Group, Mod
    // and Package wizards never set it.
    if (frmTQXEditor *doc = m_window.ActiveDocument())
        WizardTarget = doc->RichTextBox1;
    showForm(formName);
}

void MainCommands::mnuIAdWizard_Click() { itemWizard(QStringLiteral("frmAdWizard")); }
void MainCommands::mnuISkill_Click() { itemWizard(QStringLiteral("frmSkillWizard")); }
void MainCommands::mnuISpell_Click() { itemWizard(QStringLiteral("frmSpellWizard")); }
void MainCommands::mnuIStat_Click() { itemWizard(QStringLiteral("frmStatWizard")); }
void MainCommands::mnuIBonus_Click() { showForm(QStringLiteral("frmBonusWizard")); }
void MainCommands::mnuIGroup_Click() { showForm(QStringLiteral("frmGroupWizard")); }
void MainCommands::mnuIMod_Click() { showForm(QStringLiteral("frmModWizard")); }
void MainCommands::mnuIPackage_Click() { showForm(QStringLiteral("frmPackWizard")); }

void MainCommands::mnuIAuthor_Click()
{
    // A document that has the section gets it selected; the wizard opens
    // only for one that has not.
    frmTQXEditor *doc = m_window.ActiveDocument();
    // With no active document nothing opens. The wizard opens only when the text holds no
    // "[Author]".
    if (doc && doc->RichTextBox1->Find(QStringLiteral("[Author]"), 0) < 0)
        showForm(QStringLiteral("frmAuthorWizard"));
}

// Both comment commands write as the user types: where typing is refused
// (the protected version line) they change nothing.
void MainCommands::mnuICommentLine_Click()
{
    frmTQXEditor *doc = m_window.ActiveDocument();
    if (!doc || !doc->RichTextBox1->UserWritable())
        return;
    RichTextBox *box = doc->RichTextBox1;
    modFunctions::MoveCaretToLineEnd(box);
    // The new line goes in front of the next line, not at the end of this
    // one, which may not take text (the version line).
    const long end = box->SelStart();
    // When the two characters after the line end are not a line break (the caret is at the end of
    // the text), "\r\n*" is added there instead. Example: in "abc\r\nxyz", end is 3, "*\r\n" goes
    // in at 5, and the caret lands at 6, just after the '*'.
    if (box->GetTextRange(end, end + 2) != QLatin1String("\r\n")) {
        box->UserReplaceSel(QStringLiteral("\r\n*"));
        return;
    }
    box->SetSel(end + 2, end + 2);
    // The caret is moved past the '*' only when the insertion was accepted.
    if (box->UserReplaceSel(QStringLiteral("*\r\n")))
        box->SetSel(end + 3, end + 3);
}

// Adds " // " at the end of the caret's line, as a typed edit, and only while the text takes
// typing.
void MainCommands::mnuIComment_Click()
{
    frmTQXEditor *doc = m_window.ActiveDocument();
    if (!doc || !doc->RichTextBox1->UserWritable())
        return;
    modFunctions::MoveCaretToLineEnd(doc->RichTextBox1);
    doc->RichTextBox1->UserReplaceSel(QStringLiteral(" // "));
}

// Opens Preferences on one tab: 1 Preferences, 2 Program Paths, 3 Author List, 4 Editor Format.
void MainCommands::preferencesPage(int page)
{
    // Busy is held for as long as the dialog is open; its page switching
    // saves nothing meanwhile.
    BusyGuard busy;
    QPointer<QDialog> dlg = modFunctions::CreateForm(QStringLiteral("frmOptions"), &m_window);
    if (!dlg)
        return;
    // Pending events may close the form before it is shown. Both the QPointer and IsClosing are
    // checked before the tab is chosen and exec runs.
    platform::DoEvents();
    // A form closed meanwhile is not shown again.
    if (!dlg)
        return;
    if (auto *form = qobject_cast<DialogBase *>(dlg.data()); form && form->IsClosing())
        return;
    if (auto *tabs = dlg->findChild<vbTabControl *>(QStringLiteral("vbTabControl1")))
        tabs->setSelectedTab(page);   // the dialog shows the page and reports the change
    dlg->exec();
    if (dlg)
        dlg->deleteLater();
}

void MainCommands::mnuTPreferences_Click() { preferencesPage(1); }
void MainCommands::mnuTProgramPaths_Click() { preferencesPage(2); }
void MainCommands::mnuTAuthorList_Click() { preferencesPage(3); }
void MainCommands::mnuTEditorFormat_Click() { preferencesPage(4); }
void MainCommands::mnuTMerger_Click() { showForm(QStringLiteral("frmTQXMerger")); }

void MainCommands::mnuTSyntaxChecker_Click()
{
    frmTQXEditor *doc = m_window.ActiveDocument();
    if (!doc)
        return;
    RichTextBox *box = doc->RichTextBox1;
    // The wait cursor covers the full recolouring. The active text box's viewport is then
    // repainted and the arrow is put back.
    modVariables::SetSystemCursor(modVariables::IDC_WAIT);
    modTQXSyntaxHighlighter::ColorDocument(box);
    if (ActiveRichEditHwnd)
        ActiveRichEditHwnd->viewport()->update();
    modVariables::SetSystemCursor(modVariables::IDC_ARROW);
}

namespace {
// The shown (not minimised) document windows, in the given order.
QList<QMdiSubWindow *> shownWindows(const QMdiArea *area, QMdiArea::WindowOrder order)
{
    // Windows that are minimised or hidden are left out of tiling and cascading. Arrange Icons
    // handles the minimised ones.
    QList<QMdiSubWindow *> subs;
    for (QMdiSubWindow *s : area->subWindowList(order))
        if (!s->isMinimized() && s->isVisible())
            subs << s;
    return subs;
}

// Tiles the shown (not minimised) document windows in strips: one above
// the other (horizontal strips) or side by side.
void tile(QMdiArea *area, bool horizontal)
{
    const QList<QMdiSubWindow *> subs = shownWindows(area, QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    // Each strip gets area ÷ n, and the last strip takes the rest. For example, height 500 with 3
    // windows gives strips at 0, 166 and 332, with heights 166, 166 and 168. Maximised windows are
    // restored first so that the new geometry takes hold.
    const QRect r = area->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *s = subs.at(i);
        if (s->isMaximized())
            s->showNormal();
        if (horizontal) {
            const int h = r.height() / n;
            s->setGeometry(0, i * h, r.width(), i == n - 1 ? r.height() - i * h : h);
        } else {
            const int w = r.width() / n;
            s->setGeometry(i * w, 0, i == n - 1 ? r.width() - i * w : w, r.height());
        }
    }
}

// Cascades the shown (not minimised) document windows in their stacking
// order: the lowest at the top left, each one above it a title bar further
// down and to the right, so that every title bar shows. Which window is
// active and the stacking order stay as they are. (QMdiArea's own cascade
// places the windows in the order they were created, so that after a few
// switches most title bars lie under other windows.)
void cascade(QMdiArea *area)
{
    const QList<QMdiSubWindow *> subs = shownWindows(area, QMdiArea::StackingOrder);
    if (subs.isEmpty())
        return;
    for (QMdiSubWindow *s : std::as_const(subs))
        if (s->isMaximized())
            s->showNormal();
    const QRect r = area->viewport()->rect();
    // One step is the height of a window's title bar (with its frame).
    const int step = std::max(1, subs.first()->contentsMargins().top());
    // As many windows to a run as leave each at least half the area; more
    // windows start another run at the top, a step to the right.
    const int perRun = 1 + std::min(r.width() / 2, r.height() / 2) / step;
    const int inRun = std::min(int(subs.size()), perRun);
    const QSize size(std::max(1, r.width() - (inRun - 1) * step),
                     std::max(1, r.height() - (inRun - 1) * step));
    for (int i = 0; i < subs.size(); ++i) {
        const int run = i / perRun, place = i % perRun;
        // x is capped so that a window never reaches past the right edge. The run offset wraps
        // every perRun runs. visualRect mirrors the placement in right-to-left layouts.
        const int x = std::min(r.width() - size.width(), (place + run % perRun) * step);
        const QRect rect(QPoint(std::max(0, x), place * step), size);
        subs.at(i)->setGeometry(QStyle::visualRect(area->layoutDirection(), r, rect));
    }
}
} // namespace

void MainCommands::mnuWTileHorizontally_Click() { tile(m_window.mdiArea, true); }
void MainCommands::mnuWTileVertically_Click() { tile(m_window.mdiArea, false); }
void MainCommands::mnuWCascade_Click() { cascade(m_window.mdiArea); }

// Minimised windows are laid in one row from the left, each placed after the width of the one
// before. The row does not wrap when it grows wider than the area.
void MainCommands::mnuWArrangeIcons_Click()
{
    // Minimised documents in a row along the bottom of the area.
    int x = 0;
    const int bottom = m_window.mdiArea->viewport()->height();
    for (QMdiSubWindow *s : m_window.mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!s->isMinimized())
            continue;
        s->move(x, bottom - s->height());
        x += s->width();
    }
}

// Previous and Next follow QMdiArea's own activation order.
void MainCommands::mnuWPrevious_Click() { m_window.mdiArea->activatePreviousSubWindow(); }
void MainCommands::mnuWNext_Click() { m_window.mdiArea->activateNextSubWindow(); }

void MainCommands::mnuHContents_Click() { frmHelp::WinHelp(&m_window, frmHelp::HELP_FINDER); }
void MainCommands::mnuHSearch_Click() { frmHelp::WinHelp(&m_window, frmHelp::HELP_PARTIALKEY); }

// Opening the tips by hand sets "Show Tips at Startup" to "1" before the dialog shows. The dialog
// has no parent, so the same QPointer guard decides whether it is deleted after exec.
void MainCommands::mnuHTips_Click()
{
    platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
                          QStringLiteral("1"));
    QPointer<QDialog> tip = modFunctions::CreateForm(QStringLiteral("frmTip"), nullptr);
    if (!tip)
        return;
    tip->exec();
    if (tip)
        tip->deleteLater();
}

// About is shown through showForm, so if no form is installed under "frmAbout", nothing opens.
void MainCommands::mnuHAbout_Click() { showForm(QStringLiteral("frmAbout")); }

