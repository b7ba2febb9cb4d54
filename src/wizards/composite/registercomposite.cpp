#include "wizards/composite/registercomposite.h"

#include "editing/modfunctions.h"

void RegisterCompositeWizards()
{
}
