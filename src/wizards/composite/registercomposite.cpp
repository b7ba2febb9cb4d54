#include "wizards/composite/registercomposite.h"

#include "editing/dialogbase.h"
#include "editing/modfunctions.h"
#include "wizards/composite/frmauthorwizard.h"
#include "wizards/composite/frmbonuswizard.h"
#include "wizards/composite/frmgroupwizard.h"
#include "wizards/composite/lineloaders.h"

using modFunctions::FormFactories;

namespace {
// The form's one instance (a fresh one when the last has unloaded), owned by
// the caller's window: the line loaders act on it.
template<class T> QDialog *defaultInstance(QWidget *owner)
{
    T *form = DefaultInstance<T>::Get();
    if (owner && form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags() | Qt::Dialog);
    return form;
}
} // namespace

void RegisterCompositeWizards()
{
    RegisterAuthorWizard();
    FormFactories.insert(QStringLiteral("frmBonusWizard"), &defaultInstance<frmBonusWizard>);
    FormFactories.insert(QStringLiteral("frmGroupWizard"), &defaultInstance<frmGroupWizard>);
    InstallLineLoaders();
}
