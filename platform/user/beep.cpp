// MessageBeep: a beep is written to the log and reported to the beep hook.
#include <mutex>

#include "winport/base.h"
#include "winport/beep.h"

namespace {
std::mutex g_beepMutex;
WINPORT_BEEP_HOOK g_beepHook = nullptr;
void *g_beepContext = nullptr;
}  // namespace

extern "C" {

BOOL WINAPI MessageBeep(UINT type) {
  winport_log("MessageBeep(0x%X)", type);
  WINPORT_BEEP_HOOK hook;
  void *context;
  {
    std::lock_guard<std::mutex> lock(g_beepMutex);
    hook = g_beepHook;
    context = g_beepContext;
  }
  if (hook) hook(type, context);
  return TRUE;
}

WINPORT_BEEP_HOOK winport_set_beep_hook(WINPORT_BEEP_HOOK hook, void *context) {
  std::lock_guard<std::mutex> lock(g_beepMutex);
  WINPORT_BEEP_HOOK previous = g_beepHook;
  g_beepHook = hook;
  g_beepContext = context;
  return previous;
}

}  // extern "C"
