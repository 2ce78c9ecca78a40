// CloseHandle serves every kind of handle that is closed with it; each area registers the closer of its kinds.
#pragma once

#include "base/handle_table.h"

namespace wp {

// Releases a handle and its object; false when the handle is not a live one of the kind.
using HandleCloser = bool (*)(HANDLE handle);

// Makes CloseHandle accept handles of the kind. Safe to call from static initialisers.
void setHandleCloser(HandleKind kind, HandleCloser closer);

}  // namespace wp
