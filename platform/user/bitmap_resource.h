// Bitmaps from module resources (RT_BITMAP: a BITMAPINFOHEADER, its colour table, the bits).
#pragma once

#include "winport/types.h"

namespace wp::user {

// A device-dependent bitmap of the display (monochrome for 1-bit images), or with `dibSection` a DIB section in
// the resource's own format. nullptr with the last error set when the resource is missing or malformed.
HBITMAP loadBitmapResource(HMODULE module, LPCSTR name, bool dibSection);

}  // namespace wp::user
