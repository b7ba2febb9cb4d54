// The main window's life cycle and layout: load, bars, status bar,
// placement, shortcuts, timers and the close sequence. The command dispatch
// is MainCommands (maincommands.cpp), Edit Line is EditLineCommand
// (editlinecommand.cpp), the edit popup and the file dialog's events are
// FileDialogEvents (filedialogevents.cpp).
#include "frame/frmmditqxeditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "editing/dialogbase.h"
#include "editing/modcommonmenus.h"
#include "editing/modfunctions.h"
#include "frame/cmrufilelist.h"
#include "frame/documents.h"
#include "platform/menubar.h"
#include "platform/freememory.h"
#include "platform/frmhelp.h"
#include "frame/frmtqxeditor.h"
#include "platform/globals.h"
#include "frame/mainlayout.h"
#include "frame/startup.h"
#include "platform/commondialog.h"
#include "platform/popupmenu.h"
#include "platform/registry.h"
#include "platform/resstrings.h"
#include "platform/vbimagelist.h"
#include "platform/vbkeys.h"
#include "platform/vbrebar.h"
#include "platform/vbstatusbar.h"
#include "platform/vbtoolbar.h"
#include "platform/twips.h"

namespace {
const QString kApp = QStringLiteral("TQXEdit");
const QString kFrame = QStringLiteral("TQXEditor");
const QString kToolbar = QStringLiteral("Toolbar");

constexpr int kModifiedIcon = 2;

long settingNumber(const QString &section, const QString &key, long fallback)
{
    bool ok = false;
    const long v = platform::GetSetting(kApp, section, key, QString::number(fallback)).trimmed().toLong(&ok);
    return ok ? v : fallback;
}

bool settingBool(const QString &section, const QString &key, bool fallback)
{
    return platform::TextToBool(platform::GetSetting(kApp, section, key, platform::BoolText(fallback)),
                                fallback);
}

const char *const kBandSetting[3] = {"Menubar", "Default", "Wizards"};
} // namespace

// --- Load ----------------------------------------------------------------------

frmMDITQXEditor::frmMDITQXEditor(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmMDITQXEditor"));
    MainWindow = this;
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMDITQXEditor::onSubWindowActivated);
    MDIForm_Load();
}

