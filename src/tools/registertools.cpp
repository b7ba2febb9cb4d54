/*
 * Fills the shared name-to-factory table with one creator per tool dialog, keyed by its form name.
 * Each lambda builds its dialog with the given owner as parent. The options dialog is made through
 * its own Create function rather than a constructor.
 */
#include "tools/registertools.h"

#include "editing/modfunctions.h"
#include "tools/frmabout.h"
#include "tools/frmoptions.h"
#include "tools/frmthanks.h"
#include "tools/frmtip.h"
#include "tools/frmtqxmerger.h"

void RegisterToolForms()
{
    using modFunctions::FormFactories;
    FormFactories.insert(QStringLiteral("frmTQXMerger"),
                         [](QWidget *owner) -> QDialog * { return new frmTQXMerger(owner); });
    FormFactories.insert(QStringLiteral("frmOptions"),
                         [](QWidget *owner) -> QDialog * { return frmOptions::Create(owner); });
    FormFactories.insert(QStringLiteral("frmTip"), [](QWidget *owner) -> QDialog * { return new frmTip(owner); });
    FormFactories.insert(QStringLiteral("frmAbout"),
                         [](QWidget *owner) -> QDialog * { return new frmAbout(owner); });
    FormFactories.insert(QStringLiteral("frmThanks"),
                         [](QWidget *owner) -> QDialog * { return new frmThanks(owner); });
}
