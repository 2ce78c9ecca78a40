// Icon and cursor images from module resources: the group directory, the choice of image, its decoding.
#pragma once

#include <memory>

#include "user/cursor.h"

namespace wp::user {

// The image of the icon (or cursor) group `name` nearest cx x cy, stretched to that size. A size of 0 takes the
// system size to choose by and keeps the image's own size, or with `defaultSize` the system size. nullptr with
// the last error set when the group or its image is missing or malformed.
std::unique_ptr<Cursor> loadIconResource(HMODULE module, LPCSTR name, bool icon, int cx, int cy, bool defaultSize);

}  // namespace wp::user
