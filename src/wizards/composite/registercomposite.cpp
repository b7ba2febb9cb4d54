#include "wizards/composite/registercomposite.h"

#include "editing/dialogbase.h"
#include "editing/editline.h"
#include "editing/modfunctions.h"
#include "wizards/composite/frmauthorwizard.h"
#include "wizards/composite/frmpackwizard.h"
#include "wizards/composite/itemlineloader.h"

using modFunctions::FormFactories;

void RegisterCompositeWizards()
{
    RegisterAuthorWizard();
    FormFactories.insert(QStringLiteral("frmPackWizard"), &DefaultInstanceFor<frmPackWizard>);
    // Edit Line and the package wizard reach the item-line loader through this hook.
    modFunctions::ItemLineLoader = modItemLineLoader::LoadItemIntoWizard;
}
