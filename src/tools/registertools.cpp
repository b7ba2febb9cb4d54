#include "tools/registertools.h"

#include "editing/modfunctions.h"
#include "tools/frmtqxmerger.h"

void RegisterToolForms()
{
    modFunctions::FormFactories.insert(QStringLiteral("frmTQXMerger"),
                                       [](QWidget *owner) -> QDialog * { return new frmTQXMerger(owner); });
}
