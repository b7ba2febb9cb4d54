// The main window's command dispatch and command procedures, its edit popup
// and the file dialog's events.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>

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
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "editing/modfunctions.h"
#include "platform/utilityobject.h"
#include "platform/commondialog.h"
#include "platform/contacts.h"
#include "platform/flatcontrolhelper.h"
#include "platform/msgbox.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/twips.h"
#include "platform/vbimagelist.h"

namespace {

frmMDITQXEditor::CommandObserver g_observer;

using Procedure = void (frmMDITQXEditor::*)();
struct Command
{
    const char *key;
    const char *name;
    Procedure run;
};

#define CMD(key, proc) {key, #proc, &frmMDITQXEditor::proc}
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
const char *const kWizardKeys[] = {"I1", "I2", "I3", "I4", "I5", "I6", "I7", "", "I8",
                                   "I9", "",   "I11", "I10", "", "T5", "T6", "", "F6"};


const QString kApp = QStringLiteral("TQXEdit");

} // namespace

// --- Dispatch --------------------------------------------------------------------

void frmMDITQXEditor::SetCommandObserver(CommandObserver observer) { g_observer = std::move(observer); }

bool frmMDITQXEditor::observe(const char *procedure)
{
    return !g_observer || g_observer(QString::fromLatin1(procedure));
}

QString frmMDITQXEditor::ProcedureForKey(const QString &key)
{
    for (const Command &c : kCommands)
        if (key == QLatin1String(c.key))
            return QString::fromLatin1(c.name);
    return QString();
}