frmMDITQXEditor::~frmMDITQXEditor()
{
    // Windows destroyed without a close (tests) still leave no hooks behind.
    if (m_fileDialog.DialogOpen())
        CommonDialog1_DialogClose();
    // From here on the window is half destroyed: nothing its children emit
    // while ~QWidget tears them down (the MDI area activating the next
    // document as each one goes, a timer's last tick) may reach its slots.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

frmMDITQXEditor *ExistingMainForm() { return qobject_cast<frmMDITQXEditor *>(MainWindow.data()); }

frmMDITQXEditor *MainForm()
{
    if (frmMDITQXEditor *f = ExistingMainForm())
        return f;
    return new frmMDITQXEditor;
}

QString frmMDITQXEditor::folderOfProgram() const
{
    return QCoreApplication::applicationDirPath();
}

QString frmMDITQXEditor::DefaultDataFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void frmMDITQXEditor::MDIForm_Load()
{
    vbalImageList1 = new vbImageList(this);
    vbalImageList1->AddImagesFromBitmap(vbImageList::MainIcons);
    vbImlNormal = new vbImageList(this);

    cM = new PopupMenu(this);
    cM->setHWndOwner(this);
    if (!PopupMenus)
        PopupMenus = new PopupMenu(this);
    cD = new PopupMenu(this);
    connect(cD, &PopupMenu::Click, this, &frmMDITQXEditor::cD_Click);
    modCommonMenus::CreateBaseMenu();
    modCommonMenus::BuildPopupMenus();
    BuildEditPopup();
    cD->Clear();

    buildStatusBar();
    FunctionCallers = QList<QPointer<QWidget>>(1);

    restorePlacement();
    setWindowTitle(QString::fromLatin1(tqxversion::ProgramTitle));

    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setFilter(QStringLiteral("VYN Data Files (*.tqx)|*.tqx"));
    CommonDialog1->setFilterIndex(1);
    CommonDialog1->setDefaultExt(QStringLiteral("tqx"));
    QString dataPath = platform::GetSetting(kApp, kFrame, QStringLiteral("Data Files Path"));
    if (dataPath.isEmpty() || !QFileInfo(dataPath).isDir()) {
        dataPath = DefaultDataFolder();
        platform::SaveSetting(kApp, kFrame, QStringLiteral("Data Files Path"), dataPath);
    }
    CommonDialog1->setInitDir(dataPath);
    CommonDialog1->setHWndOwner(this);
    connect(CommonDialog1, &CommonDialog::InitDialog, this, &frmMDITQXEditor::CommonDialog1_InitDialog);
    connect(CommonDialog1, &CommonDialog::FileChange, this, &frmMDITQXEditor::CommonDialog1_FileChange);
    connect(CommonDialog1, &CommonDialog::FolderChange, this, &frmMDITQXEditor::CommonDialog1_FolderChange);
    connect(CommonDialog1, &CommonDialog::DialogOK, this, &frmMDITQXEditor::CommonDialog1_DialogOK);
    connect(CommonDialog1, &CommonDialog::DialogClose, this, &frmMDITQXEditor::CommonDialog1_DialogClose);

    modFunctions::HelpTopicHandler.Install([](long id) {
        frmHelp::WinHelp(ExistingMainForm(), frmHelp::HELP_CONTEXT, id);
    });
    modFunctions::HelpPopupHandler.Install([](long id) {
        frmHelp::WinHelp(ExistingMainForm(), frmHelp::HELP_CONTEXTPOPUP, id);
    });
    HelpFile = folderOfProgram() + QLatin1Char('/') + QCoreApplication::applicationName()
               + QStringLiteral(".hlp");

    const QString version = AppVersion.isEmpty()
                                ? modVariables::MakeAppVersion(modVariables::VersionMajor,
                                                               modVariables::VersionMinor,
                                                               modVariables::VersionRevision)
                                : AppVersion;
    mainlayout::MigrateSettings(version);

    LoadMRUList();
    buildToolbars();
    restoreBands();

    Timer1 = new QTimer(this);
    // 100 ms, or the milliseconds TQX_REFOCUS_INTERVAL_MS names (the tests shorten it).
    bool shortened = false;
    const int refocusMs = qEnvironmentVariableIntValue("TQX_REFOCUS_INTERVAL_MS", &shortened);
    Timer1->setInterval(shortened && refocusMs > 0 ? refocusMs : 100);
    connect(Timer1, &QTimer::timeout, this, &frmMDITQXEditor::Timer1_Timer);
    // A dialog that unloads hands the focus back to the active document through it.
    modFunctions::StartRefocusTimer.Install([timer = QPointer<QTimer>(Timer1)] {
        if (timer)
            timer->start();
    });
    Timer2 = new QTimer(this);
    Timer2->setInterval(50);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &frmMDITQXEditor::Timer2_Timer);

    modCommonMenus::BuildFileMenu();
    modCommonMenus::BuildWindowMenu();
    bindShortcuts();
}

void frmMDITQXEditor::buildStatusBar()
{
    vbStatusBar1 = new vbStatusBar(this);
    vbStatusBar1->setImageList(vbalImageList1);
    setStatusBar(vbStatusBar1);
    vbStatusBar1->AddPanel(0, QString(), QString(), vbalImageList1->ImageCount() - 1, 80);
    vbStatusBar1->AddPanel(0, QString(), QString(), -1, 96);
    vbStatusBar1->AddPanel(0, frmTQXEditor::LineColumnText(1, 1), QString(), -1, 160);
    vbStatusBar1->setVisible(settingBool(QStringLiteral("Options"), QStringLiteral("ShowStatusBar"), true));
}

