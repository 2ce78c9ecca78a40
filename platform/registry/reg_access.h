// Value access shared by the ANSI and wide registry calls.
#pragma once

#include <string>
#include <string_view>

#include "winport/registry.h"

namespace wp::reg {

// The stored type and bytes of a value of an open key (the handle needs KEY_QUERY_VALUE).
LONG readValue(HKEY key, std::string_view name, DWORD &type, std::string &data);

// Hands a value to the caller the Windows way: the type; with no buffer, the size; with a buffer too small,
// ERROR_MORE_DATA and the size needed; else the bytes and their size.
LONG deliverValue(DWORD type, std::string_view bytes, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);

}  // namespace wp::reg
