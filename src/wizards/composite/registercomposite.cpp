#include "wizards/composite/registercomposite.h"

#include "editing/modfunctions.h"
#include "wizards/composite/frmauthorwizard.h"

void RegisterCompositeWizards()
{
    RegisterAuthorWizard();
}
