/*
 * Routes CloseHandle and WaitForSingleObject to the routine registered for the handle's kind. The
 * setters fill two tables of atomics, which both calls index through kindIndex; an empty entry
 * fails with ERROR_INVALID_HANDLE.
 */
#include "base/close_handle.h"

#include <atomic>

#include "winport/base.h"
#include "winport/files.h"

namespace {

// Zero-initialised before any static initialiser runs, so registration order does not matter.
std::atomic<wp::HandleCloser> g_closers[static_cast<size_t>(wp::HandleKind::Count)];
std::atomic<wp::HandleWaiter> g_waiters[static_cast<size_t>(wp::HandleKind::Count)];

size_t kindIndex(HANDLE object) {
  // A value above 32 bits, such as 0x100000005, counts as kind None and never reaches handleId.
  const uintptr_t value = reinterpret_cast<uintptr_t>(object);
  const wp::HandleKind kind = value > 0xFFFFFFFFu ? wp::HandleKind::None : wp::handles::kindOf(wp::handleId(object));
  return static_cast<size_t>(kind);
}

}  // namespace

namespace wp {

void setHandleCloser(HandleKind kind, HandleCloser closer) { g_closers[static_cast<size_t>(kind)] = closer; }
void setHandleWaiter(HandleKind kind, HandleWaiter waiter) { g_waiters[static_cast<size_t>(kind)] = waiter; }

}  // namespace wp

extern "C" {

BOOL WINAPI CloseHandle(HANDLE object) {
  const wp::HandleCloser closer = g_closers[kindIndex(object)].load();
  // A closer that returns false gives the caller the same error as a kind with no closer.
  if (!closer || !closer(object)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD ms) {
  const wp::HandleWaiter waiter = g_waiters[kindIndex(object)].load();
  if (!waiter) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // The waiter sets the last error itself when it fails, so its result passes through unchanged.
  return waiter(object, ms);
}

}  // extern "C"
