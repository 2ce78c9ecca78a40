/*
 * Makes, finds and closes the MDI children, each of which shows one numbered document. Creation
 * passes the number along in lParam and keeps the handle in g_DocumentWindows; the active document
 * is found the other way round, from the number in the child's window word. Finding, making and
 * broadcasting do nothing while there is no MDI client.
 */
#include "framebase/document_windows.h"

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "framebase/frame_state.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"

inline namespace kv_framebase {

int kv_GetActiveDocument() {
  if (g_MdiClient == nullptr) return 0;
  HWND active = reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0));
  if (!kv_WindowExists(active)) return 0;
  return static_cast<int>(GetWindowLongA(active, kWordDocument));
}

void kv_CreateDocumentWindow(int n, DWORD style) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr || g_MdiClient == nullptr) return;
  g_ActiveDocument = n;
  bool previous_maximised = false;
  // Asked before WM_MDICREATE, because the new child becomes the active one. A child created with
  // WS_MAXIMIZE needs no such check.
  if ((style & WS_MAXIMIZE) == 0) {
    HWND active = reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0));
    previous_maximised = kv_WindowExists(active) && IsZoomed(active);
  }
  static MDICREATESTRUCTA create;
  create.szClass = "KORVEXDOC";
  create.szTitle = doc->FileTitle;
  create.hOwner = kv_Setup().Instance;
  create.x = create.y = create.cx = create.cy = CW_USEDEFAULT;
  create.style = style;
  create.lParam = n;

  // A minimised frame is given its normal size while the child is made, so that the MDI client has one.
  static WINDOWPLACEMENT placement;
  const bool frame_minimised = g_FrameWindow != nullptr && IsIconic(g_FrameWindow);
  if (frame_minimised) {
    placement.length = sizeof placement;
    GetWindowPlacement(g_FrameWindow, &placement);
    const RECT &normal = placement.rcNormalPosition;
    SetWindowPos(g_FrameWindow, nullptr, normal.left, normal.top, normal.right - normal.left + 1,
                 normal.bottom - normal.top + 1, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  g_DocumentWindows[n] =
      reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  if (frame_minimised) {
    SetWindowPos(g_FrameWindow, nullptr, placement.ptMinPosition.x, placement.ptMinPosition.y, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (previous_maximised && kv_WindowExists(g_DocumentWindows[n])) {
    // The new child takes over the maximised state of the child that was active before it.
    SendMessageA(g_MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(g_DocumentWindows[n]), 0);
  }
}

HWND kv_MakeDocumentWindow(int n) {
  kv_CreateDocumentWindow(n, 0);
  // The range is checked before the table is indexed. When no window could be attempted, the slot
  // is returned as it stood.
  return n >= 1 && n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr;
}

void kv_BroadcastToChildren(UINT message, WPARAM wparam, LPARAM lparam) {
  if (g_MdiClient == nullptr) return;
  // The next sibling is looked up after the send, so a handler that destroys its own window would
  // end the walk early.
  for (HWND child = GetWindow(g_MdiClient, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageA(child, message, wparam, lparam);
}

BOOL CALLBACK kv_CloseChildEnumProc(HWND window, LPARAM query) {
  // Owned windows, such as the icon titles of minimised children, are not documents and are passed
  // over.
  if (GetWindow(window, GW_OWNER) != nullptr) return TRUE;
  // Only the MDI client's own children are document windows (the enumeration also reaches their descendants).
  if (GetParent(window) != g_MdiClient) return TRUE;
  // Returning FALSE ends the enumeration: this window and those not yet asked stay open, while
  // those already closed stay closed.
  if (SendMessageA(window, kDocumentCloseQuery, static_cast<WPARAM>(query), 0) == 0) return FALSE;
  // The MDI client destroys the child itself, which keeps its own record of the active child in
  // step.
  SendMessageA(g_MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  return TRUE;
}

void kv_EnableFrame(int flag) {
  if (g_FrameWindow == nullptr) return;
  if (flag != 0) {
    EnableWindow(g_FrameWindow, TRUE);
    DragAcceptFiles(g_FrameWindow, TRUE);
  } else {
    DragAcceptFiles(g_FrameWindow, FALSE);
    EnableWindow(g_FrameWindow, FALSE);
  }
}

}  // namespace kv_framebase
