#include "platform/accesskeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace platform {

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
