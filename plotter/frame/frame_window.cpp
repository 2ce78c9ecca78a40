/*
 * Runs the MDI frame window from creation to the end of the program. WM_CREATE builds the menu,
 * MDI client, toolbar and status bar, claims a first document slot and posts a request for its
 * window; after that, messages are handled here or fall through to DefFrameProcA. Commands go to
 * kv_FrameCommand, with menu tracking and help mode feeding into it. Closing asks the documents
 * first and writes the preferences only when none is left, and destruction frees shared resources
 * and ends the message loop. Document slots and their windows share one numbering, from 1 to
 * kMaxDocuments.
 */
#include "frame/frame_window.h"

#include <cstdio>
#include <cstring>

#include "commands/active_document.h"
#include "framebase/frame_layout.h"
#include "support/command_mode.h"
#include "dde/dde_server.h"
#include "documents/data_blocks.h"
#include "documents/document_request.h"
#include "documents/document_table.h"
#include "documents/string_ids.h"
#include "drawing/plot_symbols.h"
#include "support/command_ids.h"
#include "framebase/configuration.h"
#include "frame/document_window.h"
#include "framebase/document_windows.h"
#include "frame/frame_commands.h"
#include "menucommands/help_contexts.h"
#include "toolbar/toolbar.h"
#include "framebase/international_settings.h"
#include "frame/mdi_client.h"
#include "framebase/picture_preferences.h"
#include "menucommands/menu_update.h"
#include "frame/thread_hooks.h"
#include "menucommands/view_commands.h"
#include "preferences/preferences_file.h"
#include "support/document_refresh.h"
#include "framebase/frame_state.h"
#include "framebase/program_state.h"
#include "support/program_setup.h"
#include "support/frame_windows.h"
#include "support/help.h"
#include "support/loop_hold.h"
#include "support/menu_state.h"
#include "support/messages.h"
#include "support/status_bar.h"
#include "support/window_calls.h"

