/*
 * Lists the document windows and brings the chosen one forward. The constructor fills the list
 * once from DocumentWindows and stores a guarded pointer to each window in the item's UserRole
 * data, so a window closed while the dialog is open reads back as null. A selection enables Done.
 * Done or a double-click hides the dialog, runs pending events, activates the stored window and
 * unloads. ActivateDocument prefers the MDI sub-window that holds the document, and otherwise
 * raises the document as a window of its own.
 */
#include "editing/frmwindows.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/doevents.h"

using namespace modFunctions;

namespace {
const QString DocumentForm = QStringLiteral("frmTQXEditor");
}

frmWindows::frmWindows(QWidget *parent)
    : DialogBase(parent ? parent : MainWindow.data(), QStringLiteral("frmWindows"), {})
{
    setWindowTitle(QStringLiteral("Data Files"));
    SetClientSize(this, 4815, 3810);

    lstDataFiles = new QListWidget(this);
    lstDataFiles->setObjectName(QStringLiteral("lstDataFiles"));
    lstDataFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    PlaceControl(lstDataFiles, 0, 0, 4815, 3255);

    cmdDone = new QPushButton(QStringLiteral("&Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    PlaceControl(cmdDone, 840, 3360, 1215, 375);
    cmdDone->setDefault(true);
    cmdDone->setEnabled(false);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaceControl(cmdCancel, 2760, 3360, 1215, 375);

    SetButtonIcon(cmdDone, 39);
    SetButtonIcon(cmdCancel, 40);

    for (QWidget *doc : DocumentWindows()) {
        auto *item = new QListWidgetItem(doc->windowTitle(), lstDataFiles);
        // The QPointer turns null if the window is destroyed, and ActivateDocument then returns
        // without acting.
        item->setData(Qt::UserRole, QVariant::fromValue(QPointer<QWidget>(doc)));
    }

    // Done follows the selection, not the current row: the list makes its
    // first row current when it takes the focus, without anything chosen.
    lstDataFiles->installEventFilter(this);
    connect(lstDataFiles, &QListWidget::itemSelectionChanged, this, &frmWindows::lstDataFiles_Click);
    connect(lstDataFiles, &QListWidget::itemDoubleClicked, this, &frmWindows::cmdDone_Click);
    connect(cmdDone, &QPushButton::clicked, this, &frmWindows::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWindows::cmdCancel_Click);
    Load();
}

QList<QWidget *> frmWindows::DocumentWindows()
{
    QList<QWidget *> docs;
    // When the main window has an MDI area, only its sub-windows count, even if it holds no
    // documents; the top-level scan runs only when there is no area.
    QMdiArea *area = MainWindow ? MainWindow->findChild<QMdiArea *>() : nullptr;
    if (area) {
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget() && FormName(sub->widget()) == DocumentForm)
                docs << sub->widget();
        return docs;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (FormName(w) == DocumentForm)
            docs << w;
    return docs;
}

void frmWindows::ActivateDocument(QWidget *document)
{
    if (!document)
        return;
    // Walks up from the document to its QMdiSubWindow, which may sit more than one level up; a
    // sub-window that is outside any MDI area does not stop the walk.
    for (QWidget *p = document->parentWidget(); p; p = p->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
            if (sub->mdiArea()) {
                if (sub->isMinimized())
                    sub->showNormal();
                sub->mdiArea()->setActiveSubWindow(sub);
                return;
            }
        }
    }
    document->show();
    document->raise();
    document->activateWindow();
}

bool frmWindows::eventFilter(QObject *watched, QEvent *event)
{
    // Nothing is chosen yet, but the entry with the focus frame (the first,
    // once the list has the focus) is current: Down or Up chooses that entry
    // instead of moving past it.
    if (watched == lstDataFiles && event->type() == QEvent::KeyPress
        && lstDataFiles->count() > 0 && lstDataFiles->selectedItems().isEmpty()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // currentRow is -1 when no row is current, and max turns that into row 0. In the
            // list's default single-selection mode, setting the current row selects it, which
            // fires itemSelectionChanged and enables Done.
            lstDataFiles->setCurrentRow(std::max(lstDataFiles->currentRow(), 0));
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void frmWindows::lstDataFiles_Click() { cmdDone->setEnabled(!lstDataFiles->selectedItems().isEmpty()); }

void frmWindows::cmdDone_Click()
{
    const QList<QListWidgetItem *> chosen = lstDataFiles->selectedItems();
    if (chosen.isEmpty())
        return;
    QListWidgetItem *item = chosen.first();
    const QPointer<QWidget> doc = item->data(Qt::UserRole).value<QPointer<QWidget>>();
    // The dialog is hidden and pending events are processed first, so the document is activated
    // only after the dialog has left the screen.
    hide();
    platform::DoEvents();
    ActivateDocument(doc);
    Unload();
}

void frmWindows::cmdCancel_Click() { Unload(); }
