#include "wizards/composite/registercomposite.h"

#include "editing/dialogbase.h"
#include "editing/editline.h"
#include "editing/modfunctions.h"
#include "wizards/composite/frmauthorwizard.h"
#include "wizards/composite/frmbonuswizard.h"
#include "wizards/composite/frmgroupwizard.h"
#include "wizards/composite/frmpackwizard.h"
#include "wizards/composite/itemlineloader.h"
#include "wizards/composite/lineloaders.h"

using modFunctions::FormFactories;

void RegisterCompositeWizards()
{
    RegisterAuthorWizard();
    // Single instances: the body-line loaders act on the one that is open.
    FormFactories.insert(QStringLiteral("frmPackWizard"), &DefaultInstanceFor<frmPackWizard>);
    FormFactories.insert(QStringLiteral("frmBonusWizard"), &DefaultInstanceFor<frmBonusWizard>);
    FormFactories.insert(QStringLiteral("frmGroupWizard"), &DefaultInstanceFor<frmGroupWizard>);
    // Edit Line and the package wizard reach the item-line loader through this hook.
    modFunctions::ItemLineLoader.Install(modItemLineLoader::LoadItemIntoWizard);
    InstallLineLoaders();
}
