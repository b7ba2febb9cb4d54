#include "wizards/items/registeritems.h"

#include "editing/modfunctions.h"
#include "wizards/items/frmadwizard.h"
#include "wizards/items/frmfunctionswizard.h"
#include "wizards/items/frmgiveswizard.h"

using modFunctions::FormFactories;

namespace {
// The form's one instance (a fresh one when the last has unloaded), owned by
// the caller's window.
template<class T> QDialog *defaultInstance(QWidget *owner)
{
    T *form = DefaultInstance<T>::Get();
    if (owner && form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags() | Qt::Dialog);
    return form;
}
} // namespace

void RegisterItemWizards()
{
    FormFactories.insert(QStringLiteral("frmAdWizard"), &defaultInstance<frmAdWizard>);
    FormFactories.insert(QStringLiteral("frmGivesWizard"), &defaultInstance<frmGivesWizard>);
    // Each @Function wizard is a new instance: nested calls stack them.
    FormFactories.insert(QStringLiteral("frmFunctionsWizard"),
                         [](QWidget *owner) -> QDialog * { return new frmFunctionsWizard(owner); });
}
