// The Win32 error of a failed file-system call.
#pragma once

#include <string>

#include "winport/base.h"

namespace wp {

// The error code for an errno value. `path` names what the call was given: a missing name gives
// ERROR_FILE_NOT_FOUND when its folder exists, else ERROR_PATH_NOT_FOUND. `existsError` is what an existing name
// means to the call (ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS).
DWORD fileErrorFromErrno(int error, const std::string &path, DWORD existsError = ERROR_ALREADY_EXISTS);

}  // namespace wp
