#include "editing/dialogbase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "editing/editmenus.h"
#include "editing/modcommonmenus.h"
#include "editing/modfunctions.h"
#include "platform/accesskeys.h"
#include "platform/appfilter.h"
#include "platform/deletehold.h"
#include "platform/globals.h"
#include "platform/flatcontrolhelper.h"
#include "platform/heldkeys.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbkeys.h"
#include "platform/doevents.h"

namespace {
const QString SingleItemMenu = QStringLiteral("SingleItemRTFPopup");

bool inCombo(const QWidget *w, const QWidget *stop)
{
    for (const QWidget *p = w->parentWidget(); p && p != stop; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}

// The form a receiver of input belongs to: a widget's window, or the window
// of the widget a shortcut object belongs to.
DialogBase *formOf(QObject *receiver)
{
    QObject *o = receiver;
    while (o && !o->isWidgetType())
        o = o->parent();
    return o ? qobject_cast<DialogBase *>(static_cast<QWidget *>(o)->window()) : nullptr;
}

// The commands of every form, as keys, clicks and shortcuts give them: one
// application event filter (a form's own filter would not see what reaches
// its children).
class FormCommands : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && !platform::IsCommandInput(event->type()))
            return false;
        DialogBase *form = formOf(watched);
        if (!form)
            return false;
        if (form->IsClosing()) {
            // A form whose close has begun takes no further command: a key
            // still on its way to it (Return after Alt+C) does nothing.
            event->accept();
            return true;
        }
        // A button's access key clicks it now, in order with the keys that
        // follow, not 100 ms later (Qt's animated click).
        return platform::ClickOnAccessKey(watched, event);
    }
};

void InstallFormCommands() { platform::InstallApplicationFilterOnce<FormCommands>(); }
} // namespace

DialogBase::DialogBase(QWidget *parent, const QString &formName, Steps steps, long defaultTop,
                       long defaultLeft)
    : QDialog(parent), m_steps(steps), m_defaultTop(defaultTop), m_defaultLeft(defaultLeft)
{
    setObjectName(formName);
    InstallFormCommands();
    platform::InstallAltKeysTypeNothing();
    platform::IgnoreHeldKeys(this);
    // F1 opens the dialog's help topic, wherever the focus is inside it.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_helpContextId > 0)
            modFunctions::ShowHelpTopic(m_helpContextId);
    });
}

DialogBase::~DialogBase()
{
    for (auto it = m_routed.cbegin(); it != m_routed.cend(); ++it)
        Subclasser::DetachMessage(this, qobject_cast<QWidget *>(it.key()), WM_RBUTTONUP);
}

void DialogBase::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_steps & ClearMenus)
        modCommonMenus::ClearMainMenus();
    m_ownerDraw = new OwnerDrawManager(this);
    m_ownerDraw->Attach(this);
    if (m_steps & ControlHelpers)
        modFunctions::AttachControlHelpers(m_helpers, this);
    if (m_steps & RememberPosition)
        modFunctions::RestoreFormPosition(this, m_defaultTop, m_defaultLeft);
    if (m_steps & ComboEditMenus) {
        for (QComboBox *combo : findChildren<QComboBox *>()) {
            if (!combo->lineEdit() || inCombo(combo, this))
                continue;
            m_combos << combo;
            m_routed.insert(combo->lineEdit(), combo);
            Subclasser::AttachMessage(this, combo->lineEdit(), WM_RBUTTONUP);
        }
    }
    if (m_steps & FieldEditMenus) {
        for (QWidget *w : findChildren<QWidget *>()) {
            const bool field = qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QLineEdit *>(w);
            if (field && !inCombo(w, this) && !m_editMenus.contains(w))
                SetEditMenu(w, SingleItemMenu);
        }
    }
}

void DialogBase::SetButtonIcon(QAbstractButton *button, int iconIndex)
{
    if (!button)
        return;
    button->setProperty("iconIndex", iconIndex);
    if (m_ownerDraw)
        m_ownerDraw->Refresh();
}