void frmMDITQXEditor::buildToolbars()
{
    ctbrMenuHost = new QToolBar(QStringLiteral("Menu Bar"), this);
    ctbrMenubar = new platform::MenuBar(ctbrMenuHost);
    ctbrMenubar->setNativeMenuBar(false);
    ctbrMenuHost->addWidget(ctbrMenubar);
    const QStringList &keys = modCommonMenus::TopMenuKeys();
    for (int i = 0; i < keys.size(); ++i) {
        QMenu *menu = ctbrMenubar->addMenu(cM->Caption(cM->IndexForKey(keys.at(i))));
        m_topMenus << menu;
        connect(menu, &QMenu::aboutToShow, this, [this, i] {
            ctbrMenubar_InitMenu();
            fillMenuBarMenu(i);
        });
    }

    // Buttons in image order, then the separators put in before their
    // positions; the Wizards bar ends with Exit.
    static const char *const names[2] = {"Default", "Wizards"};
    static const QList<int> separators[2] = {{3, 5, 10, 12, 17}, {7, 10, 13, 16}};
    for (int t = 0; t < 2; ++t) {
        auto *bar = new vbToolbar(this);
        bar->setWindowTitle(QString::fromLatin1(names[t]));
        bar->setToolbarStyle(2);
        bar->CreateToolbar(16);
        bar->setImageList(vbalImageList1);
        ctbrToolbar[t] = bar;
        const int first = t == 0 ? 0 : 14, last = t == 0 ? 13 : 26;
        for (int image = first; image <= last; ++image)
            bar->AddButton(platform::LoadResString(1000 + image) + QChar(0), image);
        for (int pos : separators[t])
            bar->AddButton(QString(), -1, pos, 0, QString(), vbToolbar::CTBSeparator);
        if (t == 1)   // Exit's text is 1028 (1027 is not a toolbar text)
            bar->AddButton(platform::LoadResString(1028) + QChar(0), 27);
        connect(bar, &vbToolbar::ButtonClick, this, [this, t](int button) { ctbrToolbar_ButtonClick(t, button); });
        connect(bar, &vbToolbar::MouseUp, this,
                [this, t](int button, int, int, int) { ctbrToolbar_MouseUp(t, button); });
    }
    for (QToolBar *bar : {ctbrMenuHost, static_cast<QToolBar *>(ctbrToolbar[0]),
                          static_cast<QToolBar *>(ctbrToolbar[1])}) {
        bar->setMovable(true);
        bar->setFloatable(false);
    }
    ctbrMenuHost->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ctbrMenuHost, &QWidget::customContextMenuRequested, this,
            [this] { ctbrToolbar_MouseUp(0, platform::vbRightButton); });
    ctbrMenubar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ctbrMenubar, &QWidget::customContextMenuRequested, this,
            [this] { ctbrToolbar_MouseUp(0, platform::vbRightButton); });
}

// The menu of top entry i, filled from cM as it stands now.
void frmMDITQXEditor::fillMenuBarMenu(int i)
{
    QMenu *menu = m_topMenus.value(i);
    if (!menu)
        return;
    // The previous filling's actions belong to its holder menu; deleting the
    // holder takes them out of the shown menu.
    const QList<QMenu *> holders = menu->findChildren<QMenu *>(QStringLiteral("holder"),
                                                               Qt::FindDirectChildrenOnly);
    qDeleteAll(holders);
    menu->clear();
    const int top = cM->IndexForKey(modCommonMenus::TopMenuKeys().at(i));
    if (top < 1)
        return;
    QMenu *holder = cM->CreateMenu(top, menu);
    holder->setObjectName(QStringLiteral("holder"));
    menu->addActions(holder->actions());
    // A long path would widen the menu past the screen's edge.
    PopupMenu::FitToScreen(menu, ctbrMenubar->screen());
    const QList<QAction *> all = holder->findChildren<QAction *>();
    for (QAction *a : all) {
        const int item = a->data().toInt();
        if (item > 0)
            connect(a, &QAction::triggered, this, [this, item] { cM_Click(item); });
    }
}

