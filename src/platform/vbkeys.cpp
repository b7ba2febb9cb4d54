/*
 * Translates Qt key codes and keyboard modifiers into the language's key codes and shift-mask
 * bits, so that handlers written against those values can be fed Qt events.
 */
#include "platform/vbkeys.h"

namespace platform {

// Visual Basic's key codes for the keys the editor's handlers look at.
int VbKeyCode(int qtKey)
{
    // Qt's codes for letters and digits equal their character codes, which are also the language's
    // codes: "L" is 76 in both.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    // The F keys map in sequence: F1 gives 112, F5 gives 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16) return vbKeyF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // Any other key keeps the low 16 bits of its Qt code: Qt::Key_Comma gives 44.
    default: return qtKey & 0xFFFF;
    }
}

int VbShift(Qt::KeyboardModifiers m)
{
    // Each held modifier adds its own bit: Shift with Ctrl gives 3.
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0)
           | (m & Qt::AltModifier ? vbAltMask : 0);
}

} // namespace platform
