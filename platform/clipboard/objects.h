// What the clipboard keeps of a handle, and the handle it gives back for kept bytes. Global memory blocks are
// kept byte for byte; a bitmap as a packed 32-bit DIB (the CF_DIB form); a palette as its entries; an enhanced
// metafile as its bits; a metafile picture as its mapping mode and extents followed by the metafile's bits.
#pragma once

#include <string>

#include "winport/types.h"

namespace wp::clipboard {

// The bytes of `h` in `format`; false with the last error set when the handle is not data of the format.
bool bytesOf(UINT format, HANDLE h, std::string &out);
// A new handle for kept bytes (a global block, bitmap or palette); nullptr when the bytes describe none.
HANDLE handleFor(UINT format, const std::string &bytes);
// Frees a handle of the format.
void release(UINT format, HANDLE h);

}  // namespace wp::clipboard
