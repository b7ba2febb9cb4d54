#pragma once
// CommonDialog: the program's file dialog object (open and save), over a
// non-native QFileDialog so that its events can be raised.
//
// Contract
// - Set Filter ("description|pattern|description|pattern...", patterns joined
//   by ";"), FilterIndex (from 1), DefaultExt, DialogTitle, FileName, Flags,
//   InitDir and hWndOwner, then ShowOpen or ShowSave (modal to the owner).
//   Afterwards FileName holds the choice, "" when the dialog was cancelled,
//   and the next show starts at the filter last chosen unless FilterIndex is
//   set again. InitDir is left as it was set.
// - Patterns match file names without regard to letter case; "*.*" means
//   every file.
// - Several files chosen with the multi-select flag: FileName is the folder,
//   NUL, and the file names separated by NUL (one file: its full path).
// - Flags with a meaning here: multi-select, file must exist and path must
//   exist (a refusal with a message keeps the dialog open), overwrite prompt
//   (a Yes/No question; No keeps the dialog open).
// - Events, raised only while HookDialog is true: InitDialog once the dialog
//   is up (from the event loop, so a handler may close it), FileChange when
//   the current file of the list changes, FolderChange when another folder is
//   entered, DialogOK(cancel) when OK is pressed on a file name (a handler
//   that sets cancel keeps the dialog open), DialogClose when it closes.
// - While the dialog is open, Spec/SetSpec read and write the file-name
//   field and SetOKEnabled greys the OK button (a disabled OK also refuses
//   Enter) until it is enabled again, whatever the dialog itself would do.
#include <QObject>
#include <QPointer>

class QFileDialog;
class QLineEdit;
class QPushButton;
#include <QWidget>

class CommonDialog : public QObject
{
    Q_OBJECT
public:
    enum FileOpenConstants : long {
        cdlOFNReadOnly = 0x1,
        cdlOFNOverwritePrompt = 0x2,
        cdlOFNHideReadOnly = 0x4,
        cdlOFNNoChangeDir = 0x8,
        cdlOFNAllowMultiselect = 0x200,
        cdlOFNPathMustExist = 0x800,
        cdlOFNFileMustExist = 0x1000,
        cdlOFNExplorer = 0x80000,
        cdlOFNLongNames = 0x200000,
    };

    explicit CommonDialog(QObject *parent = nullptr);
    ~CommonDialog() override;

    void setFilter(const QString &filter) { m_filter = filter; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    void setDefaultExt(const QString &ext) { m_defaultExt = ext; }
    QString DialogTitle() const { return m_title; }
    void setDialogTitle(const QString &title) { m_title = title; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    void setFlags(long flags) { m_flags = flags; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString &dir) { m_initDir = dir; }
    QWidget *hWndOwner() const { return m_owner; }
    void setHWndOwner(QWidget *owner) { m_owner = owner; }
    bool HookDialog() const { return m_hook; }
    void setHookDialog(bool on) { m_hook = on; }

    // Modal; true when a file was chosen.
    bool ShowOpen();
    bool ShowSave();

    // While a dialog is open (null otherwise).
    QFileDialog *Dialog() const;
    QLineEdit *FileNameField() const;
    QString Spec() const;
    void SetSpec(const QString &text);
    // The path of the file the dialog's list is on (what FileChange announces;
    // the name field shows it only later), "" before any.
    QString CurrentPath() const { return m_currentPath; }
    // OK is not refused by SetOKEnabled (the dialog itself greys OK as well
    // while no name is given).
    bool OKEnabled() const;
    void SetOKEnabled(bool enabled);
    // Presses OK as the user would (the same checks and DialogOK event).
    void PressOK();

    // "desc|pattern|..." as QFileDialog name filters: "desc (patterns)".
    static QStringList TranslateFilter(const QString &filter);

signals:
    void InitDialog(QFileDialog *dialog);
    void FileChange();
    void FolderChange();
    void DialogOK(bool &cancel);
    void DialogClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class HookedFileDialog;
    bool show(bool save);
    bool okPressed();        // false: the dialog stays open

    QString m_filter;
    int m_filterIndex = 1;
    QString m_defaultExt;
    QString m_title;
    QString m_fileName;
    long m_flags = 0;
    QString m_initDir;
    QPointer<QWidget> m_owner;
    bool m_hook = true;
    bool m_okRefused = false;
    QString m_currentPath;
    bool m_save = false;
    QPointer<QFileDialog> m_dialog;
};
