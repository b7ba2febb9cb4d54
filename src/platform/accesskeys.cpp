#include "platform/accesskeys.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcutEvent>

#include "platform/appfilter.h"
#include "platform/keyedit.h"

namespace platform {

namespace {
// The key presses of the application's line edits and editable combo boxes
// (a combo box hands its keys to its line edit directly, past any filter).
class AltKeysTypeNothing : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !AltTyped(static_cast<QKeyEvent *>(event)))
            return false;
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (!qobject_cast<QLineEdit *>(watched) && !(combo && combo->isEditable()))
            return false;
        // Not typed: the key goes on to the field's window, as a document's does.
        event->ignore();
        return true;
    }
};
} // namespace

void InstallAltKeysTypeNothing() { InstallApplicationFilterOnce<AltKeysTypeNothing>(); }

void ClickByAccessKey(QAbstractButton *button)
{
    if (!button || !button->isEnabled())
        return;
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
        button->setFocus();
    button->click();
}

bool ClickOnAccessKey(QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(receiver);
    const auto *shortcut = static_cast<QShortcutEvent *>(event);
    if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut()
        || !button->isEnabled())
        return false;
    ClickByAccessKey(button);
    return true;
}

bool IsAccessLetter(const QEvent *event, const QAbstractButton *button)
{
    if (event->type() != QEvent::KeyPress || !button)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QKeySequence shortcut = button->shortcut();
    return !shortcut.isEmpty() && key->key() == shortcut[0].key();
}

} // namespace platform
