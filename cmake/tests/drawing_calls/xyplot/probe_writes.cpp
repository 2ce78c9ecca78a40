// A drawing folder writing the program-wide state of a folder below it, one spelling a routine, and routines that
// read only what the drawing may read. The check must name each writer and none of the readers.
#include <algorithm>
#include <cstring>
#include <utility>

#include "support/probe_state.h"

inline namespace kv_documents {
struct DrawingSettings {
  int AntiAliasPreference;
};
bool kv_ProbeConfirmReplace(const char *name);
DrawingSettings &kv_ChangeDrawingSettings();
}  // namespace kv_documents

inline namespace kv_text {
void kv_SubstituteTextVariables(const char *in, char *out);
}  // namespace kv_text

inline namespace kv_xyplot {

int &kv_ProbeCacheSlot(int k);
int kv_ProbeTwice(int k);

// clang-format off
void kv_ProbeAssignOverTwoLines() {
  g_ProbeSwitch
      = 1;
}

void kv_ProbeCallOverTwoLines(const char *text) {
  kv_ProbePrepare(text,
                  g_ProbeName);
}
// clang-format on

void kv_ProbeArrayReference() {
  char(&t)[8] = g_ProbeName;
  t[0] = 'x';
}

void kv_ProbeMapFind(int k, int v) { g_ProbeMap.find(k)->second = v; }

void kv_ProbeInitCapture() {
  [&s = g_ProbeSwitch] { s = 2; }();
}

void kv_ProbeSwap() { std::swap(g_ProbePair[0], g_ProbePair[1]); }

void kv_ProbeFill() { std::fill(g_ProbeName, g_ProbeName + 8, ' '); }

int kv_ProbeExchange() { return std::exchange(g_ProbeSwitch, 0); }

void kv_ProbeMemset() { memset(&(g_ProbeName), 0, sizeof g_ProbeName); }

void kv_ProbeStaticMember() { ProbeCounter::Count += 1; }

void kv_ProbeInlineReference() { g_ProbeBW = 0; }

void kv_ProbeAccessorWithParameter() { kv_ProbeSlot(2) = 1; }

void kv_ProbeAccessorPointer() { *kv_ProbeSwitchPointer() = 1; }

namespace {
__attribute__((noinline)) void SetSwitch(int v) { g_ProbeSwitch = v; }
int *target = &g_ProbeSwitch;
}  // namespace

void kv_ProbeFileStaticFunction(int v) { SetSwitch(v); }

void kv_ProbeRetarget(int *place) { target = place; }

void kv_ProbeOwnPointer() { *target = 3; }

void kv_ProbeConstTable() { *kProbeTargets[1] = 4; }

void kv_ProbeStructuredBinding() {
  auto &[first, second] = g_ProbePair;
  first = second;
}

void kv_ProbeRangeFor() {
  for (char &c : g_ProbeName) c = '-';
}

void kv_ProbeFolderAccessor() { kv_ProbeCacheSlot(1) = 5; }

void kv_ProbeInlineStatic() { ++kv_ProbeSharedCount(); }

// The tree's own names: a note's text whose substitution keeps program-wide state, a smoothing switched by a drawing.
void kv_ProbeNoteText(const char *in, char *out) { kv_SubstituteTextVariables(in, out); }

void kv_ProbeSmoothing() { kv_ChangeDrawingSettings().AntiAliasPreference = 1; }

// The boxes on the way: a documents/ routine that shows one, a routine pointer kept below, a hook the frame set.
bool kv_ProbeDocumentsBox(const char *name) { return kv_ProbeConfirmReplace(name); }

void kv_ProbeRoutinePointer() { g_ProbeShowRoutine(nullptr, "Warning", "Probe", 0); }

void kv_ProbeHook() { g_ProbeStatusHook("Warning: probe"); }

// What a drawing may do: read the settings through their const accessor and keep its own file's state.
namespace {
int calls = 0;
}  // namespace

int kv_ProbeReadSettings() {
  ++calls;
  return kv_ProbeTwice(kv_ProbeSettings().Unit) + calls;
}

}  // namespace kv_xyplot
