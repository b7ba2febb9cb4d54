#include "wizards/items/registeritems.h"

#include "editing/modfunctions.h"

void RegisterItemWizards()
{
}
