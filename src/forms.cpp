// The one place that knows every form the editor opens by name: each
// subsystem above the editing services registers its own.
#include "editing/modfunctions.h"
#include "tools/registertools.h"
#include "wizards/composite/registercomposite.h"
#include "wizards/items/registeritems.h"

namespace modFunctions {

void RegisterForms()
{
    RegisterItemWizards();
    RegisterCompositeWizards();
    RegisterToolForms();
}

} // namespace modFunctions
