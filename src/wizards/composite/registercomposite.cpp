#include "wizards/composite/registercomposite.h"

#include "editing/modfunctions.h"
#include "wizards/composite/frmpackwizard.h"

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

void RegisterCompositeWizards()
{
    FormFactories.insert(QStringLiteral("frmPackWizard"), &defaultInstance<frmPackWizard>);
}
