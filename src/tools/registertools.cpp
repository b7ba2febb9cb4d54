#include "tools/registertools.h"

#include "editing/modfunctions.h"

void RegisterToolForms()
{
}
