#pragma once
// The pages of the preferences dialog beside its General page. Each page
// raises ApplyNeeded when the user edited something Apply would store, and
// ApplyCleared when its own step leaves nothing unsaved.
#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>
#include <array>

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class RichTextBox;
class vbODComboList;
class vbSGrid;
class vbTabControl;

// Program Paths ("Picture1_1"): the data-files folder ("TQXEditor" / "Data
// Files Path") and the folder of VYN.INI ("Options" / "VYNINIPath"), chosen
// in a folder tree; a file list shows the folder's data files or VYN.INI.
// A folder is stored only when the user chose or typed it: a fallback shown
// for a stored folder that cannot be shown is never stored.
class ProgramPathsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProgramPathsPage(QWidget *parent = nullptr);

    vbTabControl *vbTabControl2 = nullptr;     // 1 "Data Files Path", 2 "VYN.INI Path"
    QTreeView *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QLabel *Label7 = nullptr;
    RichTextBox *FullPath = nullptr;

    // The folder shown, and showing one: false (nothing changes) when it is
    // not a folder that exists.
    QString Dir1Path() const { return m_path; }
    bool SetDir1Path(const QString &path, bool byUser = false);
    QString FilePattern() const { return m_pattern; }

    // The data-files folder as the dialog opens (the home folder when the
    // stored one cannot be shown).
    void LoadFolders();
    // "2.2ß" shows the sub-tab strip, "2.12" hides it.
    void SetHostLayout(bool vyn22);
    // Stores the folder of the selected sub-tab, when the user changed it.
    void Save();

    // The folder a setting names, or the fallback when it cannot be shown.
    static QString FallbackFolder();
    static QString ProgramFolder();

public slots:
    void Dir1_Change();
    void vbTabControl2_BeforeTabClick();

signals:
    void ApplyNeeded();
    void ApplyCleared();

private:
    void showFolder(const QString &stored, const QString &pattern);
    void refreshFiles();
    void storeFolder(int tab, const QString &text);

    QFileSystemModel *m_model = nullptr;
    QString m_path;
    QString m_pattern = QStringLiteral("*.tqx");
    bool m_userChanged = false;
    bool m_settingPath = false;
};

// Edit Author Profiles ("Picture1_2"): the profiles in a grid, one row per
// profile; the default one's name cell marked &HFFFF00. The grid is stored
// by Save (Apply on this page, or Done! when Changed()).
class AuthorProfilesPage : public QWidget
{
    Q_OBJECT
public:
    explicit AuthorProfilesPage(QWidget *parent = nullptr);

    static QColor MarkColor() { return QColor(0, 255, 255); }   // &HFFFF00

    vbSGrid *vbAuthorList = nullptr;
    RichTextBox *txtEdit = nullptr;
    QPushButton *Command1 = nullptr;      // Add Author
    QPushButton *Command2 = nullptr;      // Delete Author
    QPushButton *Command5 = nullptr;      // Set as Default
    QPushButton *Command6 = nullptr;      // Reset Defaults

    // Builds the columns and fills the grid (first-run profiles written first).
    void Build();
    void LoadAuthorProfiles();
    void SetAuthorCellColor(int row, int col, const QColor &color);
    void Save();
    // The row whose name cell carries the mark; 0 when none.
    int MarkedRow() const;
    // Whether the grid differs from the store by an edit of the user's
    // (a row added or deleted, the mark moved, a cell written by Enter).
    bool Changed() const { return m_changed; }

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void vbAuthorList_RequestEdit(int row, int col);
    void txtEdit_KeyDown(int &keyCode, int shift);
    void txtEdit_LostFocus();
    void vbAuthorList_MouseMove(int button, int shift, int x, int y);

signals:
    void ApplyNeeded();
    void ApplyCleared();
    // The cell editor has the focus (true) or gave it back: Enter and Esc
    // belong to the editor meanwhile.
    void EditorFocus(bool editing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An edit of the grid: remembered until Save or a reload, and Apply enabled.
    void gridChanged();

    bool m_editing = false;
    bool m_changed = false;
};

// Editor Format ("Picture1_3"): the thirteen colour styles. Every change is
// stored at once in FormatSettings; documents opened later use it.
class EditorFormatPage : public QWidget
{
    Q_OBJECT
public:
    explicit EditorFormatPage(QWidget *parent = nullptr);

    QGroupBox *Frame2 = nullptr;
    vbSGrid *vbCodeColors = nullptr;
    std::array<QCheckBox *, 2> chkEffects{};   // 0 Bold, 1 Italic
    QLabel *Label3 = nullptr;
    vbODComboList *excmbColor = nullptr;
    QLabel *lblInfo = nullptr;
    QGroupBox *Frame4 = nullptr;
    QWidget *Picture2 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Command9 = nullptr;

    // Fills the colour list and the grid and shows the first category.
    void Build();

    // The stored values of a category (by grid row, from 1), the defaults
    // where a stored value is missing or out of range.
    static int StoredColor(int row);
    static bool StoredBold(int row);
    static bool StoredItalic(int row);
    static QString Category(int row);
    static QString Description(int row);

public slots:
    void vbCodeColors_SelectionChange(int row, int col);
    void excmbColor_Click();
    void chkEffects_Click(int index);
    void Command9_Click();
};
