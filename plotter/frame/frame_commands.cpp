/*
 * Carries out the frame's menu, toolbar and accelerator commands. Each command first passes common
 * steps: the picking dialog is forgotten, a disabled frame turns the command away, the active
 * document number is read afresh, and help mode shows a help topic instead of running the command.
 * What remains goes through a switch on the command id, whose handlers mostly take
 * g_ActiveDocument as their target. An id the switch does not know is offered to groups of
 * handlers in turn, then to the active document window and the default frame procedure.
 */
#include "frame/frame_commands.h"

#include "commands/active_document.h"
#include "framebase/frame_layout.h"
#include "clipboard/clipboard_copy.h"
#include "colors/colors_commands.h"
#include "support/command_ids.h"
#include "menucommands/context_commands.h"
#include "menucommands/curve_commands.h"
#include "framebase/document_windows.h"
#include "menucommands/general_options_dialog.h"
#include "menucommands/help_commands.h"
#include "menucommands/help_contexts.h"
#include "menucommands/paste_commands.h"
#include "menucommands/peaks_drags.h"
#include "menucommands/plot_option_commands.h"
#include "printcommands/print_commands.h"
#include "menucommands/style_dialog_commands.h"
#include "menucommands/text_commands.h"
#include "toolbar/toolbar.h"
#include "menucommands/view_commands.h"
#include "dialogs/curve_picker.h"
#include "menucommands/label_commands.h"
#include "menucommands/note_commands.h"
#include "documents/document_table.h"
#include "files/document_file.h"
#include "scalechecks/plot_option_checks.h"
#include "saving/save_as.h"
#include "statistics/baseline.h"
#include "statistics/interpolate.h"
#include "statistics/point_counts.h"
#include "statistics/scan_points_dialog.h"
#include "statistics/statistics_report.h"
#include "saving/settings_dialogs.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/status_bar.h"
#include "undo/undo.h"
#include "support/command_mode.h"
#include "support/help.h"
#include "support/frame_windows.h"
#include "support/window_calls.h"

inline namespace kv_frame {

// Set to null at the start of each frame command, so a handle kept for one command does not last
// into the next.
extern HWND g_PickingDialog;
HWND g_PickingDialog = nullptr;

namespace {

// Document number 0 means that no child is active, hence the lower bound of 1. The window is sent
// WM_CLOSE rather than destroyed, which leaves the decision to its own procedure.
void CloseActiveDocument() {
  if (g_ActiveDocument >= 1 && kv_WindowExists(g_DocumentWindows[g_ActiveDocument]))
    SendMessageA(g_DocumentWindows[g_ActiveDocument], WM_CLOSE, 0, 0);
}

// Save: the active document as a document file under its name, in the form it was last saved in.
void SaveActiveDocument(HWND frame) {
  PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr) return;
  int result = 0;
  kv_WriteDocumentFile(frame, g_ActiveDocument, 1, result, doc->SavedCompressed);
}

// Get Preferences: a settings file read into the active document may change the frame's layout and the plot.
void GetPreferences() {
  // A result of 0 ends the command before the layout or the plot is touched.
  if (kv_GetPreferencesDlg(g_ActiveDocument) == 0) return;
  kv_LayoutFrameChildren();
  // The toolbar is hidden while its buttons are arranged anew, so the steps between are not seen;
  // kv_PlaceToolbar comes last because the buttons must have their layout by then.
  if (g_ToolbarWindow != nullptr) ShowWindow(g_ToolbarWindow, SW_HIDE);
  kv_LayoutToolButtons();
  kv_PlaceToolbar();
  g_ActiveDocument = kv_GetActiveDocument();
  PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (g_ActiveDocument > 0 && doc != nullptr && doc->NumCurves > 0) {
    // The extents state is reset before the options are checked and the plot is redrawn. Changed
    // marks the document as having unsaved changes, which the frame's stop handling looks at
    // together with NumCurves.
    doc->ExtentsState = 0;
    kv_CheckPlotOptions(g_ActiveDocument);
    doc->Changed = 1;
    kv_RefreshDocument(g_ActiveDocument);
  }
  kv_UpdateMenus();
}

// The ids that have no handler in the frame by design: the MDI window list (4345 and up), the Text item "Force
// Legend/Notes on Screen" (4188), the CONTOUR Info item "Distance from..." (4318), the axis menu's limit items
// (4503-4506), the colour-key side items (4535-4538), the plug-in ids (4652-4751) and the accelerators Shift+Tab
// (4325) and Ctrl(+Shift)+arrows (4520-4527). The system
// commands (from 0xF000) are negative here.
bool WithoutHandler(int id) {
  // Both ends of a range count, so the window list takes ten ids, 4345 to 4354: the nine windows
  // that Windows lists and its "More Windows..." item.
  const auto in = [id](int low, int high) { return id >= low && id <= high; };
  return in(IDM_FIRSTCHILD, IDM_FIRSTCHILD + 9) || id == IDM_FORCEONSCREEN || id == IDM_DISTANCE ||
         id == IDM_NEXTWINDOW || in(4503, 4506) || in(IDM_PAN_RIGHT, IDM_PANFAST_DOWN) || in(4535, 4538) ||
         in(4652, 4751);
}

// Statistics of a range or box dragged on the plot; no window may have a paint pending while the drag takes the
// messages.
void PeaksInRange() {
  for (int n = 1; n <= kMaxDocuments; ++n)
    if (g_DocumentWindows[n] != nullptr) UpdateWindow(g_DocumentWindows[n]);
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  // With no document the kind falls back to kKindXY, so the lookup has a kind to work with and the
  // range form is chosen unless that kind is a contour map.
  const int kind = doc != nullptr ? doc->DocumentKind : kKindXY;
  if (kv_KindTraits(kind).contourMap)
    kv_StatisticsInBox();
  else
    kv_StatisticsInRange();
}

}  // namespace

