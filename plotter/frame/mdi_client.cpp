/*
 * Puts a window procedure in front of the MDI client's own and keeps the old one in
 * g_MdiClientOldProc. Messages settled here return 0; the others, and those left with break, reach
 * the old procedure at the end, so a mouse move is both acted on and passed on.
 */
#include "frame/mdi_client.h"

#include "framebase/configuration.h"
#include "toolbar/help_mode.h"
#include "menucommands/menu_update.h"
#include "toolbar/toolbar.h"
#include "mouse/mouse_state.h"
#include "mouse/pan.h"
#include "framebase/frame_state.h"
#include "support/program_setup.h"
#include "support/help.h"
#include "support/status_bar.h"
#include "support/help_contexts.h"

inline namespace kv_frame {

WNDPROC g_MdiClientOldProc = nullptr;

namespace {

// A pop-up dialog owned by the frame counts as well, since GetParent returns the owner of such a
// window.
bool FrameInFront() {
  HWND front = GetForegroundWindow();
  return front != nullptr && (front == g_FrameWindow || GetParent(front) == g_FrameWindow);
}

}  // namespace

void kv_SubclassMdiClient(HWND client) {
  g_MdiClientOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kv_MdiClientSubclassProc)));
}

LRESULT CALLBACK kv_MdiClientSubclassProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ToolbarWindows &toolbar = kv_ToolbarWindows();
  switch (message) {
    case WM_MOUSEMOVE:
      if (!FrameInFront()) break;
      if (kv_Mouse().PanDocument != 0) kv_ErasePanArrow();
      kv_ShowStatusString(0);
      if (toolbar.HotToolButton != 0) {
        const int hot = toolbar.HotToolButton;
        toolbar.HotToolButton = 0;
        kv_RedrawToolButton(hot);
      }
      break;
    case WM_MOUSEWHEEL: SendMessageA(g_FrameWindow, message, wparam, lparam); return 0;
    case WM_NCLBUTTONDOWN:
      // Outside help mode, or on another part of the border, the press goes to the old procedure
      // so that the bars still scroll.
      if (g_HelpMode != 1 || (wparam != HTHSCROLL && wparam != HTVSCROLL)) break;
      kv_SetHelpMode(0);
      kv_ShowHelp(g_FrameWindow, kv_Setup().HelpFile, kHelpContext, kScrollBarHelpContext);
      return 0;
    case WM_RBUTTONDOWN: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      // TrackPopupMenu takes screen coordinates, while the message carries client ones.
      ClientToScreen(window, &p);
      TrackPopupMenu(kv_FrameMenus().MenuPopups[kPopupWindow], TPM_RIGHTBUTTON, p.x, p.y, 0, g_FrameWindow, nullptr);
      return 0;
    }
    case WM_SETCURSOR:
      // The low word is the hit-test code: off the client area the old procedure picks the cursor,
      // except in help mode.
      if (LOWORD(lparam) != HTCLIENT && g_HelpMode == 0) break;
      SetCursor(kv_Cursors().CurrentCursor);
      return 0;
    default: break;
  }
  return CallWindowProcA(g_MdiClientOldProc, window, message, wparam, lparam);
}

}  // namespace kv_frame
