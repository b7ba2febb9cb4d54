#pragma once
// The system-cursor call as the program uses it: the wait cursor while a long
// step runs, the arrow again afterwards. Here it is one application override
// cursor that this function sets and clears; override cursors set by anyone
// else (a dialog, Qt itself) are left alone.
namespace modVariables {
constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;
// Shows the wait cursor (IDC_WAIT) or the arrow (IDC_ARROW), never stacking
// a second wait cursor; returns the previous id. 0 does nothing.
int SetSystemCursor(int id);
} // namespace modVariables
