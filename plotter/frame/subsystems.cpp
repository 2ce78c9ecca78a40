/*
 * Fills the hook tables and routine pointers through which lower layers call upwards, then
 * installs the command word handlers. The small functions in the unnamed namespace adapt a routine
 * to its hook where the hook passes a document number, or no document at all, and the routine
 * wants something else. kv_StartFrame makes this call before it creates the frame window, so
 * nothing here may rely on that window.
 */
#include "frame/subsystems.h"

#include "commands/active_document.h"
#include "commandwords/command_words.h"
#include "dde/document_caption.h"
#include "dde/request_replies.h"
#include "dde/topic_handles.h"
#include "documents/document_hooks.h"
#include "documents/document_request.h"
#include "documents/document_table.h"
#include "documents/grain_size_scale.h"
#include "files/settings_file.h"
#include "framebase/document_windows.h"
#include "framebase/frame_layout.h"
#include "framebase/frame_state.h"
#include "menucommands/menu_update.h"
#include "menucommands/menu_words.h"
#include "menucommands/window_words.h"
#include "frame/refresh.h"
#include "toolbar/toolbar.h"
#include "menucommands/note_button.h"
#include "mouse/plot_pick_hook.h"
#include "dialogs/plot_pick.h"
#include "heldpictures/held_pictures.h"
#include "preferences/preference_hooks.h"
#include "support/document_refresh.h"
#include "support/frame_link.h"
#include "support/frame_windows.h"
#include "support/loop_hold.h"
#include "support/menu_state.h"
#include "support/recent_files.h"
#include "support/status_bar.h"
#include "support/window_calls.h"
#include "text/note_chain.h"
#include "text/notes.h"

inline namespace kv_frame {

namespace {

// The settings reader names the document it read.
void SetGrainSizeScale(int n) {
  // A number without a document is ignored.
  if (PlotDocument *doc = kv_Document(n)) kv_SetGrainSizeScale(*doc);
}

// The status bar shows the block sizes of the active document.
void ShowBlockSizes(int n) {
  // Resizing the blocks of a document in the background leaves the field alone, as does a resize
  // while there is no status window.
  if (n == g_ActiveDocument && g_StatusWindow != nullptr) kv_RedrawStatusField();
}

// A dialog picks points of the document it works on: the active one.
bool InstallMouseHook() { return kv_InstallMouseHook(g_ActiveDocument); }

// Recent files are numbered from 1 to kRecentFiles; any other number gives an empty string instead
// of reading outside the list.
const char *RecentFile(int k) { return k >= 1 && k <= kRecentFiles ? kv_RecentFileList().RecentFiles[k] : ""; }

void LayoutFrame() { kv_LayoutFrameChildren(); }

}  // namespace

void kv_ConnectSubsystems() {
  g_DocumentHooks.DeleteNotes = kv_DeleteAllNotes;
  g_DocumentHooks.DeletePictures = kv_DeleteDocumentPictures;
  g_DocumentHooks.FreeTopics = kv_FreeDocumentTopics;
  g_DocumentHooks.SetCaption = kv_SetDocumentCaption;
  g_DocumentHooks.ReadSettingsFile = kv_ReadSettingsFile;
  g_DocumentHooks.BlocksResized = ShowBlockSizes;
  g_CreateDocumentWindowRoutine = kv_MakeDocumentWindow;
  g_UpdateMenusRoutine = kv_UpdateFrameMenus;
  g_MenuBarRoutine = kv_FollowDocumentMenuBar;
  g_ShowToolbarRoutine = kv_ShowToolbar;
  g_PlaceToolbarRoutine = kv_PlaceToolbar;
  g_RefreshDocumentRoutine = kv_RefreshDocumentWindow;
  g_SetGrainSizeScaleRoutine = SetGrainSizeScale;
  g_LoopReleasedRoutine = kv_DdeServeWaiting;
  // The address of g_FrameWindow is passed, not its value: the frame does not exist yet, and
  // kv_StopFrame sets the variable back to null later.
  kv_ConnectFrame(&g_FrameWindow, LayoutFrame);
  g_PreferenceHooks.AddRecentFile = kv_AddRecentFile;
  g_PreferenceHooks.RecentFile = RecentFile;
  // The adapter reads g_ActiveDocument at each call, so the hook goes to the document active at
  // that moment, not the one at start-up.
  g_InstallMouseHookRoutine = InstallMouseHook;
  g_RemoveMouseHookRoutine = kv_RemoveMouseHook;
  g_NoteSubclassRoutine = kv_NoteSubclassProc;
  kv_InstallCommandWords();
  kv_InstallWindowWords();
  kv_InstallMenuWords();
}

}  // namespace kv_frame
