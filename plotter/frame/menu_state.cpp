#include "frame/menu_state.h"

#include <winport.h>

#include "frame/frame_state.h"

void kv_UpdateMenus() {
  if (g_FrameWindow == nullptr || !IsWindow(g_FrameWindow) || IsIconic(g_FrameWindow)) return;
  // The frame window and its menus are created by the frame's start-up, which sets the items itself; until then
  // a frame window has no menu bar of the program's to update.
  winport_log("kv_UpdateMenus: the frame window has no program menu to update");
}
