// What the Win32 calls report about a file, from POSIX file status.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "winport/types.h"

namespace wp {

// The read-only attribute: no write permission bit for anyone. Permissions of the caller do not enter, so the
// attribute reads the same for every user, root included.
bool isReadOnly(mode_t mode);
// FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_DEVICE (a FIFO, socket or device),
// FILE_ATTRIBUTE_REPARSE_POINT (a link not followed), or FILE_ATTRIBUTE_NORMAL when none applies.
DWORD fileAttributes(mode_t mode);
// A POSIX time (seconds and nanoseconds since 1970) as a FILETIME (100 ns since 1601).
FILETIME fileTime(int64_t seconds, uint32_t nanoseconds);

}  // namespace wp
