/*
 * Keeps the shared mouse state in a function-local static, built at the first call.
 */
#include "mouse/mouse_state.h"

inline namespace kv_mouse {

MouseState &kv_Mouse() {
  static MouseState mouse;
  return mouse;
}

}  // namespace kv_mouse
