/*
 * Turns context help on and off by changing the mode flag, prompt, file dropping, cursor and help
 * button together.
 */
#include "toolbar/help_mode.h"

#include <winport.h>

#include "framebase/configuration.h"
#include "framebase/frame_state.h"
#include "support/help.h"
#include "support/status_bar.h"
#include "toolbar/toolbar.h"

inline namespace kv_toolbar {

namespace {

constexpr UINT kHelpModePrompt = 8203;

}  // namespace

void kv_SetHelpMode(int mode) {
  ProgramCursors &cursors = kv_Cursors();
  if (mode != 0 && mode != 1) return;
  g_HelpMode = mode;
  kv_ShowStatusString(mode == 1 ? kHelpModePrompt : 0);
  // The frame takes no dropped files while the mode lasts.
  if (g_FrameWindow != nullptr) DragAcceptFiles(g_FrameWindow, mode == 1 ? FALSE : TRUE);
  cursors.CurrentCursor = mode == 1 ? cursors.HelpCursor : cursors.ArrowCursor;
  kv_RedrawToolButtonInState(kHelpToolButton, mode == 1 ? kToolDown : kToolUp);
  // Shows the cursor at once, without waiting for the mouse to move.
  SetCursor(cursors.CurrentCursor);
}

}  // namespace kv_toolbar
