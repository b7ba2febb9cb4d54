#include "frame/frmmditqxeditor.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "frame/documents.h"
#include "frame/frmtqxeditor.h"
#include "frame/globals.h"
#include "editing/modfunctions.h"
#include "platform/utilityobject.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

namespace {
constexpr int kButtonCount = 19;
const QString kApp = QStringLiteral("TQXEdit");
} // namespace

frmMDITQXEditor::frmMDITQXEditor(QWidget *parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmMDITQXEditor"));
    setWindowTitle(QStringLiteral("TQX Editor Beta 1.60"));
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMDITQXEditor::onSubWindowActivated);

    static const int widths[3] = {80, 96, 160};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setMinimumWidth(widths[i]);
        statusBar()->addWidget(m_panels[i]);
    }
    SetPanelText(3, frmTQXEditor::LineColumnText(1, 1));
    statusBar()->setVisible(platform::TextToBool(
        platform::GetSetting(kApp, QStringLiteral("Options"), QStringLiteral("ShowStatusBar"),
                             QStringLiteral("True")),
        true));
    m_buttons = QList<bool>(kButtonCount, true);
    // First-run size, 9330 x 7020 twips at 15 twips a pixel.
    resize(9330 / 15, 7020 / 15);
    LoadMRUList();
    MainWindow = this;
}

frmMDITQXEditor::~frmMDITQXEditor() = default;

frmMDITQXEditor *ExistingMainForm() { return qobject_cast<frmMDITQXEditor *>(MainWindow.data()); }

frmMDITQXEditor *MainForm()
{
    if (frmMDITQXEditor *f = ExistingMainForm())
        return f;
    return new frmMDITQXEditor;
}

void frmMDITQXEditor::SetPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 3)
        m_panels[panel - 1]->setText(text);
}

QString frmMDITQXEditor::PanelText(int panel) const
{
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1]->text() : QString();
}

void frmMDITQXEditor::SetModifiedPanel(bool modified)
{
    SetPanelText(1, modified ? QStringLiteral("Modified") : QString());
}

bool frmMDITQXEditor::DefaultButtonEnabled(int index) const
{
    return index >= 0 && index < m_buttons.size() && m_buttons.at(index);
}

void frmMDITQXEditor::SetDefaultButtonEnabled(int index, bool enabled)
{
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index] = enabled;
}

void frmMDITQXEditor::EnableEditButtons(bool enabled)
{
    for (int i = 4; i <= 9; ++i)
        SetDefaultButtonEnabled(i, enabled);
}

frmTQXEditor *frmMDITQXEditor::ActiveDocument() const
{
    QMdiSubWindow *sub = mdiArea->activeSubWindow();
    if (!sub) {
        // Without an active window (the frame not yet shown or not focused),
        // the most recently added document counts as the active one.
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

void frmMDITQXEditor::AddDocument(frmTQXEditor *doc, bool maximized)
{
    QMdiSubWindow *sub = mdiArea->addSubWindow(doc);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (maximized)
        sub->showMaximized();
    else
        sub->show();
    mdiArea->setActiveSubWindow(sub);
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
    if (frmTQXEditor *doc = ActiveDocument())
        doc->Form_Activate();
}

void frmMDITQXEditor::mnuFNew_Click()
{
    BusyGuard busy;
    OpenDataFile(QString(), true);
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

void frmMDITQXEditor::closeEvent(QCloseEvent *e)
{
    // Every document is asked in the order it was opened; Cancel stops the
    // close and keeps the rest open.
    for (frmTQXEditor *doc : Documents()) {
        if (QuerySaveChanges(doc)) {
            doc->AppEnd = false;
            e->ignore();
            return;
        }
        doc->AppEnd = true;
        if (QWidget *sub = doc->parentWidget())
            sub->close();
    }
    platform::DeleteSetting(kApp, QStringLiteral("Special"),
                            QStringLiteral("frmAboutBox Easter Egg"));
    e->accept();
}
