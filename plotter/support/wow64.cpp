#include "support/wow64.h"

#include <winport.h>

inline namespace kv_support {

namespace {

using IsWow64ProcessRoutine = BOOL(WINAPI *)(HANDLE, PBOOL);

// Looked up once: a system without the routine has no WOW64.
IsWow64ProcessRoutine Lookup() {
  HMODULE kernel = GetModuleHandleA("kernel32");
  return kernel != nullptr ? reinterpret_cast<IsWow64ProcessRoutine>(GetProcAddress(kernel, "IsWow64Process"))
                           : nullptr;
}

}  // namespace

int kv_IsWow64() {
  static const IsWow64ProcessRoutine routine = Lookup();
  BOOL emulated = FALSE;
  return routine != nullptr && routine(GetCurrentProcess(), &emulated) && emulated ? 1 : 0;
}

}  // namespace kv_support
