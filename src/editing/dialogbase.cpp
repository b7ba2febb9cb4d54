#include "editing/dialogbase.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "editing/editmenus.h"
#include "editing/modcommonmenus.h"
#include "editing/modfunctions.h"
#include "frame/globals.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"

namespace {
const QString SingleItemMenu = QStringLiteral("SingleItemRTFPopup");

bool inCombo(const QWidget *w, const QWidget *stop)
{
    for (const QWidget *p = w->parentWidget(); p && p != stop; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}
} // namespace

DialogBase::DialogBase(QWidget *parent, const QString &formName, Steps steps, long defaultTop,
                       long defaultLeft)
    : QDialog(parent), m_steps(steps), m_defaultTop(defaultTop), m_defaultLeft(defaultLeft)
{
    setObjectName(formName);
}

DialogBase::~DialogBase() = default;

void DialogBase::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_steps & ClearMenus)
        modCommonMenus::ClearMainMenus();
    if (m_steps & ControlHelpers)
        m_flatControls = modFunctions::AttachControlHelpers(this);
    if (m_steps & RememberPosition)
        modFunctions::RestoreFormPosition(this, m_defaultTop, m_defaultLeft);
    if (m_steps & ComboEditMenus) {
        for (QComboBox *combo : findChildren<QComboBox *>()) {
            if (!combo->lineEdit() || inCombo(combo, this))
                continue;
            combo->lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
            combo->lineEdit()->installEventFilter(this);
            m_combos << combo;
        }
    }
    if (m_steps & FieldEditMenus) {
        for (QWidget *w : findChildren<QWidget *>()) {
            const bool field = qobject_cast<QPlainTextEdit *>(w)
                               || (qobject_cast<QLineEdit *>(w) && !inCombo(w, this));
            if (field && !m_editMenus.contains(w) && !inCombo(w, this))
                SetEditMenu(w, SingleItemMenu);
        }
    }
}

void DialogBase::SetButtonIcon(QAbstractButton *button, int iconIndex)
{
    if (!button)
        return;
    button->setProperty("iconIndex", iconIndex);
    button->setIcon(iconIndex >= 0 ? modFunctions::MainImageList()->Icon(iconIndex) : QIcon());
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
        QPointer<RichTextBox> guard(box);
        connect(box, &RichTextBox::MouseUp, this, [this, guard](int button, int, int, int) {
            if (button == 2 && guard)
                modCommonMenus::ShowEditContextMenu(m_editMenus.value(guard), guard);
        });
        return;
    }
    field->setContextMenuPolicy(Qt::PreventContextMenu);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(field)) {
        area->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
        area->viewport()->installEventFilter(this);
    } else {
        field->installEventFilter(this);
    }
}

void DialogBase::ComboEditMenu(QComboBox *combo)
{
    modCommonMenus::ShowEditContextMenu(SingleItemMenu, combo);
}

bool DialogBase::eventFilter(QObject *watched, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
        // A combo box hands its edit part's release on once more: one menu per click.
        if (mouse == m_lastRelease && mouse->timestamp() == m_lastReleaseTime)
            return false;
        m_lastRelease = mouse;
        m_lastReleaseTime = mouse->timestamp();
        for (QComboBox *combo : std::as_const(m_combos)) {
            if (combo && combo->lineEdit() == watched) {
                ComboEditMenu(combo);
                return false;
            }
        }
        QObject *field = watched;
        if (!m_editMenus.contains(field) && watched->parent()
            && qobject_cast<QAbstractScrollArea *>(watched->parent()))
            field = watched->parent();
        if (m_editMenus.contains(field))
            modCommonMenus::ShowEditContextMenu(m_editMenus.value(field),
                                                qobject_cast<QWidget *>(field));
    }
    return QDialog::eventFilter(watched, event);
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

void DialogBase::refocus()
{
    if (CallingWizard != QLatin1String("frmPackWizard")) {
        if (MainWindow)
            MainWindow->activateWindow();
        if (modFunctions::StartRefocusTimer)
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
    QCoreApplication::processEvents();
    if (m_steps & Refocus)
        refocus();
    for (QComboBox *combo : std::as_const(m_combos))
        if (combo && combo->lineEdit())
            combo->lineEdit()->removeEventFilter(this);
    m_combos.clear();
    if (m_steps & RememberPosition)
        modFunctions::SaveFormPosition(this);
    m_unloaded = true;
    setProperty("unloaded", true);
    if (m_steps & RestoreMenus)
        modCommonMenus::RestoreMainMenus();
    deleteLater();
    return true;
}
