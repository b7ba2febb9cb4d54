#pragma once
// The language's key codes and shift mask, as key and mouse handlers receive
// them (vbKeyReturn 13, vbKeyDelete 46, ...; shift 1, ctrl 2, alt 4).
#include <Qt>

namespace platform {

int VbKeyCode(int qtKey);
int VbShift(Qt::KeyboardModifiers modifiers);

} // namespace platform