inline namespace kv_frame {

namespace {

// Written by MenuSelect and read in WM_ENTERIDLE, where F1 turns the highlighted item into a
// request for help.
int g_LastMenuCommand = 0;  // command of the highlighted menu item; 0 none

// Windows numbers the MDI children upwards from this id, so the ids after it must stay free of
// other commands.
constexpr UINT kMdiFirstChild = IDM_FIRSTCHILD;

// An MDI frame needs DefFrameProcA in place of DefWindowProcA: it also serves the MDI client, for
// example for window list commands and the menu of a maximised child.
LRESULT Default(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefFrameProcA(window, g_MdiClient, message, wparam, lparam);
}

// The order of the steps counts: the menu must be attached before the client, which needs the
// Window popup, and the document table must be reset before a slot is requested. The children are
// created with no size and get theirs from the layout near the end.
LRESULT Create(HWND window) {
  FrameConfiguration &config = kv_Configuration();
  g_FrameWindow = window;
  kv_Program().ClosingAll = 0;
  g_StatusWindow = nullptr;
  g_HelpMode = 0;
  kv_FrameMenus().MenuOpen = 0;
  kv_InstallKeyboardHooks();
  kv_AttachFrameMenu(kMenuXY);

  CLIENTCREATESTRUCT client{};
  client.hWindowMenu = kv_FrameMenus().MenuPopups[kPopupWindow];
  client.idFirstChild = kMdiFirstChild;
  g_MdiClient =
      CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0,
                      0, 0, window, reinterpret_cast<HMENU>(1), kv_Setup().Instance, &client);
  if (g_MdiClient != nullptr) kv_SubclassMdiClient(g_MdiClient);

  for (int n = 1; n <= kMaxDocuments; ++n) g_DocumentWindows[n] = nullptr;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  kv_InitConfiguration();
  g_ActiveDocument = kv_OpenDocumentSlot(kSlotFree, 0);
  // Without a document slot the frame cannot go on, so it beeps and closes itself before the
  // toolbar and status bar are made.
  if (g_ActiveDocument <= 0) {
    MessageBeep(MB_ICONHAND);
    SendMessageA(window, WM_CLOSE, 0, 0);
    return 0;
  }
  kv_CreateToolbar();
  g_StatusWindow = CreateWindowExA(0, "KORVEXSTATUS", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                   window, nullptr, kv_Setup().Instance, nullptr);
  // kSystemPlacement in left means that the position Windows chose is kept. Otherwise right and
  // bottom are passed as width and height, not as edges: left 100 with right 800 gives a window
  // reaching to 900.
  if (config.FramePlacement.left != kSystemPlacement)
    SetWindowPos(window, nullptr, config.FramePlacement.left, config.FramePlacement.top, config.FramePlacement.right,
                 config.FramePlacement.bottom, SWP_NOZORDER | SWP_NOREDRAW);
  kv_LayoutFrameChildren();
  // Posted, not sent, so the first document window is made once creation has finished. The 1
  // reuses the slot opened above; the 0 is the document kind.
  PostMessageA(window, kFrameNewDocument, 1, 0);
  // The number of this message is known only at run time, so it cannot be a case label and is
  // compared in the default branch of the window procedure.
  kv_Program().HelpRequestMessage = RegisterWindowMessageA("commdlg_help");
  // A dropped file is ignored: no drop message is handled.
  DragAcceptFiles(window, TRUE);
  return 0;
}

// A new document: the active one (reuse 1) or a new slot, with its window.
LRESULT NewDocument(WPARAM reuse, LPARAM kind) {
  // With reuse 1 the slot is already open, as after WM_CREATE. The result is the document number,
  // or 0 when no document could be made.
  int n = g_ActiveDocument;
  if (reuse != 1) {
    // Exactly 0 means that no slot is free and is reported to the user; a negative result ends the
    // request without a report here.
    n = kv_OpenDocumentSlot(kSlotFree, 0);
    if (n == 0) {
      kv_ReportNoDocumentSlot();
      return 0;
    }
    if (n < 0) return 0;
    const DocumentKindTraits &traits = kv_KindTraits(static_cast<int32_t>(kind));
    if (traits.triangulated || traits.dataSets) {
      PlotDocument &doc = *kv_Document(n);
      int result = 0;
      // Capacity and counts are set to 0 before the allocation calls, so these kinds start from
      // empty arrays and not from the sizes the slot came with.
      doc.CurveCapacity = 0;
      doc.CurvePoints = 0;
      kv_AllocCurveArrays(n, result);
      doc.NumNodes = 0;
      doc.NumTriangles = 0;
      kv_AllocPointArray(n, 1, result);
    }
  }
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return 0;
  // The kind is stored before the window is created, so messages handled during creation already
  // find it.
  doc->DocumentKind = static_cast<int32_t>(kind);
  kv_CreateDocumentWindow(n, reuse == 1 ? WS_MAXIMIZE : 0);
  if (reuse == 1) kv_UpdateMenus();
  // A minimised frame is left without a focus change.
  if (!IsIconic(g_FrameWindow) && kv_WindowExists(g_DocumentWindows[n])) SetFocus(g_DocumentWindows[n]);
  return n;
}

// Brings the document to the front for the refresh, then activates the one that was active before.
// When the document is already active, neither switch is made.
LRESULT RedrawDocument(WPARAM wparam) {
  // The number may come from another process: one that names no open document changes nothing.
  const int n = wparam >= 1 && wparam <= kMaxDocuments ? static_cast<int>(wparam) : 0;
  if (kv_Document(n) == nullptr || !kv_WindowExists(g_DocumentWindows[n])) return 0;
  const int previous = kv_GetActiveDocument();
  g_ActiveDocument = n;
  if (n != previous) SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[n]), 0);
  kv_RefreshDocument(n);
  if (n != previous && previous > 0 && kv_WindowExists(g_DocumentWindows[previous]))
    SendMessageA(g_MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(g_DocumentWindows[previous]), 0);
  return 0;
}

