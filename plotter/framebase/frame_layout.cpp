/*
 * Divides the frame's client area from top to bottom: a docked toolbar and a shown status bar take
 * their heights, and the MDI client gets what is left. Nothing moves until both the frame and the
 * MDI client exist.
 */
#include "framebase/frame_layout.h"

#include <winport.h>

#include "framebase/frame_state.h"
#include "support/frame_windows.h"
#include "support/status_bar.h"

inline namespace kv_framebase {

void kv_LayoutFrameChildren(bool repaint_client) {
  if (g_FrameWindow == nullptr || g_MdiClient == nullptr) return;
  RECT client{};
  GetClientRect(g_FrameWindow, &client);
  int top = client.top, height = client.bottom - client.top;
  // A shown docked toolbar spans the top, its bottom border shared with the MDI client.
  RECT bar{};
  const LONG bar_style = g_ToolbarWindow != nullptr ? GetWindowLongA(g_ToolbarWindow, GWL_STYLE) : 0;
  // A floating toolbar lacks WS_CHILD and a hidden one lacks WS_VISIBLE; neither takes space.
  if ((bar_style & WS_CHILD) != 0 && (bar_style & WS_VISIBLE) != 0 && GetWindowRect(g_ToolbarWindow, &bar)) {
    const int bar_height = bar.bottom - bar.top;
    // Starting at -1, a bar 30 pixels high covers rows -1 to 28, so top grows by 29 and height
    // shrinks by 29.
    MoveWindow(g_ToolbarWindow, -1, -1, client.right + 3, bar_height, TRUE);
    top += bar_height - 1;
    height -= bar_height - 1;
  }
  const bool status = kv_StatusBar().StatusBarShown != 0 && g_StatusWindow != nullptr;
  if (status) height -= kv_StatusBar().StatusHeight;
  if (!status) {
    if (g_StatusWindow != nullptr) ShowWindow(g_StatusWindow, SW_HIDE);
    MoveWindow(g_MdiClient, 0, top, client.right, height, TRUE);
    return;
  }
  MoveWindow(g_MdiClient, 0, top, client.right, height, repaint_client ? TRUE : FALSE);
  MoveWindow(g_StatusWindow, 0, client.bottom - kv_StatusBar().StatusHeight, client.right, kv_StatusBar().StatusHeight,
             TRUE);
  ShowWindow(g_StatusWindow, SW_SHOW);
}

}  // namespace kv_framebase
