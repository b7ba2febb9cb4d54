#pragma once
// frmMDITQXEditor: the main window. A QMdiArea holds the document windows; a
// status bar shows three panels (modified state, size, line and column).
// This first form gives open, save and close what they need: Save, Save As,
// New, the active document, and the save question for every document when
// the window closes. Menus and toolbars are built elsewhere.
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>

class frmTQXEditor;

class frmMDITQXEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMDITQXEditor(QWidget *parent = nullptr);
    ~frmMDITQXEditor() override;

    QMdiArea *mdiArea = nullptr;

    // Panels count from 1.
    void SetPanelText(int panel, const QString &text);
    QString PanelText(int panel) const;
    // Panel 1: "Modified", or empty when not.
    void SetModifiedPanel(bool modified);

    // The Default toolbar's button states by index (4 Undo, 6 Cut, 7 Copy,
    // 8 Paste, 9 Delete), kept here for the toolbar to show.
    bool DefaultButtonEnabled(int index) const;
    void SetDefaultButtonEnabled(int index, bool enabled);
    // Buttons 4 to 9 at once.
    void EnableEditButtons(bool enabled);

    frmTQXEditor *ActiveDocument() const;
    // In the order they were opened.
    QList<frmTQXEditor *> Documents() const;
    void AddDocument(frmTQXEditor *doc, bool maximized);

    // Brings the window back from the task bar and to the front.
    void RestoreAndRaise();

public slots:
    void mnuFNew_Click();
    void mnuFSave_Click();
    void mnuFSaveAs_Click();

protected:
    void closeEvent(QCloseEvent *e) override;       // MDIForm_QueryUnload

private:
    void onSubWindowActivated();

    QLabel *m_panels[3] = {};
    QList<bool> m_buttons;
};

// The main window's single instance, created (hidden) on first use.
frmMDITQXEditor *MainForm();
// The instance when it exists, else null.
frmMDITQXEditor *ExistingMainForm();