void frmMDITQXEditor::runCommand(const QString &key)
{
    for (const Command &c : kCommands) {
        if (key != QLatin1String(c.key))
            continue;
        if (observe(c.name))
            (this->*c.run)();
        return;
    }
    if (key == QLatin1String("W7")) {
        const int item = cM->IndexForKey(key);
        cM->setChecked(item, !cM->Checked(item));
        platform::SaveSetting(kApp, QStringLiteral("Options"), QStringLiteral("Show TQX Checker Window"),
                              cM->Checked(item) ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    for (int h = 4; h <= 9; ++h) {
        if (key != QStringLiteral("H") + QString::number(h))
            continue;
        const QByteArray name = "OpenWithShell " + QByteArray(contacts::WebPages[h - 4]);
        if (observe(name.constData()))
            modFunctions::OpenWithShell(QString::fromLatin1(contacts::WebPages[h - 4]));
        return;
    }
}

void frmMDITQXEditor::cM_Click(int itemNumber)
{
    const QString key = cM->ItemKey(itemNumber);
    if (key.contains(QLatin1String("RecentMenu"), Qt::CaseInsensitive)) {
        openRecentFile(key);
    } else if (key == QLatin1String("mnuTTDefault") || key == QLatin1String("mnuTTWizards")) {
        toggleToolbar(itemNumber, key);
    } else if (key.startsWith(QLatin1Char('D'))) {
        if (key == QLatin1String("D9")) {
            if (observe("frmWindows")) {
                auto *list = new frmWindows(this);
                list->exec();
            }
        } else {
            activateDocumentItem(itemNumber);
        }
    } else {
        runCommand(key);
    }
}

void frmMDITQXEditor::openRecentFile(const QString &key)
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
    if (!observe("OpenDataFile"))
        return;
    if (Documents().isEmpty())
        modFunctions::EnableToolbarButtons(true);
    BusyGuard busy;
    OpenDataFile(name, true);
}

void frmMDITQXEditor::toggleToolbar(int itemNumber, const QString &key)
{
    // The mark mirrors the bar; inverting it shows or hides the bar.
    const QString band = key == QLatin1String("mnuTTDefault") ? QStringLiteral("A1") : QStringLiteral("A2");
    const bool show = !BandVisible(band);
    cM->setChecked(itemNumber, show);
    SetBandVisible(band, show);
}

void frmMDITQXEditor::activateDocumentItem(int itemNumber)
{
    for (int c = 1; c <= 8; ++c) {
        const int i = cM->IndexForKey(QStringLiteral("D") + QString::number(c));
        if (i < 1)
            break;
        if (i != itemNumber)
            cM->setChecked(i, false);
    }
    cM->setChecked(itemNumber, true);
    if (frmTQXEditor *doc = DocumentForHandle(cM->ItemData(itemNumber)))
        if (auto *sub = qobject_cast<QMdiSubWindow *>(doc->parentWidget()))
            mdiArea->setActiveSubWindow(sub);
}

void frmMDITQXEditor::ctbrToolbar_ButtonClick(int toolbar, int position)
{
    const char *const *keys = toolbar == 0 ? kDefaultKeys : kWizardKeys;
    const int count = toolbar == 0 ? int(std::size(kDefaultKeys)) : int(std::size(kWizardKeys));
    if (toolbar < 0 || toolbar > 1 || position < 0 || position >= count || !*keys[position])
        return;
    runCommand(QString::fromLatin1(keys[position]));
}

void frmMDITQXEditor::pMainRTFTranslateMenuClick(int itemNumber)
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

void frmMDITQXEditor::ctbrMenubar_InitMenu()
{
    modCommonMenus::BuildFileMenu();
    modCommonMenus::BuildWindowMenu();
    modCommonMenus::UpdateMainMenuStates();
    cM->setChecked(cM->IndexForKey(QStringLiteral("mnuTTDefault")), BandVisible(QStringLiteral("A1")));
    cM->setChecked(cM->IndexForKey(QStringLiteral("mnuTTWizards")), BandVisible(QStringLiteral("A2")));
}

void frmMDITQXEditor::ctbrToolbar_MouseUp(int index, int button)
{
    Q_UNUSED(index)
    if (!(button & platform::vbRightButton) || !PopupMenus)
        return;
    PopupMenus->setHWndOwner(this);
    PopupMenus->Restore(QStringLiteral("mnuTToolbars"));
    PopupMenus->setChecked(1, BandVisible(QStringLiteral("A1")));
    PopupMenus->setChecked(2, BandVisible(QStringLiteral("A2")));
    const QPoint p = mapFromGlobal(QCursor::pos());
    const int chosen = PopupMenus->ShowPopupMenu(qRound(p.x() * platform::TwipsPerPixelX(this)),
                                                 qRound(p.y() * platform::TwipsPerPixelY(this)));
    const QString key = PopupMenus->ItemKey(chosen);
    if (key == QLatin1String("mnuTTDefault") || key == QLatin1String("mnuTTWizards")) {
        // While a dialog has emptied the menus the item is missing: the bar alone.
        toggleToolbar(cM->IndexForKey(key), key);
    }
    PopupMenus->Clear();
}

// --- Command procedures ----------------------------------------------------------

QWidget *frmMDITQXEditor::focusedControl() const
{
    frmTQXEditor *doc = ActiveDocument();
    if (!doc)
        return nullptr;
    QWidget *w = doc->focusWidget();
    return w ? w : doc->RichTextBox1;
}

void frmMDITQXEditor::mnuFNew_Click()
{
    if (Documents().isEmpty())
        modFunctions::EnableToolbarButtons(true);
    BusyGuard busy;
    OpenDataFile(QString(), true);
}

void frmMDITQXEditor::mnuFOpen_Click()
{
    CommonDialog1->setFilter(QStringLiteral("VYN Data Files (*.tqx)|*.tqx"));
    CommonDialog1->setFilterIndex(1);
    CommonDialog1->setDefaultExt(QStringLiteral("tqx"));
    CommonDialog1->setDialogTitle(QStringLiteral("Select Data File to Open"));
    CommonDialog1->setFileName(QString());
    CommonDialog1->setFlags(0x281204);
    CommonDialog1->setHWndOwner(this);
    CommonDialog1->ShowOpen();
    if (CommonDialog1->FileName().isEmpty())
        return;
    QStringList names;
    QString folder;
    ParseMultiSelectFileNames(CommonDialog1->FileName(), names, folder);
    if (Documents().isEmpty())
        modFunctions::EnableToolbarButtons(true);
    BusyGuard busy;
    for (const QString &path : std::as_const(names)) {
        OpenDataFile(path, true);
        QCoreApplication::processEvents();
    }
}

void frmMDITQXEditor::mnuFClose_Click()
{
    if (frmTQXEditor *doc = ActiveDocument())
        if (QWidget *sub = doc->parentWidget())
            sub->close();
}

void frmMDITQXEditor::mnuFSave_Click()
{
    if (frmTQXEditor *doc = ActiveDocument())
        SaveDocumentCommand(doc);
}

void frmMDITQXEditor::mnuFSaveAs_Click()
{
    if (frmTQXEditor *doc = ActiveDocument())
        SaveDocumentAs(doc);
}

void frmMDITQXEditor::mnuFExit_Click() { close(); }

void frmMDITQXEditor::mnuEUndo_Click() { EditControl(focusedControl()).run(EditCommand::Undo); }
void frmMDITQXEditor::mnuECut_Click() { EditControl(focusedControl()).run(EditCommand::Cut); }

void frmMDITQXEditor::mnuECopy_Click()
{
    EditControl(focusedControl()).run(EditCommand::Copy);
    if (frmTQXEditor *doc = ActiveDocument()) {
        RichTextBox *box = doc->RichTextBox1;
        SetDefaultButtonEnabled(8, box->GetLineFromChar(box->SelStart()) > 0);
    }
}

void frmMDITQXEditor::mnuEPaste_Click() { EditControl(focusedControl()).run(EditCommand::Paste); }

void frmMDITQXEditor::mnuEDelete_Click()
{
    QWidget *w = focusedControl();
    auto *box = qobject_cast<RichTextBox *>(w);
    if (!box) {
        EditControl(w).run(EditCommand::Delete);
        return;
    }
    long start, end;
    box->GetSel(start, end);
    if (start == end) {
        // The next character; a line break is two positions, so a selection
        // that covers nothing grows by one more.
        box->SetSel(start, start + 1);
        QCoreApplication::processEvents();
        if (box->SelText().isEmpty())
            box->SetSel(start, start + 2);
    }
    box->Clear();
}

void frmMDITQXEditor::mnuESelectAll_Click()
{
    // As the document's Ctrl+A: everything after the version line.
    if (frmTQXEditor *doc = ActiveDocument())
        doc->RichTextBox1->SetSel(modTQXSyntaxHighlighter::VersionLineLength, -1);
}

void frmMDITQXEditor::mnuEFind_Click() { frmFind::OpenFind(); }
void frmMDITQXEditor::mnuEReplace_Click() { frmFind::OpenReplace(); }

bool frmMDITQXEditor::showForm(const QString &formName)
{
    // The wizards and tools install their forms by name; one that is not
    // installed opens nothing.
    QPointer<QDialog> dlg = modFunctions::CreateForm(formName, this);
    if (!dlg)
        return false;
    dlg->exec();
    if (dlg)
        dlg->deleteLater();
    return true;
}

// The item wizards write their line into the active document.
void frmMDITQXEditor::itemWizard(const QString &formName)
{
    if (frmTQXEditor *doc = ActiveDocument())
        WizardTarget = doc->RichTextBox1;
    showForm(formName);
}

void frmMDITQXEditor::mnuIAdWizard_Click() { itemWizard(QStringLiteral("frmAdWizard")); }
void frmMDITQXEditor::mnuISkill_Click() { itemWizard(QStringLiteral("frmSkillWizard")); }
void frmMDITQXEditor::mnuISpell_Click() { itemWizard(QStringLiteral("frmSpellWizard")); }
void frmMDITQXEditor::mnuIStat_Click() { itemWizard(QStringLiteral("frmStatWizard")); }
void frmMDITQXEditor::mnuIBonus_Click() { showForm(QStringLiteral("frmBonusWizard")); }
void frmMDITQXEditor::mnuIGroup_Click() { showForm(QStringLiteral("frmGroupWizard")); }
void frmMDITQXEditor::mnuIMod_Click() { showForm(QStringLiteral("frmModWizard")); }
void frmMDITQXEditor::mnuIPackage_Click() { showForm(QStringLiteral("frmPackWizard")); }

void frmMDITQXEditor::mnuIAuthor_Click()
{
    // A document that has the section gets it selected; the wizard opens
    // only for one that has not.
    frmTQXEditor *doc = ActiveDocument();
    if (doc && doc->RichTextBox1->Find(QStringLiteral("[Author]"), 0) < 0)
        showForm(QStringLiteral("frmAuthorWizard"));
}

void frmMDITQXEditor::mnuICommentLine_Click()
{
    frmTQXEditor *doc = ActiveDocument();
    if (!doc)
        return;
    modFunctions::MoveCaretToLineEnd(doc->RichTextBox1);
    doc->RichTextBox1->setSelText(QStringLiteral("\r\n*"));
}

void frmMDITQXEditor::mnuIComment_Click()
{
    frmTQXEditor *doc = ActiveDocument();
    if (!doc)
        return;
    modFunctions::MoveCaretToLineEnd(doc->RichTextBox1);
    doc->RichTextBox1->setSelText(QStringLiteral(" // "));
}

void frmMDITQXEditor::preferencesPage(int page)
{
    // Busy is held for as long as the dialog is open; its page switching
    // saves nothing meanwhile.
    BusyGuard busy;
    QPointer<QDialog> dlg = modFunctions::CreateForm(QStringLiteral("frmOptions"), this);
    if (!dlg)
        return;
    QCoreApplication::processEvents();
    if (auto *tabs = dlg->findChild<vbTabControl *>(QStringLiteral("vbTabControl1")))
        tabs->setSelectedTab(page);   // the dialog shows the page and reports the change
    dlg->exec();
    if (dlg)
        dlg->deleteLater();
}

void frmMDITQXEditor::mnuTPreferences_Click() { preferencesPage(1); }
void frmMDITQXEditor::mnuTProgramPaths_Click() { preferencesPage(2); }
void frmMDITQXEditor::mnuTAuthorList_Click() { preferencesPage(3); }
void frmMDITQXEditor::mnuTEditorFormat_Click() { preferencesPage(4); }
void frmMDITQXEditor::mnuTMerger_Click() { showForm(QStringLiteral("frmTQXMerger")); }

void frmMDITQXEditor::mnuTSyntaxChecker_Click()
{
    frmTQXEditor *doc = ActiveDocument();
    if (!doc)
        return;
    RichTextBox *box = doc->RichTextBox1;
    modVariables::SetSystemCursor(modVariables::IDC_WAIT);
    modTQXSyntaxHighlighter::ColorDocument(box);
    if (ActiveRichEditHwnd)
        ActiveRichEditHwnd->viewport()->update();
    modVariables::SetSystemCursor(modVariables::IDC_ARROW);
}

namespace {
// Tiles the shown (not minimised) document windows in strips: one above
// the other (horizontal strips) or side by side.
void tile(QMdiArea *area, bool horizontal)
{
    QList<QMdiSubWindow *> subs;
    for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder))
        if (!s->isMinimized() && s->isVisible())
            subs << s;
    if (subs.isEmpty())
        return;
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
} // namespace

