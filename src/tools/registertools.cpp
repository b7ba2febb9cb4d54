#include "tools/registertools.h"

#include "editing/modfunctions.h"
#include "tools/frmtip.h"
#include "tools/frmtqxmerger.h"

void RegisterToolForms()
{
    using modFunctions::FormFactories;
    FormFactories.insert(QStringLiteral("frmTQXMerger"),
                         [](QWidget *owner) -> QDialog * { return new frmTQXMerger(owner); });
    FormFactories.insert(QStringLiteral("frmTip"), [](QWidget *owner) -> QDialog * { return new frmTip(owner); });
}
