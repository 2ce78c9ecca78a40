// Metafile bytes to and from files, and out to a caller's buffer, as the metafile calls need them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "winport/types.h"

namespace wp::metafile {

// The whole file; false with the error set when it cannot be read.
bool readMetafileFile(const char *name, std::string &out);
// Replaces the file's contents atomically; false with the error set.
bool writeMetafileFile(const char *name, const std::vector<uint8_t> &bytes);
// The byte count when `out` is null; else copies the bytes when they fit in `size` (the count), or sets
// ERROR_INSUFFICIENT_BUFFER (0).
UINT copyMetafileBits(const std::vector<uint8_t> &bytes, UINT size, void *out);

}  // namespace wp::metafile
