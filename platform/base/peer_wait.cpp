/*
 * Keeps one process-wide wait in milliseconds, read and replaced atomically; setting it returns
 * the previous value.
 */
#include "base/peer_wait.h"

#include <atomic>

#include "winport/base.h"

namespace {

std::atomic<DWORD> g_peerWait{20000};

}  // namespace

namespace wp::base {

DWORD peerWait() { return g_peerWait.load(); }

}  // namespace wp::base

DWORD winport_set_peer_wait(DWORD milliseconds) { return g_peerWait.exchange(milliseconds); }