void frmMDITQXEditor::mnuWTileHorizontally_Click() { tile(mdiArea, true); }
void frmMDITQXEditor::mnuWTileVertically_Click() { tile(mdiArea, false); }
void frmMDITQXEditor::mnuWCascade_Click() { mdiArea->cascadeSubWindows(); }

void frmMDITQXEditor::mnuWArrangeIcons_Click()
{
    // Minimised documents in a row along the bottom of the area.
    int x = 0;
    const int bottom = mdiArea->viewport()->height();
    for (QMdiSubWindow *s : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!s->isMinimized())
            continue;
        s->move(x, bottom - s->height());
        x += s->width();
    }
}

void frmMDITQXEditor::mnuWPrevious_Click() { mdiArea->activatePreviousSubWindow(); }
void frmMDITQXEditor::mnuWNext_Click() { mdiArea->activateNextSubWindow(); }

void frmMDITQXEditor::mnuHContents_Click() { frmHelp::WinHelp(this, frmHelp::HELP_FINDER); }
void frmMDITQXEditor::mnuHSearch_Click() { frmHelp::WinHelp(this, frmHelp::HELP_PARTIALKEY); }

void frmMDITQXEditor::mnuHTips_Click()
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

void frmMDITQXEditor::mnuHAbout_Click() { showForm(QStringLiteral("frmAbout")); }

