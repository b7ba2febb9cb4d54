#include "wizards/composite/registercomposite.h"

#include "editing/editline.h"
#include "editing/modfunctions.h"
#include "wizards/composite/frmauthorwizard.h"
#include "wizards/composite/itemlineloader.h"

void RegisterCompositeWizards()
{
    RegisterAuthorWizard();
    // Edit Line reaches the item-line loader through this hook.
    modFunctions::ItemLineLoader = modItemLineLoader::LoadItemIntoWizard;
}
