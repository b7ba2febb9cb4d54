#pragma once
// Puts the factories of the package, bonus, group and author wizards into
// modFunctions::FormFactories, and installs the item-line loader that Edit
// Line calls (modFunctions::ItemLineLoader).
void RegisterCompositeWizards();
