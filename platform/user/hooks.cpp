// Thread hooks: one chain per kind, newest first. A hook removed while hooks run stays in its chain, skipped,
// until no hook call is in progress, so CallNextHookEx from a hook that unhooked itself still finds its place.
#include <algorithm>
#include <array>

#include "user/internal.h"
#include "winport/base.h"
#include "winport/hooks.h"

namespace wp::user {
namespace {

struct HookEntry {
  int type = 0;
};

struct ChainLink {
  HHOOK handle;
  HOOKPROC proc;
  bool removed;
};

constexpr int kFirstType = WH_MSGFILTER;
constexpr int kTypeCount = WH_MOUSE_LL - WH_MSGFILTER + 1;

std::array<std::vector<ChainLink>, kTypeCount> g_chains;
int g_hookDepth = 0;

HandleStore<HookEntry, HandleKind::Hook> &hookStore() {
  static auto *store = new HandleStore<HookEntry, HandleKind::Hook>;
  return *store;
}

bool supported(int type) {
  return type == WH_MSGFILTER || type == WH_KEYBOARD || type == WH_GETMESSAGE || type == WH_CBT || type == WH_MOUSE;
}

std::vector<ChainLink> &chain(int type) { return g_chains[static_cast<size_t>(type - kFirstType)]; }

void sweep() {
  for (auto &c : g_chains)
    c.erase(std::remove_if(c.begin(), c.end(), [](const ChainLink &l) { return l.removed; }), c.end());
}

// Calls the first live hook of the chain at or after `index`.
LRESULT callFrom(int type, size_t index, int code, WPARAM wParam, LPARAM lParam) {
  auto &c = chain(type);
  for (; index < c.size(); ++index) {
    if (c[index].removed) continue;
    const HOOKPROC proc = c[index].proc;
    ++g_hookDepth;
    const LRESULT result = proc(code, wParam, lParam);
    if (--g_hookDepth == 0) sweep();
    return result;
  }
  return 0;
}

}  // namespace

LRESULT callHooks(int type, int code, WPARAM wParam, LPARAM lParam) { return callFrom(type, 0, code, wParam, lParam); }

}  // namespace wp::user

using namespace wp::user;

extern "C" {

HHOOK WINAPI SetWindowsHookExA(int type, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (type < kFirstType || type >= kFirstType + kTypeCount) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (!proc) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  if (!supported(type) || threadId == 0) {  // only thread hooks of the kinds the layer calls
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (threadId != uiThreadId()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return nullptr;
  }
  auto entry = std::make_unique<HookEntry>();
  entry->type = type;
  const HHOOK h = hookStore().add<HHOOK>(std::move(entry));
  if (!h) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto &c = chain(type);
  c.insert(c.begin(), ChainLink{h, proc, false});
  return h;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK h) {
  std::unique_ptr<HookEntry> entry = hookStore().take(h);
  if (!entry) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  for (ChainLink &l : chain(entry->type))
    if (l.handle == h) l.removed = true;
  if (g_hookDepth == 0) sweep();
  return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK h, int code, WPARAM wParam, LPARAM lParam) {
  for (int type = kFirstType; type < kFirstType + kTypeCount; ++type) {
    auto &c = chain(type);
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i].handle == h) return callFrom(type, i + 1, code, wParam, lParam);
  }
  return 0;
}

BOOL WINAPI CallMsgFilterA(LPMSG msg, int code) {
  if (!msg) return FALSE;
  return callHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}

}  // extern "C"
