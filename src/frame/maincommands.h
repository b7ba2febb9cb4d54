#pragma once
// MainCommands: the main window's command dispatch and its command
// procedures, owned by the window.
//
// Contract
// - Every command ends in one procedure, found by the main menu item's key
//   (cM_Click), the toolbar and position (ctbrToolbar_ButtonClick) or the
//   document context menu's item number (pMainRTFTranslateMenuClick). A
//   position or item number that names no command does nothing.
// - The dispatchers keep no state of their own: the check marks live in the
//   window's menu (cM), the bars' visibility in its rebar.
// - A command with no document open does nothing visible.
// - Dialogs open owned by the window.
#include <QString>
#include <functional>

class QWidget;
class frmMDITQXEditor;

class MainCommands
{
public:
    explicit MainCommands(frmMDITQXEditor &window) : m_window(window) {}
    MainCommands(const MainCommands &) = delete;
    MainCommands &operator=(const MainCommands &) = delete;

    // Tests watch or stop the command procedures through this: it is called
    // with the procedure's name before it runs; false skips the procedure.
    using CommandObserver = std::function<bool(const QString &procedure)>;
    static void SetCommandObserver(CommandObserver observer);

    // The three dispatchers and the before-drop refresh.
    void cM_Click(int itemNumber);
    void ctbrToolbar_ButtonClick(int toolbar, int position);
    void pMainRTFTranslateMenuClick(int itemNumber);
    void ctbrMenubar_InitMenu();
    // Right button released over a bar: the Toolbars menu.
    void ctbrToolbar_MouseUp(int index, int button);

    void mnuFNew_Click();
    void mnuFOpen_Click();
    void mnuFClose_Click();
    void mnuFSave_Click();
    void mnuFSaveAs_Click();
    void mnuFExit_Click();
    void mnuEUndo_Click();
    void mnuECut_Click();
    void mnuECopy_Click();
    void mnuEPaste_Click();
    void mnuEDelete_Click();
    void mnuEEditLine_Click();
    void mnuESelectAll_Click();
    void mnuEFind_Click();
    void mnuEReplace_Click();
    void mnuIAdWizard_Click();
    void mnuISkill_Click();
    void mnuISpell_Click();
    void mnuIStat_Click();
    void mnuIBonus_Click();
    void mnuIGroup_Click();
    void mnuIMod_Click();
    void mnuIAuthor_Click();
    void mnuIPackage_Click();
    void mnuICommentLine_Click();
    void mnuIComment_Click();
    void mnuTPreferences_Click();
    void mnuTProgramPaths_Click();
    void mnuTAuthorList_Click();
    void mnuTEditorFormat_Click();
    void mnuTMerger_Click();
    void mnuTSyntaxChecker_Click();
    void mnuWTileHorizontally_Click();
    void mnuWTileVertically_Click();
    void mnuWCascade_Click();
    void mnuWArrangeIcons_Click();
    void mnuWPrevious_Click();
    void mnuWNext_Click();
    void mnuHContents_Click();
    void mnuHSearch_Click();
    void mnuHTips_Click();
    void mnuHAbout_Click();

private:
    void runCommand(const QString &key);
    bool observe(const char *procedure);
    void toggleToolbar(int itemNumber, const QString &key);
    void openRecentFile(const QString &key);
    void activateDocumentItem(int itemNumber);
    void preferencesPage(int page);
    bool showForm(const QString &formName);
    void itemWizard(const QString &formName);
    QWidget *focusedControl() const;

    frmMDITQXEditor &m_window;
};