// --- Edit popup and file dialog ---------------------------------------------------

void frmMDITQXEditor::BuildEditPopup()
{
    cD->Clear();
    cD->setImageList(vbalImageList1);
    const struct { const char *caption; int icon; const char *key; } rows[] = {
        {"&Undo\tCtrl+Z", 3, ""}, {"-", -1, ""},         {"&Cut\tCtrl+X", 4, ""},
        {"C&opy\tCtrl+C", 5, ""}, {"&Paste\tCtrl+V", 6, ""}, {"&Delete\tDel", 7, ""},
        {"-", -1, ""},            {"&Select All\tCtrl+A", -1, ""}, {"-", -1, ""},
        {"&Help\tF1", 13, "Help"},
    };
    for (const auto &r : rows)
        cD->AddItem(QString::fromLatin1(r.caption), QString(), 0, 0, r.icon, false, true,
                    QString::fromLatin1(r.key));
    cD->Store(QStringLiteral("SingleItemRTFPopup"));
}

void frmMDITQXEditor::CommonDialog1_InitDialog(QFileDialog *dialog)
{
    m_dialog = dialog;
    vbImlNormal->Clear();
    vbImlNormal->AddImagesFromBitmap(vbImageList::FileDialogIcons);
    // The dialog's tool buttons get the program's own images.
    const struct { const char *name; int image; } buttons[] = {
        {"backButton", 0}, {"toParentButton", 1}, {"newFolderButton", 2},
        {"listModeButton", 3}, {"detailModeButton", 4},
    };
    for (const auto &b : buttons)
        if (auto *tb = dialog->findChild<QToolButton *>(QString::fromLatin1(b.name))) {
            tb->setIcon(vbImlNormal->Icon(b.image));
            tb->setAutoRaise(true);
        }
    qDeleteAll(m_flatHelpers);
    m_flatHelpers.clear();
    for (const char *name : {"fileTypeCombo", "lookInCombo", "fileNameEdit"})
        if (QWidget *w = dialog->findChild<QWidget *>(QString::fromLatin1(name))) {
            auto *helper = new FlatControlHelper(this);
            helper->Attach(w);
            m_flatHelpers << helper;
        }
    if (QLineEdit *field = CommonDialog1->FileNameField())
        Subclasser::AttachMessage(this, field, WM_RBUTTONUP);
    cD->setHWndOwner(dialog);
    cD->Restore(QStringLiteral("SingleItemRTFPopup"));
    QCoreApplication::processEvents();
}