// Serves both WM_CLOSE and WM_QUERYENDSESSION. A document that stays open stops the process, and
// the result 0 then keeps the frame open or refuses the end of the session.
LRESULT Close(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ProgramState &program = kv_Program();
  if (program.ModelessDialog != nullptr) {
    DestroyWindow(program.ModelessDialog);
    program.ModelessDialog = nullptr;
  }
  // Set before the documents are asked and taken back if one stays, so the flag does not outlast a
  // cancelled close.
  program.ClosingAll = 1;
  if (g_MdiClient != nullptr) EnumChildWindows(g_MdiClient, kv_CloseChildEnumProc, 1);
  // Any child still in the MDI client means that a document declined to close.
  HWND left = g_MdiClient != nullptr ? GetWindow(g_MdiClient, GW_CHILD) : nullptr;
  if (left != nullptr) {
    program.ClosingAll = 0;
    InvalidateRect(left, nullptr, TRUE);
    return 0;
  }
  // Reached only with all document windows gone, so a cancelled close writes no preferences.
  kv_KeepPicturePreferences();
  kv_WritePreferences(g_ActiveDocument);
  if (g_ToolbarWindow != nullptr) SendMessageA(g_ToolbarWindow, WM_CLOSE, 0, 0);
  // For WM_CLOSE the default procedure destroys the frame, which leads to Destroy; for
  // WM_QUERYENDSESSION it agrees and the window stays for now.
  return Default(window, message, wparam, lparam);
}

// A stop signal ends the program as its closing does, in command mode so that nobody is asked and every report goes
// to the error log; the error log names each changed document whose changes are dropped. A stop that comes while a
// command waits in the loop (a print, a picture's decoding) is kept until that command has ended, which gives its
// work up where it can: closing inside it would close the documents it works on, and its loop would take the quit.
LRESULT Stop(HWND window) {
  if (LoopHold *hold = kv_InnermostLoopHold()) {
    kv_MarkStopping();
    // The hold is handed a complete kFrameStop message for this window, so the stop can come back
    // through the window procedure later.
    hold->Postpone(MSG{window, kFrameStop, 0, 0, GetTickCount(), {}});
    return 0;
  }
  // Done before Close, while the document windows still exist and their titles can be read.
  // Unchanged documents and those without curves are passed over.
  for (int n = 1; n <= kMaxDocuments; ++n) {
    const PlotDocument *doc = kv_Document(n);
    if (doc == nullptr || doc->Changed == 0 || doc->NumCurves <= 0 || !kv_WindowExists(g_DocumentWindows[n])) continue;
    char title[256] = "", line[512];
    GetWindowTextA(g_DocumentWindows[n], title, sizeof title);
    // The fixed text takes 61 characters and the title at most 255, so the line fits its 512
    // bytes.
    std::snprintf(line, sizeof line, "Stop signal: the program ends without saving the changes to %s.", title);
    kv_LogMessage(line);
  }
  {
    // The inner block bounds the command mode: it holds for the whole of Close and ends with the
    // scope object.
    const CommandModeScope unattended(1);
    Close(window, WM_CLOSE, 0, 0);
  }
  // Close has normally destroyed the frame already. If a document stayed open, the frame still
  // exists and is destroyed here, since a stop cannot be declined.
  if (IsWindow(window)) DestroyWindow(window);
  return 0;
}

// PostQuitMessage comes after the clean-up and makes the message loop end once it reads WM_QUIT.
LRESULT Destroy() {
  kv_DestroyStatusFont();
  kv_DeleteDefaultPalettes();
  kv_FreeSymbolImageCache();
  kv_FreeDefaultPrinter();
  kv_CloseHelp(kv_Setup().HelpFile);
  kv_StopDdeServer();
  PostQuitMessage(0);
  return 0;
}

void ClearHotToolButton() {
  // The number is cleared before the redraw, so the button is drawn in its normal state; with no
  // hot button nothing is redrawn.
  const int hot = kv_ToolbarWindows().HotToolButton;
  kv_ToolbarWindows().HotToolButton = 0;
  if (hot != 0) kv_RedrawToolButton(hot);
}

// A changed section of the system's settings: the international settings or the default printer are read again.
void WinIniChange(LPARAM lparam) {
  const char *section = reinterpret_cast<const char *>(lparam);
  if (section == nullptr) return;
  // Only the beginning of the section name is compared, so a longer name that starts with "intl"
  // also counts.
  if (std::strncmp(section, "intl", 4) == 0) {
    kv_ReadInternationalSettings();
  } else if (std::strncmp(section, "windows", 7) == 0) {
    // The stored printer is dropped first, so the next call reads the new default.
    kv_FreeDefaultPrinter();
    kv_GetDefaultPrinter();
  }
}

