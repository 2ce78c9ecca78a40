#include "frame/frame_commands.h"

#include "frame/command_ids.h"
#include "frame/document_windows.h"
#include "frame/help_contexts.h"
#include "documents/document_table.h"
#include "support/command_mode.h"
#include "support/frame_state.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"

extern HWND g_PickingDialog;
HWND g_PickingDialog = nullptr;

namespace {

void CloseActiveDocument() {
  if (g_ActiveDocument >= 1 && kv_WindowExists(g_DocumentWindows[g_ActiveDocument]))
    SendMessageA(g_DocumentWindows[g_ActiveDocument], WM_CLOSE, 0, 0);
}

}  // namespace

LRESULT kv_FrameCommand(HWND frame, WPARAM wparam, LPARAM lparam) {
  g_PickingDialog = nullptr;
  if (!IsWindowEnabled(frame) && g_CommandMode == 0) return 0;
  g_ActiveDocument = kv_GetActiveDocument();
  const int id = static_cast<int16_t>(LOWORD(wparam));
  if (g_HelpMode == 1 && id != IDM_CONTEXTHELP && id != 4332) {
    const PlotDocument *doc = kv_Document(g_ActiveDocument);
    kv_ShowCommandHelp(frame, kv_CommandHelpContext(LOWORD(wparam), doc != nullptr ? doc->DocumentKind : 0,
                                                    doc != nullptr ? doc->ScaleType : 0));
    return 0;
  }
  switch (id) {
    case IDM_CLOSE:
      CloseActiveDocument();
      return 0;
    case IDM_CLOSEALL:
      EnumChildWindows(g_MdiClient, kv_CloseChildEnumProc, 0);
      return 0;
    case IDM_EXIT:
      SendMessageA(frame, WM_CLOSE, 0, 0);
      return 0;
    case IDM_CASCADE:
      SendMessageA(g_MdiClient, WM_MDICASCADE, 0, 0);
      return 0;
    case IDM_TILE:
      SendMessageA(g_MdiClient, WM_MDITILE, MDITILE_VERTICAL, 0);
      return 0;
    case IDM_TILEHORZ:
      SendMessageA(g_MdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
      return 0;
    case IDM_ARRANGE:
      SendMessageA(g_MdiClient, WM_MDIICONARRANGE, 0, 0);
      return 0;
    default:
      // The MDI window list (4345 and up) and the system commands are the default frame procedure's.
      if (id < IDM_FIRSTCHILD || id > IDM_FIRSTCHILD + 9)
        winport_log("Frame command %d is not carried out: its handler is not built", id);
      return DefFrameProcA(frame, g_MdiClient, WM_COMMAND, wparam, lparam);
  }
}
