// LEGEND1D: the legend box of a one-dimensional document: frame, opacity, shown or hidden, place, anchor,
// background and font.
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "textdialogs/legend_dialogs.h"
#include "textdialogs/legend_parts.h"
#include "textdialogs/text_dialog_ids.h"

inline namespace kv_textdialogs {

namespace {

BOOL Fill(HWND dialog, PlotDocument &d, LPARAM) {
  // Bit 4 is stat_drawlegend inverted, so the shared check box code can show it. It must be set
  // before kv_ShowLegendFlags runs.
  d.LegendFlags = d.stat_drawlegend != 0 ? d.LegendFlags & ~4 : d.LegendFlags | 4;
  kv_ShowLegendFlags(dialog, d, 3);
  kv_ShowLegendPlace(dialog, d);
  kv_ShowLegendBackground(dialog, d);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &d) {
  // The one step that can fail comes first, so a refused position leaves the flags and
  // stat_drawlegend alone.
  if (!kv_ReadLegendPlace(dialog, d)) return false;
  kv_ReadLegendFlags(dialog, d, 3);
  // Turns the bit back once the boxes are read: LegendFlags 5 gives stat_drawlegend 0, LegendFlags
  // 1 gives 1.
  d.stat_drawlegend = (d.LegendFlags & 4) != 0 ? 0 : 1;
  return true;
}

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  return message == WM_COMMAND && kv_LegendBoxCommand(dialog, scratch, LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
}

const OptionDialog kLegend1D = {"Legend", Fill, Read, nullptr, nullptr, Other, kPlaceAsTemplate};

}  // namespace

INT_PTR CALLBACK kv_Legend1DDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kLegend1D, dialog, message, wparam, lparam);
}

}  // namespace kv_textdialogs
