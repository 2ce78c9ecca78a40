// Module handles inside the layer: the program and the shared libraries it has loaded.
#pragma once

#include <string>

#include "winport/types.h"

namespace wp {

// The running program's module (GetModuleHandleA(NULL)).
HMODULE mainModule();
// The module (program or shared library) whose image holds the address; registered on first sight. NULL when the
// address lies in no loaded image.
HMODULE moduleForAddress(const void *address);
// The absolute file path of a live module, or "" when the handle is not one.
std::string modulePath(HMODULE module);

}  // namespace wp
