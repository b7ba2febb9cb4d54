#include "wizards/items/registeritems.h"

#include "editing/modfunctions.h"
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
    FormFactories.insert(QStringLiteral("frmSkillWizard"), &defaultInstance<frmSkillWizard>);
    FormFactories.insert(QStringLiteral("frmSpellWizard"), &defaultInstance<frmSpellWizard>);
    FormFactories.insert(QStringLiteral("frmStatWizard"), &defaultInstance<frmStatWizard>);
    FormFactories.insert(QStringLiteral("frmModWizard"), &defaultInstance<frmModWizard>);
}
