#pragma once
// Puts the factories of the item wizards and the gives and @Functions wizards into
// modFunctions::FormFactories.
void RegisterItemWizards();