DialogBase::CommandRow DialogBase::AddCommandRow(QWidget *parent, const char *doneName,
                                                 const char *cancelName, const char *helpName)
{
    const auto button = [parent](const char *caption, const char *name) {
        auto *b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    CommandRow row{button("&Done!", doneName), button("&Cancel", cancelName),
                   button("&Help", helpName)};
    row.done->setDefault(true);
    row.cancel->setAutoDefault(false);
    row.help->setAutoDefault(false);
    SetCancelButton(row.cancel);
    SetButtonIcon(row.done, 39);
    SetButtonIcon(row.cancel, 40);
    SetButtonIcon(row.help, 37);
    return row;
}

void DialogBase::AddButtonContainer(QWidget *container)
{
    if (m_ownerDraw)
        m_ownerDraw->AddContainer(container);
}

void DialogBase::DrawItem(QWidget *hWnd, const DrawItemStruct &dis)
{
    auto *button = qobject_cast<QAbstractButton *>(hWnd);
    if (!button)
        return;
    const QVariant icon = button->property("iconIndex");
    UtilityObject::PrepareButtonFace(modFunctions::MainImageList(), icon.isValid() ? icon.toInt() : -2,
                                     this, button->text());
    if (qobject_cast<QCheckBox *>(button))
        UtilityObject::DrawCheckBox(dis);
    else if (qobject_cast<QRadioButton *>(button))
        UtilityObject::DrawOptionButton(dis);
    else
        UtilityObject::DrawButton(dis, 0, 18);
}

void DialogBase::SetEditMenu(QWidget *field, const QString &menuName)
{
    if (!field)
        return;
    const bool known = m_editMenus.contains(field);
    m_editMenus.insert(field, menuName);
    if (known)
        return;
    if (auto *box = qobject_cast<RichTextBox *>(field)) {
        // The rich-edit box raises its own MouseUp, as the dialogs' handlers use it.
        QPointer<RichTextBox> guard(box);
        connect(box, &RichTextBox::MouseUp, this, [this, guard](int button, int, int, int) {
            if (button == platform::vbRightButton && guard)
                modCommonMenus::ShowEditContextMenu(m_editMenus.value(guard), guard);
        });
        return;
    }
    QWidget *window = field;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
        window = area->viewport();
    m_routed.insert(window, field);
    Subclasser::AttachMessage(this, window, WM_RBUTTONUP);
}

long DialogBase::WindowProc(QWidget *hWnd, int uMsg, long, long)
{
    if (uMsg != WM_RBUTTONUP)
        return 0;
    QWidget *target = m_routed.value(hWnd);
    if (auto *combo = qobject_cast<QComboBox *>(target)) {
        if (m_combos.contains(combo))
            ComboEditMenu(combo);
    } else if (target && m_editMenus.contains(target)) {
        modCommonMenus::ShowEditContextMenu(m_editMenus.value(target), target);
    }
    return 0;
}

void DialogBase::ComboEditMenu(QComboBox *combo)
{
    modCommonMenus::ShowEditContextMenu(SingleItemMenu, combo);
}

void DialogBase::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Unload();
}

void DialogBase::reject()
{
    if (m_cancelButton && m_cancelButton->isEnabled() && m_cancelButton->isVisible())
        m_cancelButton->click();
    else
        close();
}

int DialogBase::exec()
{
    // A form closed, or its owner closed, while the form runs (a command
    // that reached it) is deleted once the run has returned to its caller.
    const platform::DeferredDeleteHold hold(this);
    return QDialog::exec();
}

bool DialogBase::ReturnsToPackWizard() const
{
    return CallingWizard == QLatin1String("frmPackWizard");
}

void DialogBase::refocus()
{
    if (!ReturnsToPackWizard()) {
        if (MainWindow)
            MainWindow->activateWindow();
        modFunctions::StartRefocusTimer();
    } else if (QWidget *pack = modFunctions::FindForm(QStringLiteral("frmPackWizard"))) {
        pack->activateWindow();
        pack->setFocus();
    }
}

bool DialogBase::Unload()
{
    if (m_unloaded || m_unloading)
        return true;
    if (!QueryUnload())
        return false;
    m_unloading = true;
    OnUnload();
    hide();
    platform::DoEvents();
    if (m_steps & Refocus) {
        refocus();
    } else if (QWidget *owner = parentWidget() ? parentWidget()->window() : MainWindow.data()) {
        // The window the dialog belongs to (the main window for one of its
        // own, such as the tip of the day) gets the keyboard back, as a
        // window manager gives it; with none, nothing would have it.
        const QWidget *active = QApplication::activeWindow();
        if (owner->isVisible() && (!active || active == this))
            owner->activateWindow();
    }
    for (auto it = m_routed.cbegin(); it != m_routed.cend(); ++it)
        Subclasser::DetachMessage(this, qobject_cast<QWidget *>(it.key()), WM_RBUTTONUP);
    m_routed.clear();
    m_combos.clear();
    if (m_steps & RememberPosition)
        modFunctions::SaveFormPosition(this);
    if (m_ownerDraw)
        m_ownerDraw->Detach();
    m_unloaded = true;
    setProperty("unloaded", true);
    if (m_steps & RestoreMenus)
        modCommonMenus::RestoreMainMenus();
    deleteLater();
    return true;
}
