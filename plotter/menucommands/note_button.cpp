/*
 * Sees the messages of a note's button before the button's own procedure does. The cursor message
 * is answered outright, a mouse move changes the status text and the hot tool button and then goes
 * on, and a right press opens a popup menu with check marks taken from the note's flags. The
 * choice reaches the frame window as a command, with g_MenuNote telling which note it is for.
 */
#include "menucommands/note_button.h"

#include "documents/document_table.h"
#include "framebase/configuration.h"
#include "menucommands/note_commands.h"
#include "toolbar/toolbar.h"
#include "framebase/frame_state.h"
#include "support/status_bar.h"
#include "text/note_chain.h"

inline namespace kv_menucommands {

namespace {

bool InFrame(HWND window) {
  return g_FrameWindow != nullptr && window != nullptr && (window == g_FrameWindow || IsChild(g_FrameWindow, window));
}

// The note's menu at the click; false when the button's document holds no note of this button (the click is
// swallowed).
bool NoteMenu(HWND button, LPARAM lparam) {
  // The casts keep the sign of the client coordinates: a low word of 0xFFFF becomes -1, not 65535.
  POINT at{static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
  HWND parent = GetParent(button);
  if (parent == nullptr) return true;
  // The parent window keeps its document's number in its extra bytes at offset 0.
  const PlotDocument *doc = kv_Document(static_cast<int>(GetWindowLongA(parent, 0)));
  uint32_t found = 0;
  int32_t flags = 0;
  if (doc != nullptr)
    kv_ForEachNote(*doc, [&](const NoteRecord &note, uint32_t handle) {
      if (found == 0 && kv_HandleFrom<HWND>(note.ButtonWindow) == button) found = handle, flags = note.Flags;
    });
  if (found == 0) return false;
  // Set before the menu opens, because the command it sends carries only an id and no note.
  g_MenuNote = found;
  HMENU menu = CreatePopupMenu();
  const auto checked = [flags](int32_t bit) { return MF_STRING | ((flags & bit) != 0 ? MF_CHECKED : MF_UNCHECKED); };
  AppendMenuA(menu, MF_STRING, kNoteEdit, "&Edit...");
  AppendMenuA(menu, checked(kNoteFramed), kNoteFrame, "F&rame");
  AppendMenuA(menu, checked(kNoteOpaque), kNoteOpaqueCommand, "&Opaque");
  AppendMenuA(menu, checked(kNoteHidden), kNoteHide, "&Hide");
  AppendMenuA(menu, checked(kNoteButton), kNoteButtonActivated, "&Button activated");
  AppendMenuA(menu, MF_STRING, kNoteFont, "&Font...");
  ClientToScreen(button, &at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, g_FrameWindow, nullptr);
  DestroyMenu(menu);
  return true;
}

}  // namespace

LRESULT CALLBACK kv_NoteSubclassProc(HWND button, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETCURSOR: SetCursor(kv_Cursors().CurrentCursor); return 0;
    case WM_MOUSEMOVE:
      if (InFrame(GetForegroundWindow())) {
        kv_ShowStatusString(kNoteHoverText);
        const int hot = kv_ToolbarWindows().HotToolButton;
        // Cleared before the redraw, so that the old button is drawn while no button counts as
        // hot.
        kv_ToolbarWindows().HotToolButton = 0;
        if (hot != 0) kv_RedrawToolButton(hot);
      }
      break;
    case WM_RBUTTONDOWN:
      if (!NoteMenu(button, lparam)) return 0;
      break;
    default: break;
  }
  if (g_NoteButtonProc == nullptr) return DefWindowProcA(button, message, wparam, lparam);
  return CallWindowProcA(g_NoteButtonProc, button, message, wparam, lparam);
}

}  // namespace kv_menucommands
