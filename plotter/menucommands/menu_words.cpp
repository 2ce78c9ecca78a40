/*
 * Takes the menu bar off the frame window and puts it back by command word. The two handlers share
 * hidden_menu, and CurrentMenu is null while the bar is away, so MenuShow changes something only
 * after a MenuHide that found a current menu.
 */
#include "menucommands/menu_words.h"

#include "commandwords/word_arguments.h"
#include "framebase/frame_state.h"
#include "menucommands/menu_update.h"
#include "support/frame_windows.h"
#include "support/menu_state.h"

inline namespace kv_menucommands {

namespace {

HMENU hidden_menu = nullptr;  // the menu bar MenuHide took away

CommandOutcome MenuHide(CommandRun &run, const CommandWord &word) {
  if (g_FrameWindow == nullptr) return CommandOutcome::kFailed;
  HWND active =
      g_MdiClient != nullptr ? reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  // A maximized MDI child keeps its window buttons in the frame's menu bar, so it is restored
  // before the bar goes and maximized again afterwards.
  const bool maximized = active != nullptr && IsZoomed(active);
  if (maximized) ShowWindow(active, SW_RESTORE);
  // A second MenuHide finds CurrentMenu null and so keeps the handle that the first one saved.
  if (kv_FrameMenus().CurrentMenu != nullptr) {
    hidden_menu = kv_FrameMenus().CurrentMenu;
    kv_FrameMenus().CurrentMenu = nullptr;
  }
  SetMenu(g_FrameWindow, nullptr);
  if (maximized) ShowWindow(active, SW_MAXIMIZE);
  return kv_EndBareWord(run, word);
}

CommandOutcome MenuShow(CommandRun &run, const CommandWord &word) {
  if (g_FrameWindow == nullptr) return CommandOutcome::kFailed;
  if (hidden_menu != nullptr && kv_FrameMenus().CurrentMenu == nullptr) {
    kv_FrameMenus().CurrentMenu = hidden_menu;
    SetMenu(g_FrameWindow, hidden_menu);
    if (PlotDocument *doc = kv_CommandDocument(run)) doc->MenuUpdatesOff = 0;
    kv_UpdateMenus();
  }
  return kv_EndBareWord(run, word);
}

}  // namespace

void kv_InstallMenuWords() {
  kv_SetCommandHandler("MenuHide", MenuHide);
  kv_SetCommandHandler("MenuShow", MenuShow);
}

}  // namespace kv_menucommands