void frmMDITQXEditor::CommonDialog1_FolderChange()
{
    // The file name is emptied at every folder change.
    CommonDialog1->SetSpec(QString());
    if (CommonDialog1->hWndOwner() != this && !CommonDialog1->OKEnabled())
        CommonDialog1->SetOKEnabled(true);
}

void frmMDITQXEditor::CommonDialog1_FileChange()
{
    if (CommonDialog1->DialogTitle() != QLatin1String("Select Data File"))
        return;
    // The file the dialog is on: the name field is filled only after this event.
    const QString name = UtilityObject::NormalizeChosenPath(CommonDialog1->CurrentPath());
    const QString ext = UtilityObject::GetFileExtension(name).toUpper();
    // A base data file cannot be chosen for the merge.
    const bool enable = !(ext == QLatin1String("TQX")
                          && modFunctions::GetFileTitle(name).contains(QLatin1String("BASE"), Qt::CaseInsensitive));
    if (CommonDialog1->OKEnabled() != enable)
        CommonDialog1->SetOKEnabled(enable);
}

void frmMDITQXEditor::CommonDialog1_DialogOK(bool &cancel)
{
    // Dialogs of other windows refuse names containing BASE; the main
    // window's own dialogs never do.
    if (CommonDialog1->hWndOwner() != this
        && CommonDialog1->Spec().contains(QLatin1String("BASE"), Qt::CaseInsensitive))
        cancel = true;
}

void frmMDITQXEditor::CommonDialog1_DialogClose()
{
    if (QLineEdit *field = CommonDialog1 ? CommonDialog1->FileNameField() : nullptr)
        Subclasser::DetachMessage(this, field, WM_RBUTTONUP);
    vbImlNormal->Clear();
    cD->setHWndOwner(nullptr);
    cD->Clear();
    m_dialog = nullptr;
}

long frmMDITQXEditor::WindowProc(QWidget *hWnd, int uMsg, long wParam, long lParam)
{
    Q_UNUSED(wParam)
    Q_UNUSED(lParam)
    if (uMsg == WM_RBUTTONUP)
        ShowEditPopup(hWnd);
    return 0;
}

void frmMDITQXEditor::ShowEditPopup(QWidget *field)
{
    QWidget *owner = cD->hWndOwner() ? cD->hWndOwner() : field->window();
    const QPoint p = owner->mapFromGlobal(QCursor::pos());
    // Inside a combo box the edit box is the field.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        if (combo->lineEdit())
            field = combo->lineEdit();
    cD->Restore(QStringLiteral("SingleItemRTFPopup"));
    cD->setEnabled(5, !QApplication::clipboard()->text().isEmpty());
    bool selected = false, undo = false;
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        selected = edit->hasSelectedText();
        undo = edit->isUndoAvailable();
    }
    for (int item : {3, 4, 6})
        cD->setEnabled(item, selected);
    cD->setEnabled(1, undo);
    QCoreApplication::processEvents();
    QPointer<QWidget> target(field);
    const int chosen = cD->ShowPopupMenu(qRound(p.x() * platform::TwipsPerPixelX(this)),
                                         qRound(p.y() * platform::TwipsPerPixelY(this)));
    Q_UNUSED(chosen)   // carried out by cD_Click
}

void frmMDITQXEditor::cD_Click(int itemNumber)
{
    DoEditCommand(itemNumber, CommonDialog1 ? CommonDialog1->FileNameField() : nullptr);
}

void frmMDITQXEditor::DoEditCommand(int item, QWidget *window)
{
    if (!window)
        return;
    EditCommand command;
    if (EditCommandForItem(item, command))
        EditControl(window).run(command);
    else if (item == 10)
        frmHelp::WinHelp(window->window(), frmHelp::HELP_FINDER);
}
