/*
 * Swaps the system's cursor clip between the saved rectangle and the mode's own for as long as
 * held_ is true.
 */
#include "support/cursor_confinement.h"

inline namespace kv_support {

CursorConfinement::CursorConfinement(const RECT &clip) : clip_(clip) {
  GetClipCursor(&saved_);
  ClipCursor(&clip_);
}

void CursorConfinement::Dispatch(const MSG &msg) {
  if (held_) ClipCursor(&saved_);
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  // Tested again because the message just served may have called End.
  if (held_) ClipCursor(&clip_);
}

void CursorConfinement::End() {
  if (!held_) return;
  held_ = false;
  ClipCursor(&saved_);
}

}  // namespace kv_support
