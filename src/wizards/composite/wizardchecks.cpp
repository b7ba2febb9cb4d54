/*
 * Runs the checks in list order and stops at the first one that fails, reporting that failure's
 * focus control to failedAt.
 */
#include "wizards/composite/wizardchecks.h"

#include <QWidget>

#include "editing/modfunctions.h"
#include "platform/msgbox.h"

bool RunWizardChecks(const QList<WizardCheck> &checks, QWidget *parent,
                     const std::function<void(QWidget *)> &failedAt)
{
    for (const WizardCheck &c : checks) {
        QWidget *focus = nullptr;
        // For a required control, RequireText decides, and the focus reported is that control
        // itself, not c.focus.
        if (c.required) {
            if (modFunctions::RequireText(c.required, c.message))
                continue;
            focus = c.required;
        } else {
            // A rule row with no missing function never fails.
            if (!c.missing || !c.missing())
                continue;
            platform::MsgBox(c.message, platform::vbExclamation | platform::vbOKOnly, QString(), parent);
            focus = c.focus;
            if (focus)
                focus->setFocus();
        }
        if (failedAt)
            failedAt(focus);
        return false;
    }
    return true;
}
