/*
 * Gives other code access to the frame window through a handle it does not own. kv_ConnectFrame
 * supplies that handle and the layout routine; until then the window calls do nothing or return a
 * default.
 */
#include "support/frame_link.h"

inline namespace kv_support {

namespace {

// Points at the owner's variable instead of copying the handle, so a change the owner makes there
// is seen on the next call.
HWND const *frame_window = nullptr;
bool headless = false;
void (*layout_frame)() = nullptr;

HWND Frame() { return frame_window != nullptr ? *frame_window : nullptr; }

}  // namespace

void kv_ConnectFrame(HWND const *frame, void (*layout)()) {
  frame_window = frame;
  layout_frame = layout;
}

LRESULT kv_SendToFrame(UINT message, WPARAM wparam, LPARAM lparam) {
  return Frame() != nullptr ? SendMessageA(Frame(), message, wparam, lparam) : 0;
}

bool kv_PostToFrame(UINT message, WPARAM wparam, LPARAM lparam) {
  return Frame() != nullptr && PostMessageA(Frame(), message, wparam, lparam) != FALSE;
}

void kv_RunFrameCommand(int id, bool later) {
  if (later)
    kv_PostToFrame(WM_COMMAND, static_cast<WPARAM>(id));
  else
    kv_SendToFrame(WM_COMMAND, static_cast<WPARAM>(id));
}

bool kv_FrameShown() { return Frame() != nullptr && IsWindowVisible(Frame()); }

// Not the opposite of kv_FrameShown: without a frame both are false.
bool kv_FrameHidden() { return Frame() != nullptr && !IsWindowVisible(Frame()); }

void kv_MarkHeadless() { headless = true; }

bool kv_NobodySees() {
  // The headless mark wins even over a visible frame.
  if (headless) return true;
  if (Frame() != nullptr) return !IsWindowVisible(Frame());
  // Before the frame exists: whether it is to start hidden.
  STARTUPINFOA start{};
  GetStartupInfoA(&start);
  return (start.dwFlags & STARTF_USESHOWWINDOW) != 0 && start.wShowWindow == SW_HIDE;
}

// Having no frame counts as enabled.
bool kv_FrameEnabled() { return Frame() == nullptr || IsWindowEnabled(Frame()); }

void kv_EnableFrameWindow(bool on) {
  if (Frame() != nullptr) EnableWindow(Frame(), on ? TRUE : FALSE);
}

void kv_RestoreFrame() {
  if (Frame() != nullptr && IsIconic(Frame())) ShowWindow(Frame(), SW_SHOWNORMAL);
}

void kv_BringFrameForward() {
  if (Frame() == nullptr) return;
  SetForegroundWindow(Frame());
  BringWindowToTop(Frame());
}

void kv_LayoutFrame() {
  // Depends on the registered routine alone, not on the window.
  if (layout_frame != nullptr) layout_frame();
}

HWND kv_ActiveOwner() { return Frame(); }

}  // namespace kv_support