void frmMDITQXEditor::restorePlacement()
{
    const double tx = platform::TwipsPerPixelX(this), ty = platform::TwipsPerPixelY(this);
    const long top = settingNumber(kFrame, QStringLiteral("Top"), 105);
    const long left = settingNumber(kFrame, QStringLiteral("Left"), 150);
    const long height = settingNumber(kFrame, QStringLiteral("Height"), 7020);
    const long width = settingNumber(kFrame, QStringLiteral("Width"), 9330);
    const long state = settingNumber(kFrame, QStringLiteral("WindowState"), 0);
    // Left and top place the frame (title bar and border included), so the
    // window is moved, not given a client rectangle; the size is the client's.
    QRect r(int(left / tx), int(top / ty), std::max(1, int(width / tx)), std::max(1, int(height / ty)));
    // A placement that lies on no screen (a screen since removed) keeps only the size.
    bool onScreen = false;
    for (QScreen *s : QGuiApplication::screens())
        onScreen = onScreen || s->availableGeometry().intersects(r);
    if (onScreen)
        move(r.topLeft());
    resize(r.size());
    m_normalGeometry = QRect(pos(), size());
    // A stored minimised state starts normal: a window that opens minimised
    // looks like a program that did not start.
    if (state == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMDITQXEditor::restoreBands()
{
    mainlayout::BandPlace places[3];
    mainlayout::ReadBandPlaces(places);
    cReBar1 = new vbReBar(this);
    cReBar1->CreateRebar(this);
    QToolBar *bands[3] = {ctbrMenuHost, ctbrToolbar[0], ctbrToolbar[1]};
    const QList<int> order = mainlayout::BandOrder(places);
    for (int k = 0; k < order.size(); ++k) {
        const int b = order.at(k);
        const bool newRow = k > 0 && places[b].top != places[order.at(k - 1)].top;
        cReBar1->AddBand(bands[b], QString(), newRow, false, QStringLiteral("A") + QString::number(b));
    }
    auto band = [this](int b) { return cReBar1->BandIndexForKey(QStringLiteral("A") + QString::number(b)); };
    if (mainlayout::BandsShareRow(places))
        for (int b = 0; b < 3; ++b) {
            cReBar1->setBandMinWidth(band(b), int(places[b].width));
            cReBar1->SizeBandToMin(band(b));
        }
    cReBar1->setBandMinWidth(band(0), ctbrMenubar->sizeHint().width() + 96);
    cReBar1->setBandMinHeight(band(0), ctbrMenubar->sizeHint().height());
    for (int b = 1; b <= 2; ++b) {
        cReBar1->setBandMinWidth(band(b), 32);
        cReBar1->setBandMinHeight(band(b), 22);
    }
    cReBar1->setBandVisible(band(1), settingBool(kToolbar, QStringLiteral("DefaultVisible"), true));
    cReBar1->setBandVisible(band(2), settingBool(kToolbar, QStringLiteral("WizardsVisible"), true));
    cM->setChecked(cM->IndexForKey(QStringLiteral("mnuTTDefault")), BandVisible(QStringLiteral("A1")));
    cM->setChecked(cM->IndexForKey(QStringLiteral("mnuTTWizards")), BandVisible(QStringLiteral("A2")));
}

// Each bar's row (counted from the top), its left edge and width.
void frmMDITQXEditor::saveBands()
{
    int left[3] = {}, top[3] = {};
    QList<int> rows;
    for (int b = 0; b < 3; ++b) {
        const int band = cReBar1->BandIndexForKey(QStringLiteral("A") + QString::number(b));
        cReBar1->BandPosition(band, left[b], top[b]);
        if (cReBar1->BandVisible(band) && !rows.contains(top[b]))
            rows << top[b];
    }
    std::sort(rows.begin(), rows.end());
    QToolBar *bands[3] = {ctbrMenuHost, ctbrToolbar[0], ctbrToolbar[1]};
    for (int b = 0; b < 3; ++b) {
        if (b > 0 && bands[b]->isHidden())
            continue;     // a hidden bar keeps its last saved place
        const QString name = QString::fromLatin1(kBandSetting[b]);
        platform::SaveSetting(kApp, kToolbar, name + QStringLiteral("Left"), QString::number(left[b]));
        platform::SaveSetting(kApp, kToolbar, name + QStringLiteral("Top"),
                              QString::number(std::max(0, int(rows.indexOf(top[b])))));
        platform::SaveSetting(kApp, kToolbar, name + QStringLiteral("Width"),
                              QString::number(bands[b]->width()));
    }
}

QMenu *frmMDITQXEditor::createPopupMenu()
{
    return nullptr;     // the bars have their own right-click menu
}

// --- Shortcuts -------------------------------------------------------------------

void frmMDITQXEditor::bindShortcuts()
{
    m_shortcuts.clear();
    for (int i = 1; i <= cM->Count(); ++i) {
        const QString caption = cM->Caption(i);
        const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
        if (tab < 0 || cM->ItemKey(i).isEmpty())
            continue;
        m_shortcuts.append({cM->ItemKey(i), caption.mid(tab + 1)});
    }
    for (const auto &[key, text] : std::as_const(m_shortcuts)) {
        auto *sc = new QShortcut(QKeySequence::fromString(text, QKeySequence::PortableText), this);
        sc->setContext(Qt::WindowShortcut);
        const QString k = key;
        connect(sc, &QShortcut::activated, this, [this, k] { RunShortcut(k); });
        connect(sc, &QShortcut::activatedAmbiguously, this,
                [k] { qWarning("The shortcut of menu command %s is claimed twice", qPrintable(k)); });
    }
}

QStringList frmMDITQXEditor::ShortcutKeys() const
{
    QStringList keys;
    for (const auto &[key, text] : m_shortcuts)
        keys << key + QLatin1Char('=') + text;
    return keys;
}

bool frmMDITQXEditor::RunShortcut(const QString &key)
{
    modCommonMenus::UpdateMainMenuStates();
    const int index = cM->IndexForKey(key);
    if (index < 1 || !cM->Enabled(index))
        return false;
    cM_Click(index);
    return true;
}

// --- Status bar and toolbar buttons ----------------------------------------------

void frmMDITQXEditor::SetPanelText(int panel, const QString &text)
{
    vbStatusBar1->setPanelText(panel, text);
}

QString frmMDITQXEditor::PanelText(int panel) const { return vbStatusBar1->PanelText(panel); }
int frmMDITQXEditor::PanelIcon(int panel) const { return vbStatusBar1->PanelIcon(panel); }

void frmMDITQXEditor::SetModifiedPanel(bool modified)
{
    vbStatusBar1->setPanelIcon(1, modified ? kModifiedIcon : vbalImageList1->ImageCount() - 1);
    SetPanelText(1, modified ? QStringLiteral("Modified") : QString());
}

void frmMDITQXEditor::ShowCaretState()
{
    if (frmTQXEditor *doc = ActiveDocument())
        doc->RichTextBox1_SelChange();
}

bool frmMDITQXEditor::ButtonEnabled(int toolbar, int position) const
{
    return toolbar >= 0 && toolbar <= 1 && ctbrToolbar[toolbar]->ButtonEnabled(position);
}

void frmMDITQXEditor::SetButtonEnabled(int toolbar, int position, bool enabled)
{
    if (toolbar >= 0 && toolbar <= 1)
        ctbrToolbar[toolbar]->setButtonEnabled(position, enabled);
}

int frmMDITQXEditor::ButtonCount(int toolbar) const
{
    return toolbar >= 0 && toolbar <= 1 ? ctbrToolbar[toolbar]->ButtonCount() : 0;
}

bool frmMDITQXEditor::IsSeparator(int toolbar, int position) const
{
    return toolbar >= 0 && toolbar <= 1 && ctbrToolbar[toolbar]->IsSeparator(position);
}

QString frmMDITQXEditor::ButtonToolTip(int toolbar, int position) const
{
    return toolbar >= 0 && toolbar <= 1 ? ctbrToolbar[toolbar]->ButtonToolTip(position) : QString();
}

void frmMDITQXEditor::EnableEditButtons(bool enabled)
{
    for (int i = 4; i <= 9; ++i)
        SetDefaultButtonEnabled(i, enabled);
}

void frmMDITQXEditor::ShowUndoState()
{
    constexpr int kUndoButton = 4;
    const frmTQXEditor *doc = ActiveDocument();
    SetDefaultButtonEnabled(kUndoButton, modCommonMenus::UndoEnabled(doc != nullptr, doc && doc->Modified()));
}

bool frmMDITQXEditor::BandVisible(const QString &key) const
{
    return cReBar1 && cReBar1->BandVisible(cReBar1->BandIndexForKey(key));
}

void frmMDITQXEditor::SetBandVisible(const QString &key, bool visible)
{
    if (cReBar1)
        cReBar1->setBandVisible(cReBar1->BandIndexForKey(key), visible);
}

// --- Documents -------------------------------------------------------------------

frmTQXEditor *frmMDITQXEditor::ActiveDocument() const
{
    QMdiSubWindow *sub = mdiArea->activeSubWindow();
    if (!sub) {
        // Without an active window (the frame not yet shown or not focused),
        // the most recently activated document counts as the active one.
        const QList<QMdiSubWindow *> subs = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        sub = subs.isEmpty() ? nullptr : subs.last();
    }
    return sub ? qobject_cast<frmTQXEditor *>(sub->widget()) : nullptr;
}

QList<frmTQXEditor *> frmMDITQXEditor::Documents() const
{
    QList<frmTQXEditor *> docs;
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *doc = qobject_cast<frmTQXEditor *>(sub->widget()))
            docs << doc;
    return docs;
}

QList<MainFrame::Document> frmMDITQXEditor::DocumentList() const
{
    QList<Document> list;
    const frmTQXEditor *active = ActiveDocument();
    for (frmTQXEditor *doc : Documents())
        list.append({doc->Caption(), HandleOf(doc), doc->RichTextBox1, doc->Modified(), doc == active});
    return list;
}

QList<MainFrame::RecentFile> frmMDITQXEditor::RecentFiles() const
{
    QList<RecentFile> list;
    const QStringList captions = MRUList.MenuCaptions();
    for (int i = 1; i <= captions.size(); ++i)
        list.append({captions.at(i - 1), MRUList.file(i)});
    return list;
}

void frmMDITQXEditor::AddDocument(frmTQXEditor *doc, bool maximized)
{
    QMdiSubWindow *sub = mdiArea->addSubWindow(doc);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A closed document's memory goes back to the system once it is deleted.
    platform::ReturnFreeMemoryAfter(sub);
    sub->setWindowIcon(vbalImageList1->Icon(38));
    // The window's own menu would claim Ctrl+F4 too, and a key claimed
    // twice runs nothing: the main menu's commands own the keys.
    if (QMenu *system = sub->systemMenu())
        for (QAction *a : system->actions())
            a->setShortcuts({});
    if (maximized)
        sub->showMaximized();
    else
        sub->show();
    mdiArea->setActiveSubWindow(sub);
}

long frmMDITQXEditor::HandleOf(const frmTQXEditor *doc)
{
    return long(reinterpret_cast<quintptr>(doc));
}

frmTQXEditor *frmMDITQXEditor::DocumentForHandle(long handle) const
{
    for (frmTQXEditor *doc : Documents())
        if (HandleOf(doc) == handle)
            return doc;
    return nullptr;
}

void frmMDITQXEditor::RestoreAndRaise()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void frmMDITQXEditor::onSubWindowActivated()
{
    if (frmTQXEditor *doc = ActiveDocument()) {
        doc->Form_Activate();
        Timer1->start();
    }
}

// --- Timers ----------------------------------------------------------------------

void frmMDITQXEditor::Timer1_Timer()
{
    // Waits while a modal dialog holds the frame, a document's activation runs
    // or a pass colours the active document.
    frmTQXEditor *doc = ActiveDocument();
    if (QApplication::activeModalWidget() || SuppressRefocus
        || (doc && doc->RichTextBox1->InBatch()))
        return;
    Timer1->stop();
    if (doc) {
        doc->RichTextBox1->setFocus();
        // A wizard may have moved the caret while the caret handler was quiet.
        doc->RichTextBox1_SelChange();
    }
}

void frmMDITQXEditor::Timer2_Timer()
{
    Timer2->stop();
    cReBar1->RelayoutBands();
    for (QToolBar *bar : {ctbrMenuHost, static_cast<QToolBar *>(ctbrToolbar[0]),
                          static_cast<QToolBar *>(ctbrToolbar[1])})
        bar->update();
    vbStatusBar1->update();
    if (MainWindowActive && !QApplication::activeModalWidget())
        if (frmTQXEditor *doc = ActiveDocument())
            doc->RichTextBox1->setFocus();
}

void frmMDITQXEditor::showEvent(QShowEvent *e)
{
    // The bars take their rows before anything is painted, instead of being
    // laid out again (and repainted) a moment after the window appears.
    if (!e->spontaneous()) {
        if (QLayout *l = layout())
            l->activate();
        cReBar1->RelayoutBands();
    }
    QMainWindow::showEvent(e);
}

void frmMDITQXEditor::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        MainWindowActive = isActiveWindow();
        if (Timer2)
            Timer2->start();
    }
    if (e->type() == QEvent::WindowStateChange) {
        // The normal placement, kept for a close while minimised.
        const auto old = static_cast<QWindowStateChangeEvent *>(e)->oldState();
        if (isMaximized())
            m_normalGeometry = normalGeometry().translated(pos() - geometry().topLeft());
        else if (!isMinimized() || old == Qt::WindowNoState)
            m_normalGeometry = QRect(pos(), size());
    }
}

