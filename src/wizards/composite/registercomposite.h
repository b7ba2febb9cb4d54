#pragma once
// Puts the factories of the package, bonus, group and author wizards into
// modFunctions::FormFactories.
void RegisterCompositeWizards();
