#include "mouse/mouse_state.h"

MouseState &kv_Mouse() {
  static MouseState mouse;
  return mouse;
}
