/*
 * Handles the messages two option dialogs share, with the differences supplied by the
 * ViewDialogKind callbacks. Commands change the scratch document, passing through the level
 * fields, view fields, colour pickers and scheme radios before the dialog's own handler. Mouse
 * messages go to the direction dial, whose hovering flag and last point persist between messages.
 * Hovering only previews a direction; a click hands it to the scratch copy.
 */
#include "contourdialogs/view_dialog_messages.h"

#include "contourdialogs/color_scheme_dialog.h"
#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/dialog_parts.h"
#include "contourdialogs/option_fields.h"
#include "documents/document_table.h"
#include "support/program_setup.h"

inline namespace kv_contourdialogs {

namespace {

constexpr int kCustomScheme = 2;

void DrawStoredDirection(const ViewDialogKind &kind, HWND dialog, const PlotDocument &scratch) {
  kind.drawDial(dialog, scratch, {scratch.Azimuth, scratch.Elevation}, kind.dial->hovering);
}

INT_PTR Command(const ViewDialogKind &kind, HWND dialog, PlotDocument &d, int id, int code) {
  if (kv_LevelFieldCommand(dialog, d, id, code, kind.mostLevels)) return TRUE;
  // A negative result lets the search go on; zero or more ends it, and above zero the dial is
  // redrawn from the scratch copy.
  if (const int view = kv_ViewFieldCommand(dialog, d, id, code); view >= 0) {
    if (view > 0) DrawStoredDirection(kind, dialog, d);
    return TRUE;
  }
  if (int32_t *field = kind.picker(d, id)) {
    // The colour is read back only on notification code 1; other notifications of a picker are
    // still claimed here.
    if (code == 1) *field = kv_PickerColour(dialog, id);
    return TRUE;
  }
  // The three radio ids must be consecutive, since the offset from the first is stored as scheme 0
  // to 2. Only scheme 2 enables the colours button.
  if (id >= kind.schemeRadio && id <= kind.schemeRadio + 2) {
    d.ContourColorScheme = id - kind.schemeRadio;
    kv_EnableItems(dialog, {IDC_OPT_COLORS}, d.ContourColorScheme == kCustomScheme);
    return TRUE;
  }
  switch (id) {
    case IDC_OPT_CUSTOM:
      d.CustomLevels = kv_BoxChecked(dialog, id) ? 1 : 0;
      // Called after the field is stored, so the callback sees the new setting.
      kind.customClicked(dialog, d);
      return TRUE;
    case IDC_OPT_KEY_EVERY:
      if (code == EN_UPDATE) kv_ShowOrdinal(dialog, id, IDC_OPT_KEY_SUFFIX, "interval");
      return TRUE;
    case IDC_OPT_COLORS: DialogBoxParamA(kv_Setup().Instance, "CCOLOR", dialog, kv_ColorSchemeDlgProc, 0); return TRUE;
    default: return kind.command(dialog, d, id, code);
  }
}

// The dial follows the mouse while it hovers and takes the direction of a click.
INT_PTR Mouse(const ViewDialogKind &kind, HWND dialog, PlotDocument &scratch, UINT message, LPARAM lparam) {
  if (kind.dialAsleep(scratch)) return FALSE;
  const POINT p = kv_MousePoint(lparam);
  DirectionDial &dial = *kind.dial;
  ViewDirection view;
  const bool inside = kv_DialDirection(dial, p.x, p.y, view);
  if (message == WM_LBUTTONDOWN) {
    // A click off the dial stays unhandled, whereas a move off it is claimed below.
    if (!inside) return FALSE;
    kv_TakeDialDirection(dialog, scratch, view.azimuth, view.elevation);
    return TRUE;
  }
  // A repeated move at the same point needs no redraw. Clicks are dealt with above, so one at the
  // hovered point still counts.
  if (dial.hovering && p.x == dial.last.x && p.y == dial.last.y) return TRUE;
  if (!inside) {
    if (dial.hovering) {
      SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      // Cleared before drawing, because DrawStoredDirection passes this flag on; it also limits
      // the restoring redraw to the first move outside.
      dial.hovering = false;
      DrawStoredDirection(kind, dialog, scratch);
    }
    return TRUE;
  }
  HCURSOR cross = LoadCursorA(kv_Setup().Instance, "CROSS");
  SetCursor(cross != nullptr ? cross : LoadCursorA(nullptr, IDC_CROSS));
  dial.last = p;
  dial.hovering = true;
  kind.drawDial(dialog, scratch, view, true);
  return TRUE;
}

}  // namespace

INT_PTR kv_ViewDialogMessage(const ViewDialogKind &kind, HWND dialog, PlotDocument &scratch, UINT message,
                             WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: return Command(kind, dialog, scratch, LOWORD(wparam), HIWORD(wparam));
    case WM_PAINT: {
      // The dial goes over what the dialog's own painting erased, so it is drawn after it.
      PAINTSTRUCT ps;
      // The BeginPaint and EndPaint pair validates the update region; without it Windows would
      // keep sending WM_PAINT.
      BeginPaint(dialog, &ps);
      EndPaint(dialog, &ps);
      DrawStoredDirection(kind, dialog, scratch);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: return Mouse(kind, dialog, scratch, message, lparam);
    case WM_SETCURSOR: SetCursor(LoadCursorA(nullptr, IDC_ARROW)); return TRUE;
    case WM_DESTROY: kv_ReleaseDial(*kind.dial); return FALSE;
    default: return FALSE;
  }
}

}  // namespace kv_contourdialogs
