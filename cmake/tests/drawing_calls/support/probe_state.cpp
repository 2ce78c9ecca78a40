/*
 * Defines the state the header declares extern, with accessors that lend it as a writable
 * reference, a pointer or a const reference.
 */
#include "support/probe_state.h"

inline namespace kv_support {

int g_ProbeSwitch = 0;
char g_ProbeName[8] = {};
int g_ProbePair[2] = {1, 2};
ProbeMap g_ProbeMap;
ProbeSettings g_ProbeSettings = {0, 1};
int ProbeCounter::Count = 0;
// Only the pointers are const: writing through entry 1 changes g_ProbePair[0].
int *const kProbeTargets[2] = {&g_ProbeSwitch, &g_ProbePair[0]};
ProbeShowRoutine g_ProbeShowRoutine = nullptr;
ProbeHook g_ProbeStatusHook;

namespace {
int slots[4];
}  // namespace

// The mask keeps the index within 0 to 3, so 5 lands on slot 1.
int &kv_ProbeSlot(int k) { return slots[k & 3]; }
int *kv_ProbeSwitchPointer() { return &g_ProbeSwitch; }
const ProbeSettings &kv_ProbeSettings() { return g_ProbeSettings; }
void kv_ProbePrepare(const char *text, char *out) {
  for (int i = 0; i < 7 && text[i] != '\0'; ++i) out[i] = text[i];
}

}  // namespace kv_support
