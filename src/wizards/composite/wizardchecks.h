#pragma once
// The checks a wizard's Done! or page button runs before it writes anything.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// A required text control (empty fails, RequireText), or a rule that fails
// when missing() holds; focus gets the focus when the rule fails.
struct WizardCheck
{
    QWidget *required = nullptr;
    std::function<bool()> missing;
    QString message;
    QWidget *focus = nullptr;
};

// The check of a required text control: empty fails with message.
inline WizardCheck Required(QWidget *control, const QString &message)
{
    return {control, {}, message, control};
}

// Runs the checks in order; false at the first failure, its message shown
// over parent. failedAt, when given, is called with the control that got the
// focus (null when none did).
bool RunWizardChecks(const QList<WizardCheck> &checks, QWidget *parent,
                     const std::function<void(QWidget *)> &failedAt = {});
