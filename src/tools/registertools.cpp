#include "tools/registertools.h"

#include "editing/modfunctions.h"
#include "tools/frmoptions.h"
#include "tools/frmtqxmerger.h"

void RegisterToolForms()
{
    modFunctions::FormFactories.insert(QStringLiteral("frmTQXMerger"),
                                       [](QWidget *owner) -> QDialog * { return new frmTQXMerger(owner); });
    modFunctions::FormFactories.insert(QStringLiteral("frmOptions"),
                                       [](QWidget *owner) -> QDialog * { return frmOptions::Create(owner); });
}
