/*
 * Tracks the waits that run the message loop, and the documents the waiting commands work on, as
 * two stacks that other code queries before it serves anything. A wait fetches messages, sets
 * aside those its innermost hold must not let through, dispatches the rest and posts the kept ones
 * again when it ends. When the outermost hold ends, the released routine runs. The stacks are
 * shared by the whole program, while the beside-loop mark belongs to one thread.
 */
#include "support/loop_hold.h"

#include <algorithm>

inline namespace kv_support {

namespace {

std::vector<LoopHold *> g_LoopHolds;
std::vector<int> g_HeldDocuments;  // the innermost last
thread_local bool t_BesideLoop = false;
bool g_Stopping = false;

bool IsInput(UINT m) {
  return (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
         (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsClosingOrCommand(UINT m) {
  return m == WM_CLOSE || m == WM_DESTROY || m == WM_MDIDESTROY || m == WM_QUERYENDSESSION || m == WM_ENDSESSION ||
         m == WM_COMMAND || m == WM_SYSCOMMAND;
}

}  // namespace

void (*g_LoopReleasedRoutine)() = nullptr;

LoopHold::LoopHold(bool input, bool serveOthers) : input_(input), serveOthers_(serveOthers) {
  g_LoopHolds.push_back(this);
}

LoopHold::~LoopHold() {
  // If an outer hold is still active, its loop fetches these messages next and decides anew
  // whether to keep them.
  for (const MSG &m : kept_) PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
  // Takes off the last entry without looking for this object, so holds must end in the reverse
  // order of their start.
  g_LoopHolds.pop_back();
  if (!g_LoopHolds.empty()) return;
  if (g_LoopReleasedRoutine != nullptr)
    g_LoopReleasedRoutine();
  else
    winport_log("The message loop's hold ends: no DDE server is registered to serve what waited for it");
}

bool LoopHold::Keep(const MSG &msg) {
  if (!IsClosingOrCommand(msg.message) && !(input_ && IsInput(msg.message))) return false;
  kept_.push_back(msg);
  return true;
}

HeldDocument::HeldDocument(int document) { g_HeldDocuments.push_back(document); }

HeldDocument::~HeldDocument() { g_HeldDocuments.pop_back(); }

bool kv_HeldDocumentNamed() { return !g_HeldDocuments.empty(); }

bool kv_DocumentHeld(int document) {
  return document != 0 && std::find(g_HeldDocuments.begin(), g_HeldDocuments.end(), document) != g_HeldDocuments.end();
}

bool kv_LoopHeld() { return !g_LoopHolds.empty(); }

bool kv_LoopServesOthers() {
  for (const LoopHold *hold : g_LoopHolds)
    if (!hold->serves_others()) return false;
  // With no hold the loop above finds nothing to refuse, so the empty stack has to be ruled out
  // here.
  return !g_LoopHolds.empty();
}

LoopHold *kv_InnermostLoopHold() { return g_LoopHolds.empty() ? nullptr : g_LoopHolds.back(); }

BesideLoop::BesideLoop() { t_BesideLoop = true; }

BesideLoop::~BesideLoop() { t_BesideLoop = false; }

bool kv_BesideLoop() { return t_BesideLoop; }

bool kv_ThreadRunsLoop() { return PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0) != FALSE; }

bool kv_ServeLoopUntil(const std::function<bool()> &done, const std::function<void()> &stop) {
  bool quit = false, stopped = false;
  int code = 0;
  {
    LoopHold hold(true, true);
    MSG msg;
    while (!done()) {
      if (kv_Stopping() && !stopped) {
        // Set first so that this branch runs once. The continue asks done() again before
        // GetMessageA() blocks, as stop() may have finished the work with no message to follow.
        stopped = true;
        stop();
        continue;
      }
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      // A second WM_QUIT is ignored, which keeps the first exit code.
      if (got == 0 && !quit) {
        quit = true;
        code = static_cast<int>(msg.wParam);
        // The stopped flag stays false here, so stop() runs again if the program starts stopping
        // later and must bear a second call.
        if (!stopped) stop();
      }
      if (got > 0 && !hold.Keep(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  }
  // Comes after the inner scope, so the hold has already posted its kept messages when the outer
  // loop is told to quit.
  if (quit) PostQuitMessage(code);
  return !quit && !stopped;
}
void kv_MarkStopping() { g_Stopping = true; }

bool kv_Stopping() { return g_Stopping; }

}  // namespace kv_support
