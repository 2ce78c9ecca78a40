// The virtual-key code of an X key symbol: the key's symbol in the keyboard's own layout, unshifted.
#pragma once

#include <X11/X.h>

#include "winport/types.h"

namespace wp::display {

// 0 for symbols with no virtual key.
UINT virtualKeyOf(KeySym symbol);

}  // namespace wp::display
