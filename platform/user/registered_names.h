// Names registered by the user's processes (window messages, clipboard formats): one id per name, the same in
// every process, 0xC000 plus the name's line in the "atoms" file of the runtime folder. Names compare without
// regard to case.
#pragma once

#include <string>

#include "winport/types.h"

namespace wp::user {

// The id of a name, registering it when new; 0 with the last error set on failure.
UINT registerName(LPCSTR name);
// The name of a registered id; false when the id is not registered.
bool registeredName(UINT id, std::string &name);

}  // namespace wp::user
