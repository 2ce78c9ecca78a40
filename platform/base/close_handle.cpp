#include "base/close_handle.h"

#include <atomic>

#include "winport/base.h"
#include "winport/files.h"

namespace {

// Zero-initialised before any static initialiser runs, so registration order does not matter.
std::atomic<wp::HandleCloser> g_closers[static_cast<size_t>(wp::HandleKind::Count)];

}  // namespace

namespace wp {

void setHandleCloser(HandleKind kind, HandleCloser closer) { g_closers[static_cast<size_t>(kind)] = closer; }

}  // namespace wp

extern "C" BOOL WINAPI CloseHandle(HANDLE object) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(object);
  const wp::HandleKind kind = value > 0xFFFFFFFFu ? wp::HandleKind::None : wp::handles::kindOf(wp::handleId(object));
  const wp::HandleCloser closer = g_closers[static_cast<size_t>(kind)].load();
  if (!closer || !closer(object)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
