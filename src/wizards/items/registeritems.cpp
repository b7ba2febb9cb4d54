#include "wizards/items/registeritems.h"

#include "editing/modfunctions.h"
#include "wizards/items/frmadwizard.h"
#include "wizards/items/frmfunctionswizard.h"
#include "wizards/items/frmgiveswizard.h"
#include "wizards/items/frmmodwizard.h"
#include "wizards/items/frmskillwizard.h"
#include "wizards/items/frmspellwizard.h"
#include "wizards/items/frmstatwizard.h"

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
    FormFactories.insert(QStringLiteral("frmSkillWizard"), &defaultInstance<frmSkillWizard>);
    FormFactories.insert(QStringLiteral("frmSpellWizard"), &defaultInstance<frmSpellWizard>);
    FormFactories.insert(QStringLiteral("frmStatWizard"), &defaultInstance<frmStatWizard>);
    FormFactories.insert(QStringLiteral("frmModWizard"), &defaultInstance<frmModWizard>);
}
