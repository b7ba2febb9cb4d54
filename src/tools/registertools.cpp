#include "tools/registertools.h"

#include "editing/modfunctions.h"
#include "tools/frmoptions.h"

void RegisterToolForms()
{
    modFunctions::FormFactories.insert(QStringLiteral("frmOptions"),
                                       [](QWidget *owner) -> QDialog * { return frmOptions::Create(owner); });
}