// File > Close becomes Close All while Shift is held as the menu opens.
void SwapCloseItem() {
  // One menu item plays both parts by swapping its id and text. GetMenuState returns 0xFFFFFFFF
  // for an id the menu lacks, which tells which part the item has now; if it is already right,
  // nothing is changed.
  FrameMenus &menus = kv_FrameMenus();
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_ID | MIIM_TYPE;
  item.fType = MFT_STRING;
  if (shift && GetMenuState(menus.CurrentMenu, IDM_CLOSEALL, MF_BYCOMMAND) == 0xFFFFFFFFu) {
    item.wID = IDM_CLOSEALL;
    item.dwTypeData = const_cast<char *>("&Close All");
    SetMenuItemInfoA(menus.CurrentMenu, IDM_CLOSE, FALSE, &item);
  } else if (!shift && GetMenuState(menus.CurrentMenu, IDM_CLOSE, MF_BYCOMMAND) == 0xFFFFFFFFu) {
    item.wID = IDM_CLOSE;
    item.dwTypeData = const_cast<char *>("&Close\tCtrl+F4");
    SetMenuItemInfoA(menus.CurrentMenu, IDM_CLOSEALL, FALSE, &item);
  }
}

void MenuSelect(WPARAM wparam, LPARAM lparam) {
  FrameMenus &menus = kv_FrameMenus();
  const UINT item = LOWORD(wparam);
  const UINT flags = HIWORD(wparam);
  HMENU menu = reinterpret_cast<HMENU>(lparam);
  // Flags of 0xFFFF with no menu handle are how Windows reports that the menu has closed; the
  // status text and the tracking state are cleared.
  if (flags == 0xFFFF && menu == nullptr) {
    kv_ShowStatusString(0);
    menus.MenuOpen = 0;
    g_LastMenuCommand = 0;
    return;
  }
  menus.MenuOpen = 1;
  int status = 0;
  if ((flags & MF_POPUP) == 0) {
    // For a plain item the low word is the command id, which also serves as the number of its
    // status text.
    status = g_LastMenuCommand = static_cast<int>(item);
  } else {
    g_LastMenuCommand = 0;
    // For a popup the low word is a position, not an id, so the popup is found by its handle. Its
    // status number is 8194 plus its index in MenuPopups: index 2 gives 8196. A popup not in the
    // table leaves 0.
    HMENU popup = GetSubMenu(menu, static_cast<int>(item));
    if ((flags & MF_SYSMENU) != 0)
      status = 8192;
    else if ((flags & MF_BITMAP) != 0)
      status = 8193;
    else
      for (int i = 0; i < kMenuPopups; ++i)
        if (popup != nullptr && menus.MenuPopups[i] == popup) status = 8194 + i;
  }
  kv_ShowStatusString(static_cast<UINT>(status));
}

// The active document window realises its palette; when that changes nothing, every document window is told the
// palette changed so that the others can realise theirs in the background.
LRESULT QueryNewPalette() {
  HWND active =
      g_MdiClient != nullptr ? reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  if (active == nullptr) return 0;
  const auto changed = static_cast<int16_t>(SendMessageA(active, WM_QUERYNEWPALETTE, 0, 0));
  if (changed == 0) kv_BroadcastToChildren(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(active), 0);
  return changed;
}

}  // namespace

