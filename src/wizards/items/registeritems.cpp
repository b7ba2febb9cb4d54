/*
 * Registers a creator for each item wizard, and for the gives and @Function wizards they call, in
 * the shared FormFactories table under the form name. CreateForm can then build them by name.
 * Every entry except the @Function wizard goes through DefaultInstanceFor; the @Function wizard's
 * creator builds a new one with the given owner on every request.
 */
#include "wizards/items/registeritems.h"

#include "editing/dialogbase.h"
#include "editing/modfunctions.h"
#include "wizards/items/frmadwizard.h"
#include "wizards/items/frmfunctionswizard.h"
#include "wizards/items/frmgiveswizard.h"
#include "wizards/items/frmmodwizard.h"
#include "wizards/items/frmskillwizard.h"
#include "wizards/items/frmspellwizard.h"
#include "wizards/items/frmstatwizard.h"

using modFunctions::FormFactories;

void RegisterItemWizards()
{
    FormFactories.insert(QStringLiteral("frmAdWizard"), &DefaultInstanceFor<frmAdWizard>);
    // The gives wizard is registered here because OpenGivesWizard reaches it through CreateForm by
    // this name.
    FormFactories.insert(QStringLiteral("frmGivesWizard"), &DefaultInstanceFor<frmGivesWizard>);
    // Each @Function wizard is a new instance: nested calls stack them.
    FormFactories.insert(QStringLiteral("frmFunctionsWizard"),
                         [](QWidget *owner) -> QDialog * { return new frmFunctionsWizard(owner); });
    FormFactories.insert(QStringLiteral("frmSkillWizard"), &DefaultInstanceFor<frmSkillWizard>);
    FormFactories.insert(QStringLiteral("frmSpellWizard"), &DefaultInstanceFor<frmSpellWizard>);
    FormFactories.insert(QStringLiteral("frmStatWizard"), &DefaultInstanceFor<frmStatWizard>);
    // The names match those that ItemLineTags::TagsFor and ItemWizardModeFor compare exactly, so
    // spelling must be kept identical.
    FormFactories.insert(QStringLiteral("frmModWizard"), &DefaultInstanceFor<frmModWizard>);
}