// --- Close ------------------------------------------------------------------------

bool frmMDITQXEditor::MDIForm_QueryUnload()
{
    // Every document is asked in the order it was opened; Cancel stops the
    // close and keeps the rest open.
    for (frmTQXEditor *doc : Documents()) {
        if (QuerySaveChanges(doc)) {
            doc->AppEnd = false;
            return false;
        }
        doc->AppEnd = true;
        if (QWidget *sub = doc->parentWidget())
            sub->close();
    }
    Timer1->stop();
    return true;
}

void frmMDITQXEditor::MDIForm_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    platform::SaveSetting(kApp, kToolbar, QStringLiteral("DefaultVisible"),
                          platform::BoolText(BandVisible(QStringLiteral("A1"))));
    platform::SaveSetting(kApp, kToolbar, QStringLiteral("WizardsVisible"),
                          platform::BoolText(BandVisible(QStringLiteral("A2"))));
    frmHelp::CloseHelp();

    // A minimised window is saved as a normal one in its normal placement, so
    // that the next start is not minimised; a maximised one keeps its last
    // normal placement.
    const bool maximized = isMaximized();
    platform::SaveSetting(kApp, kFrame, QStringLiteral("WindowState"), maximized ? QStringLiteral("2")
                                                                                 : QStringLiteral("0"));
    if (!maximized) {
        const QRect r = isMinimized() ? m_normalGeometry : QRect(pos(), size());
        const double tx = platform::TwipsPerPixelX(this), ty = platform::TwipsPerPixelY(this);
        platform::SaveSetting(kApp, kFrame, QStringLiteral("Top"), QString::number(qRound(r.y() * ty)));
        platform::SaveSetting(kApp, kFrame, QStringLiteral("Left"), QString::number(qRound(r.x() * tx)));
        platform::SaveSetting(kApp, kFrame, QStringLiteral("Height"), QString::number(qRound(r.height() * ty)));
        platform::SaveSetting(kApp, kFrame, QStringLiteral("Width"), QString::number(qRound(r.width() * tx)));
    }
    platform::DeleteSetting(kApp, QStringLiteral("Special"), QStringLiteral("frmAboutBox Easter Egg"));
    saveBands();
    Timer2->stop();
    // The program's main window is released as it closes, though deleted
    // only once control is back in the event loop: a file opened after this
    // gets a main window of its own.
    if (MainWindow.data() == this)
        MainWindow = nullptr;
}

void frmMDITQXEditor::closeEvent(QCloseEvent *e)
{
    if (!MDIForm_QueryUnload()) {
        e->ignore();
        return;
    }
    MDIForm_Unload();
    e->accept();
}
