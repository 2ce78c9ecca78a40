/*
 * Converts background colours between stored and displayed form, unpacks mouse coordinates and
 * assembles the settings a 3D view's options dialog hands to the option-dialog kit. A stored -1
 * means inherited: the plot falls back to the window, the window to the system colour.
 * kv_StoreTypedScaleFactors travels in those settings as stored_by_ok.
 */
#include "contourdialogs/dialog_parts.h"

#include "contourdialogs/contour_dialog_ids.h"
#include "dialogs/color_picker.h"
#include "support/preferences.h"
#include "support/window_utils.h"
#include "view3d/scale_factors.h"

inline namespace kv_contourdialogs {

void kv_StoreBackgrounds(int32_t &window, int32_t &plot) {
  const auto system = static_cast<int32_t>(GetSysColor(COLOR_WINDOW));
  if (window == system) window = -1;
  // The line above may just have made window -1, so a plot in the system colour no longer equals
  // it and needs the second test.
  if (plot == window || (window < 0 && plot == system)) plot = -1;
}

int32_t kv_WindowBackground(int32_t window) {
  return window < 0 ? static_cast<int32_t>(GetSysColor(COLOR_WINDOW)) : window;
}

int32_t kv_PlotBackground(int32_t window, int32_t plot) { return plot < 0 ? kv_WindowBackground(window) : plot; }

POINT kv_MousePoint(LPARAM lparam) {
  return {static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))};
}

void kv_StoreTypedScaleFactors(PlotDocument &doc) {
  // One bit per axis: factors 2, 0 and 1 give 1 + 4 = 5.
  doc.FixedScaleFactors =
      (doc.ScaleFactorX != 0 ? 1 : 0) + (doc.ScaleFactorY != 0 ? 2 : 0) + (doc.ScaleFactorZ != 0 ? 4 : 0);
  if (g_3DSquareExtents != 0) kv_Update3DScaleFactors(doc);
}

OptionDialog kv_ViewOptionsParts(const char *action, BOOL (*fill)(HWND, PlotDocument &, LPARAM),
                                 bool (*read)(HWND, PlotDocument &),
                                 INT_PTR (*other)(HWND, PlotDocument &, UINT, WPARAM, LPARAM)) {
  OptionDialog parts{action, fill, read};
  parts.other = other;
  parts.place = kPlaceClientTopLeft;
  parts.whats_this = true;
  parts.apply_button = IDC_OPT_APPLY;
  parts.unchanged_ends_zero = true;
  parts.stored_by_ok = kv_StoreTypedScaleFactors;
  return parts;
}

}  // namespace kv_contourdialogs
