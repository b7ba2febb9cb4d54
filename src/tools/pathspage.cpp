/*
 * Builds the Program Paths page: a tree over a QFileSystemModel that lists folders and drives, a
 * list of the files in the shown folder that match a pattern, and a one-line box with the full
 * path. A pick in the tree goes through SetDir1Path to Dir1_Change, which refreshes the list and
 * rewrites the box. m_settingPath silences the tree and box handlers while the code itself moves
 * them. m_userChanged records whether Save or a sub-tab switch has anything of the user's to
 * store. Sub-tab 1 is the data-files folder, listing *.tqx, and sub-tab 2 is the folder of
 * VYN.INI.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "frame/frmmditqxeditor.h"
#include "platform/commondialog.h"
#include "platform/vbimagelist.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/richtextbox.h"
#include "platform/utilityobject.h"
#include "platform/vbtabcontrol.h"
#include "tools/optionspages.h"

namespace {
const QString App = QStringLiteral("TQXEdit");

// The stored folder of a sub-tab, or where that folder defaults to.
QString storedFolder(int tab)
{
    // Any tab other than 1 reads the VYN.INI setting, and each default applies when its setting is
    // missing.
    return tab == 1 ? platform::GetSetting(App, QStringLiteral("TQXEditor"), QStringLiteral("Data Files Path"),
                                           frmMDITQXEditor::DefaultDataFolder())
                    : platform::GetSetting(App, QStringLiteral("Options"), QStringLiteral("VYNINIPath"),
                                           ProgramPathsPage::ProgramFolder());
}
} // namespace

ProgramPathsPage::ProgramPathsPage(QWidget *parent) : QWidget(parent)
{
    vbTabControl2 = new vbTabControl(this);
    vbTabControl2->setObjectName(QStringLiteral("vbTabControl2"));
    vbTabControl2->AddTab(QStringLiteral("Data Files Path"));
    vbTabControl2->AddTab(QStringLiteral("VYN.INI Path"));

    m_model = new QFileSystemModel(this);
    // Only folders and drives are listed, without the . and .. entries.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_model);
    // Column 0, the name, is the only one left visible.
    for (int c = 1; c < m_model->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    // The file list only shows files and takes neither selection nor focus.
    File1->setSelectionMode(QAbstractItemView::NoSelection);
    File1->setFocusPolicy(Qt::NoFocus);
    Label7 = new QLabel(QStringLiteral("Full Path:"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    FullPath = new RichTextBox(this);
    FullPath->setObjectName(QStringLiteral("FullPath"));
    FullPath->SetSingleLine(true);
    FullPath->SetEventMask(RichTextBox::ENM_CHANGE);

    auto *lists = new QHBoxLayout;
    lists->addWidget(Dir1, 3);
    lists->addWidget(File1, 2);
    auto *path = new QHBoxLayout;
    path->addWidget(Label7);
    path->addWidget(FullPath, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vbTabControl2);
    layout->addLayout(lists, 1);
    layout->addLayout(path);

    // A pick in the tree counts as the user's choice, while moves made by SetDir1Path itself are
    // ignored through m_settingPath.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_settingPath && current.isValid())
                    SetDir1Path(m_model->filePath(current), true);
            });
    // The tree fills in the background: bring the shown folder into view once it is there.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        if (Dir1->currentIndex().isValid())
            Dir1->scrollTo(Dir1->currentIndex());
    });
    // Typing in the box marks a user change but does not move the tree.
    connect(FullPath, &RichTextBox::Change, this, [this] {
        if (m_settingPath)
            return;
        m_userChanged = true;
        emit ApplyNeeded();
    });
    connect(vbTabControl2, &vbTabControl::BeforeTabClick, this, &ProgramPathsPage::vbTabControl2_BeforeTabClick);
}

QString ProgramPathsPage::FallbackFolder() { return QDir::homePath(); }

QString ProgramPathsPage::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

bool ProgramPathsPage::SetDir1Path(const QString &path, bool byUser)
{
    const QString folder = UtilityObject::NormalizeFolderPath(path);
    // A blank or missing folder returns false before any state changes, which lets showFolder try
    // its fallback.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    m_settingPath = true;
    m_path = folder;
    const QModelIndex index = m_model->index(folder);
    // The tree is moved only when the model already has an index for the folder.
    if (index.isValid()) {
        Dir1->setCurrentIndex(index);
        Dir1->scrollTo(index);
    }
    m_settingPath = false;
    if (byUser)
        m_userChanged = true;
    // Dir1_Change runs for moves made by the code as well, so the list and the box follow m_path
    // after each successful call.
    Dir1_Change();
    return true;
}

void ProgramPathsPage::Dir1_Change()
{
    refreshFiles();
    m_settingPath = true;
    // The box is written under m_settingPath, so its Change handler does not count this as the
    // user's edit.
    FullPath->setText(UtilityObject::NormalizeFolderPath(m_path));
    m_settingPath = false;
    emit ApplyNeeded();
}

void ProgramPathsPage::refreshFiles()
{
    File1->clear();
    // Name filters of QDir match without regard to letter case.
    File1->addItems(QDir(m_path).entryList({m_pattern}, QDir::Files | QDir::Hidden | QDir::System,
                                           QDir::Name | QDir::IgnoreCase));
}

void ProgramPathsPage::showFolder(const QString &stored, const QString &pattern)
{
    m_pattern = pattern;
    if (!SetDir1Path(stored))
        SetDir1Path(FallbackFolder());
    // This is reset after both attempts, so showing a stored folder or the fallback never counts
    // as a change to store.
    m_userChanged = false;
}

void ProgramPathsPage::LoadFolders()
{
    showFolder(storedFolder(1), QStringLiteral("*.tqx"));
}

void ProgramPathsPage::SetHostLayout(bool vyn22)
{
    vbTabControl2->setVisible(vyn22);
}

void ProgramPathsPage::storeFolder(int tab, const QString &text)
{
    if (tab == 1) {
        platform::SaveSetting(App, QStringLiteral("TQXEditor"), QStringLiteral("Data Files Path"), text);
        // A new data-files folder also becomes the main window's dialog folder, which the merger
        // reads as its data folder.
        if (frmMDITQXEditor *main = ExistingMainForm())
            if (main->CommonDialog1)
                main->CommonDialog1->setInitDir(text);
    } else {
        platform::SaveSetting(App, QStringLiteral("Options"), QStringLiteral("VYNINIPath"), text);
    }
}

void ProgramPathsPage::Save()
{
    if (!m_userChanged)
        return;
    // The box text is stored as typed, for whichever sub-tab is selected.
    storeFolder(vbTabControl2->SelectedTab(), FullPath->Text());
    m_userChanged = false;
}

void ProgramPathsPage::vbTabControl2_BeforeTabClick()
{
    const int leaving = vbTabControl2->SelectedTab();
    const QString stored = storedFolder(leaving);
    // The question comes only when the user changed the path and it differs from the stored one
    // once both are normalized.
    if (m_userChanged
        && UtilityObject::NormalizeFolderPath(FullPath->Text()) != UtilityObject::NormalizeFolderPath(stored)) {
        const int answer = platform::MsgBox(QStringLiteral("Do you wish to save the changes to the ")
                                                + vbTabControl2->TabCaption(leaving) + QLatin1Char('?'),
                                            platform::vbYesNo, QString(), window());
        if (answer == platform::vbYes)
            storeFolder(leaving, FullPath->Text());
    }
    // Leaving tab 2 shows the data-files folder with *.tqx, and leaving tab 1 shows the VYN.INI
    // folder, whose list then holds VYN.INI when it is there.
    if (leaving == 2)
        showFolder(storedFolder(1), QStringLiteral("*.tqx"));
    else
        showFolder(storedFolder(2), QStringLiteral("VYN.INI"));
    // This comes after showFolder, whose Dir1_Change has just raised ApplyNeeded; by now
    // m_userChanged is false.
    emit ApplyCleared();
}
