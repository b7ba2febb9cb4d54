#include "editing/modcommonmenus.h"

namespace modCommonMenus {

// Placeholders until the run-time menus land.
void ClearMainMenus() {}
void RestoreMainMenus() {}

} // namespace modCommonMenus
