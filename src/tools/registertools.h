#pragma once
// Puts the factories of the preferences, merger, tip, about and thanks
// dialogs into modFunctions::FormFactories.
void RegisterToolForms();
