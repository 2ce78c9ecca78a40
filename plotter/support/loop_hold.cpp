#include "support/loop_hold.h"

#include <winport.h>

inline namespace kv_support {

namespace {

int g_LoopHolds = 0;

}  // namespace

void (*g_LoopReleasedRoutine)() = nullptr;

LoopHold::LoopHold() { ++g_LoopHolds; }

LoopHold::~LoopHold() {
  if (--g_LoopHolds > 0) return;
  if (g_LoopReleasedRoutine != nullptr)
    g_LoopReleasedRoutine();
  else
    winport_log("The message loop's hold ends: no DDE server is registered to serve what waited for it");
}

bool kv_LoopHeld() { return g_LoopHolds > 0; }

}  // namespace kv_support
