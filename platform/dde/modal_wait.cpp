/*
 * Pumps the thread's message queue until a condition holds or the time runs out, sleeping in short
 * slices between. The condition is tested before each message is taken, so none is dispatched once
 * it holds.
 */
#include "dde/modal_wait.h"

#include <algorithm>

#include "user/descriptors.h"
#include "winport/base.h"
#include "winport/messages.h"
#include "winport/user.h"

namespace wp::dde {
namespace {

// The longest the wait sleeps at once before the time-out is looked at again.
constexpr DWORD kSlice = 10;

}  // namespace

bool runModalLoop(const std::function<bool()> &done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  bool quit = false;
  WPARAM quitCode = 0;
  bool finished;
  for (;;) {
    MSG msg;
    // After a WM_QUIT no more messages are taken, but the wait goes on until done() or the
    // time-out.
    while (!(finished = done()) && !quit && user::takeQueuedMessage(msg)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = msg.wParam;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (finished || (finished = done())) break;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs) break;
    user::waitForQueue(static_cast<int>(std::min(kSlice, timeoutMs - spent)));
  }
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return finished;
}

}  // namespace wp::dde