// Returns 0 for a command handled here or by a handler group; otherwise the result is that of
// DefFrameProcA. The order of the first steps matters: the help and command branches below both
// rely on g_ActiveDocument being current.
LRESULT kv_FrameCommand(HWND frame, WPARAM wparam, LPARAM lparam) {
  g_PickingDialog = nullptr;
  // A modal dialog normally disables its owner, so commands that still arrive are dropped. Command
  // mode is let through even while the frame is disabled.
  if (!IsWindowEnabled(frame) && g_CommandMode == 0) return 0;
  g_ActiveDocument = kv_GetActiveDocument();
  // The id is taken as a signed 16-bit number, which makes system commands negative: 0xF060
  // becomes -4000. They therefore match no positive id and are not logged as unknown below.
  const int id = static_cast<int16_t>(LOWORD(wparam));
  // In help mode the command is explained, not carried out. Two ids still run, IDM_CONTEXTHELP
  // among them. Without a document, kind and scale type are passed as 0.
  if (g_HelpMode == 1 && id != IDM_CONTEXTHELP && id != 4332) {
    const PlotDocument *doc = kv_Document(g_ActiveDocument);
    kv_ShowCommandHelp(frame, kv_CommandHelpContext(LOWORD(wparam), doc != nullptr ? doc->DocumentKind : 0,
                                                    doc != nullptr ? doc->ScaleType : 0));
    return 0;
  }
  switch (id) {
    case IDM_CLOSE: CloseActiveDocument(); return 0;
    // The parameter 0 reaches each document window as the close query; the frame's own closing
    // passes 1. The enumeration ends at the first document that stays open.
    case IDM_CLOSEALL: EnumChildWindows(g_MdiClient, kv_CloseChildEnumProc, 0); return 0;
    case IDM_SAVE: SaveActiveDocument(frame); return 0;
    case IDM_SAVEAS: kv_SaveFile(frame, g_ActiveDocument); return 0;
    case IDM_PRINT: kv_PrintCommand(frame); return 0;
    case IDM_PAGESETUP: kv_PageSetupCommand(frame); return 0;
    case IDM_GETPREFS: GetPreferences(); return 0;
    case IDM_SAVEPREFS: kv_SavePreferencesDlg(g_ActiveDocument); return 0;
    case IDM_COPYPICTURE: kv_CopyPicture(g_ActiveDocument); return 0;
    case IDM_COPYDATA: kv_CopyData(g_ActiveDocument); return 0;
    case IDM_PASTE: kv_PasteCommand(frame); return 0;
    case IDM_PASTECURVES: kv_PasteCurvesCommand(frame); return 0;
    case IDM_PASTELINK: kv_PasteLinkCommand(); return 0;
    case IDM_UNDO: kv_UndoStep(g_ActiveDocument); return 0;
    case IDM_REDO: kv_RedoStep(g_ActiveDocument); return 0;
    case IDM_COLORS_EDIT:
    case IDM_COLORS_DEFAULTS:
    case IDM_COLORS_BW: kv_ColorsDialog(g_ActiveDocument, frame, id); return 0;
    case IDM_EXTENTS: kv_ExtentsCommand(frame); return 0;
    case IDM_GENERAL: kv_GeneralOptionsCommand(frame); return 0;
    // The grid type is the id's distance from IDM_GRID_AXESONLY, which itself gives 0. Renumbering
    // these ids changes the type passed on.
    case IDM_GRID_AXESONLY:
    case IDM_GRID_LINES:
    case IDM_GRID_BOX:
    case IDM_GRID_VERTICAL:
    case IDM_GRID_HORIZONTAL: kv_GridTypeCommand(id - IDM_GRID_AXESONLY); return 0;
    case IDM_AXESATZERO: kv_AxesAtZeroCommand(); return 0;
    case IDM_SQUARELOGS: kv_SquareLogCyclesCommand(); return 0;
    case IDM_VIEWALL: kv_ViewAllCommand(); return 0;
    case IDM_ZOOMIN: kv_ZoomInCommand(0); return 0;
    case IDM_CLICKZOOM: kv_ZoomInCommand(1); return 0;
    case IDM_ZOOMOUT: kv_ZoomOutCommand(); return 0;
    // The zoom argument is likewise worked out from the id, here by its distance from 4332, so
    // these ids cannot be renumbered alone.
    case IDM_ZOOM2:
    case IDM_ZOOM3:
    case IDM_ZOOM4:
    case IDM_ZOOM5: kv_KeyboardZoomCommand(id - 4332); return 0;
    case IDM_UNHIDEALL: kv_UnhideAllCommand(); return 0;
    case IDM_STATUSBAR: kv_StatusBarCommand(); return 0;
    case IDM_KEEPONTOP: kv_KeepOnTopCommand(frame); return 0;
    case IDM_RESTRICTPANNING: kv_RestrictedPanningCommand(); return 0;
    case IDM_LISTPEAKS: {
      char report[4096];
      kv_ComputeStatistics(frame, g_ActiveDocument, 1, report, sizeof report);
      return 0;
    }
    case IDM_PEAKSINRANGE: PeaksInRange(); return 0;
    case IDM_INTERPOLATE: kv_Interpolate(g_ActiveDocument, frame); return 0;
    case IDM_SCAN:
      // Only a positive result is a curve number; with anything else no scan starts.
      if (const int curve = kv_PickCurve(frame, g_ActiveDocument, "Scan which curve?"); curve > 0)
        kv_ScanPoints(frame, g_ActiveDocument, curve);
      return 0;
    case IDM_BASELINE: kv_BaselineFromAverage(g_ActiveDocument, frame); return 0;
    case IDM_NUMPOINTS: kv_ShowPointCounts(g_ActiveDocument, frame); return 0;
    // Exit takes the same path as closing the frame by its close box, so the documents are asked
    // and the preferences written there.
    case IDM_EXIT: SendMessageA(frame, WM_CLOSE, 0, 0); return 0;
    case IDM_CASCADE: SendMessageA(g_MdiClient, WM_MDICASCADE, 0, 0); return 0;
    case IDM_TILE: SendMessageA(g_MdiClient, WM_MDITILE, MDITILE_VERTICAL, 0); return 0;
    case IDM_TILEHORZ: SendMessageA(g_MdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); return 0;
    case IDM_ARRANGE: SendMessageA(g_MdiClient, WM_MDIICONARRANGE, 0, 0); return 0;
    default:
      // The first handler that returns true ends the search, and those after it are not called. An
      // id claimed by two groups belongs to the earlier one.
      if (kv_NoteCommand(frame, id) || kv_LabelCommand(frame, id) || kv_ContextCommand(frame, id) ||
          kv_CurveCommand(frame, id) || kv_StyleDialogCommand(frame, id) || kv_HelpCommand(frame, id) ||
          kv_ToolbarCommand(id))
        return 0;
      if (kv_TextMenuCommand(frame, id) || kv_OptionsMenuCommand(frame, id)) return 0;
      // Ids known to have no handler are left out of the log, as are negative ones; logging does
      // not stop the command from being passed on.
      if (id > 0 && !WithoutHandler(id)) winport_log("Frame command %d is not carried out: no command has that id", id);
      // The active document window sees the command first; the default frame procedure then serves the window list
      // and the system commands of a maximised document window.
      if (HWND active = reinterpret_cast<HWND>(SendMessageA(g_MdiClient, WM_MDIGETACTIVE, 0, 0)); IsWindow(active))
        SendMessageA(active, WM_COMMAND, wparam, lparam);
      return DefFrameProcA(frame, g_MdiClient, WM_COMMAND, wparam, lparam);
  }
}

}  // namespace kv_frame
