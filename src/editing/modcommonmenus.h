#pragma once
// Menus built at run time: the main menu, the edit popup and the stored
// context and tag menus.

namespace modCommonMenus {

// Empties the six top menus of the main menu while a dialog is open, and
// refills them when it closes.
void ClearMainMenus();
void RestoreMainMenus();

} // namespace modCommonMenus