// A case that returns has dealt with the message completely; one that breaks adds its own work and
// still lets Default process the message.
LRESULT CALLBACK kv_FrameWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: Create(window); break;
    case WM_DESTROY: return Destroy();
    // Default is skipped because DefFrameProcA would stretch the MDI client over the whole client
    // area, covering the room for the toolbar and status bar.
    case WM_SIZE: kv_LayoutFrameChildren(true); return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        ClearHotToolButton();
        kv_ShowStatusString(0);
        g_ActiveDocument = kv_GetActiveDocument();
      }
      break;
    case WM_CLOSE:
    case WM_QUERYENDSESSION: return Close(window, message, wparam, lparam);
    case WM_WININICHANGE: WinIniChange(lparam); break;
    case WM_SETCURSOR:
      if (kv_SetProgramCursor(lparam)) return 0;
      break;
    case WM_NCMOUSEMOVE:
      kv_ShowStatusString(0);
      ClearHotToolButton();
      break;
    case WM_ENABLE:
      // The toolbar is enabled and disabled with the frame, so its buttons do not take clicks
      // while a modal dialog is open.
      if (g_ToolbarWindow != nullptr) EnableWindow(g_ToolbarWindow, static_cast<BOOL>(wparam));
      break;
    case WM_COMMAND: return kv_FrameCommand(window, wparam, lparam);
    case WM_MOUSEWHEEL: g_ActiveDocument = kv_GetActiveDocument(); return kv_WheelZoom(wparam);
    case WM_INITMENU:
      // Menu updates still waiting are applied now, before the user sees the menu.
      kv_FlushMenuUpdates();
      if (g_HelpMode != 0) SetCursor(kv_Cursors().HelpCursor);
      SwapCloseItem();
      break;
    case WM_MENUSELECT: MenuSelect(wparam, lparam); break;
    case WM_ENTERMENULOOP:  // open before an item is selected: the arrow keys move in the menu, not the plot
      kv_FrameMenus().MenuOpen = 1;
      break;
    case WM_ENTERIDLE:
      // F1 held over a highlighted command turns on help mode and posts that command, so
      // kv_FrameCommand shows its help topic instead of running it.
      if (wparam == MSGF_MENU && (GetKeyState(VK_F1) & 0x8000) != 0 && g_LastMenuCommand != 0) {
        g_HelpMode = 1;
        PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(g_LastMenuCommand), 0);
      }
      break;
    case WM_NCLBUTTONDOWN:
      if (g_HelpMode != 0) {
        // wParam is the hit-test code of the frame part under the mouse. A part without a help
        // topic keeps its normal action.
        const int context = kv_FramePartHelpContext(static_cast<int>(wparam), IsZoomed(window) != 0);
        if (context != 0) {
          kv_ShowCommandHelp(window, context);
          return 0;
        }
      }
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits itself, so they are masked off: 0xF012 compares as 0xF010.
      // The two menu commands pass, which keeps menus usable in help mode; the others are not
      // carried out, even without a topic.
      if (g_HelpMode != 0 && (wparam & 0xFFF0) != SC_MOUSEMENU && (wparam & 0xFFF0) != SC_KEYMENU) {
        const int context = kv_SystemCommandHelpContext(wparam);
        if (context != 0) kv_ShowCommandHelp(window, context);
        return 0;
      }
      break;
    case WM_SYSCOLORCHANGE:
      for (int n = 1; n <= kMaxDocuments; ++n)
        if (kv_WindowExists(g_DocumentWindows[n])) kv_RefreshDocument(n);
      // The brushes are made anew before the toolbar is invalidated, so its repaint uses the new
      // colours.
      kv_CreateToolbarBrushes();
      if (g_ToolbarWindow != nullptr && IsWindowVisible(g_ToolbarWindow))
        InvalidateRect(g_ToolbarWindow, nullptr, TRUE);
      break;
    case WM_QUERYNEWPALETTE: return QueryNewPalette();
    case WM_PALETTECHANGED: kv_BroadcastToChildren(WM_PALETTECHANGED, wparam, lparam); return 0;
    case WM_MDITILE:
    case WM_MDICASCADE:
    case WM_MDIICONARRANGE: SendMessageA(g_MdiClient, message, wparam, 0); break;
    case kFrameStartDde: return kv_StartDdeServer() ? 0 : -1;
    case kFrameNewDocument: return NewDocument(wparam, lparam);
    case kFrameRedrawDocument: return RedrawDocument(wparam);
    case kFrameStop: return Stop(window);
    default:
      // RegisterWindowMessageA returns 0 when it fails, and 0 is also WM_NULL, so a zero message
      // must not count as a help request. Without a help context the message goes to Default.
      if (message != 0 && message == kv_Program().HelpRequestMessage && g_HelpContext != 0) {
        kv_ShowHelp(window, kv_Setup().HelpFile, kHelpContext, static_cast<DWORD_PTR>(g_HelpContext));
        return 0;
      }
      break;
  }
  return Default(window, message, wparam, lparam);
}

}  // namespace kv_frame
