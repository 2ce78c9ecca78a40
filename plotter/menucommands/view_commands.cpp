#include "menucommands/view_commands.h"

#include <algorithm>

#include "commands/active_document.h"
#include "framebase/frame_layout.h"
#include "documents/document_table.h"
#include "menucommands/zoom_mode.h"
#include "mouse/mouse_state.h"
#include "mouse/zoom.h"
#include "preferences/preference_values.h"
#include "support/document_refresh.h"
#include "support/menu_state.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "undo/undo.h"
#include "documents/scale_type_names.h"

inline namespace kv_menucommands {

namespace {

// Document n drawn at once, as the change before it left it.
void DrawNow(int n) {
  kv_RefreshDocument(n);
  if (g_DocumentWindows[n] != nullptr) UpdateWindow(g_DocumentWindows[n]);
}

// A zoom that changed the extents: the document shows them as zoomed.
void Zoomed(int n) {
  kv_Document(n)->Zoomed = 1;
  kv_UpdateMenus();
  kv_RefreshDocument(n);
}

// One step back in the history, shown as it was: a zoom of the history as it stands (its ticks inside it), the full
// extents as ever.
void ZoomedBack(int n) {
  kv_ZoomBack(n);
  kv_UpdateMenus();
  PlotDocument &d = *kv_Document(n);
  if (d.ZoomState > 0 && d.DocumentKind == kKindXY) d.Settled.KeepTickStep = 1;
  DrawNow(n);
}

// Where the pointer is over document n's window, and the values under it, before a zoom about it.
struct PointerValue {
  bool over = false;  // over the plot area
  POINT client{};
  double x = 0, y = 0;
};

PointerValue ValueUnderPointer(int n) {
  PointerValue v;
  HWND window = g_DocumentWindows[n];
  if (window != nullptr && GetCursorPos(&v.client) && ScreenToClient(window, &v.client))
    v.over = kv_ValueUnderPoint(n, v.client, v.x, v.y);
  return v;
}

// A zoom about the pointer is drawn at once as it was made: an XY plot keeps its ranges, ticked at round values
// inside them; and when the new layout moved the plot (tick labels of another width), the ranges move back until
// the value that was under the pointer is under it again.
void ShowZoomAboutPointer(int n, int keys, const PointerValue &before) {
  PlotDocument &d = *kv_Document(n);
  if (d.DocumentKind != kKindXY) {
    Zoomed(n);
    return;
  }
  d.Zoomed = 1;
  kv_UpdateMenus();
  for (int pass = 0; pass < 3; ++pass) {
    d.Settled.KeepTickStep = 1;
    DrawNow(n);
    if (!before.over || !kv_ShiftValueUnderPoint(n, before.client, before.x, before.y, keys)) break;
  }
}

// Whether a zoom about the cursor may run on the document (it may not on 1D, XYZ-set and triangle plots, 3D views,
// and gridded views already narrower than 1/100000 of the data).
bool MayZoomAboutCursor(const PlotDocument &d) {
  const int kind = d.DocumentKind;
  if (kind == kKindOneD || kv_KindTraits(kind).dataSets || d.ScaleType == kTriangleScale) return false;
  if (!kv_HoldsZValues(kind)) return true;
  if (d.Settled.View3D != 0) return false;
  return d.Zoomed <= 0 || (0.00001 * (d.DataXMax - d.DataXMin) <= d.Settled.ExtentXHigh - d.Settled.ExtentXLow &&
                           0.00001 * (d.Settled.YDataHigh[1] - d.Settled.YDataLow[1]) <=
                               d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1]);
}

}  // namespace

void kv_ViewAllCommand() {
  const int n = g_ActiveDocument;
  PlotDocument *d = kv_Document(n);
  if (d == nullptr) return;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Zoom all");
  d->Zoomed = 0;
  d->ZoomState = 0;
  kv_UpdateMenus();
  kv_RefreshDocument(n);
}

void kv_ZoomInCommand(int startMode) {
  const int n = g_ActiveDocument;
  if (kv_Document(n) == nullptr || g_DocumentWindows[n] == nullptr) return;
  if (kv_ZoomMode(g_DocumentWindows[n], startMode) == 0) return;
  Zoomed(n);
  kv_Mouse().CornerHandle = -1;
}

void kv_ZoomOutCommand() {
  const int n = g_ActiveDocument;
  const PlotDocument *d = kv_Document(n);
  if (d == nullptr || d->ZoomState <= 0) return;
  ZoomedBack(n);
}

void kv_KeyboardZoomCommand(int factor) {
  const int n = g_ActiveDocument;
  const PlotDocument *d = kv_Document(n);
  if (d == nullptr || !MayZoomAboutCursor(*d)) return;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Zoom in");
  const PointerValue before = ValueUnderPointer(n);
  int ok = 0;
  kv_ZoomAtCursor(n, factor, 1, ok, 0);
  if (ok > 0) ShowZoomAboutPointer(n, 0, before);
}

void kv_UnhideAllCommand() {
  const int n = g_ActiveDocument;
  PlotDocument *d = kv_Document(n);
  if (d == nullptr) return;
  if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "View all");
  for (int c = 1; c <= std::min(d->NumCurves, kMaxCurves); ++c) d->CurveHidden[c] = 0;
  if (g_AllowUndo != 0) kv_UpdateMenus();
  if (g_RecalcExtents != 0) d->ExtentsState = 0;
  kv_RefreshDocument(n);
}

void kv_StatusBarCommand() {
  kv_StatusBar().StatusBarShown = kv_StatusBar().StatusBarShown != 0 ? 0 : 1;
  kv_LayoutFrameChildren();
  kv_UpdateMenus();
}

void kv_KeepOnTopCommand(HWND frame) {
  const bool on_top = (GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  SetWindowPos(frame, on_top ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void kv_RestrictedPanningCommand() {
  int32_t &restricted = g_Preferences.PanningRestricted;
  restricted = 1 - std::clamp(restricted, 0, 1);
  kv_UpdateMenus();
}

LRESULT kv_WheelZoom(WPARAM wparam) {
  const int delta = static_cast<int16_t>(HIWORD(wparam));
  const int keys = LOWORD(wparam);
  const int n = g_ActiveDocument;
  const PlotDocument *d = kv_Document(n);
  if (delta == 0 || g_Preferences.DisableMouseWheelZoom != 0 || d == nullptr || d->NumCurves < 1) return 0;
  if (!MayZoomAboutCursor(*d) || (delta < 0 && d->Zoomed == 0)) return 0;
  if (delta >= 0) {
    if (g_AllowUndo != 0) kv_UndoSaveState(n, 1, "Zoom in");
    const PointerValue before = ValueUnderPointer(n);
    int ok = 0;
    kv_ZoomAtCursor(n, 2, 1, ok, keys);
    if (ok > 0) ShowZoomAboutPointer(n, keys, before);
  } else if (d->ZoomState > 0) {
    ZoomedBack(n);
  }
  return 1;
}

}  // namespace kv_menucommands
