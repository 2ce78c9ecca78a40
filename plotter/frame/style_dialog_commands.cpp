/*
 * Matches menu command ids to the routines that open the style dialogs. The result tells the
 * caller whether the id belongs here, not whether a dialog was opened.
 */
#include "frame/style_dialog_commands.h"

#include "documents/document_table.h"
#include "frame/command_ids.h"
#include "styledialogs/bar_chart_dialog.h"
#include "styledialogs/bubble_dialog.h"
#include "styledialogs/fill_dialog.h"
#include "styledialogs/reference_lines_dialog.h"
#include "styledialogs/vector_dialog.h"

namespace {

void ScaleOptions(HWND frame) {
  const PlotDocument *doc = kv_Document(g_ActiveDocument);
  if (doc == nullptr) return;
  // Scale type 9 is the bar chart. Another type is only logged, yet the command still counts as
  // carried out.
  if (doc->ScaleType == 9) {
    kv_BarChartOptionsCommand(frame);
    return;
  }
  winport_log("The scale-specific options of scale type %d are not shown: their dialog is not built", doc->ScaleType);
}

}  // namespace

bool kv_StyleDialogCommand(HWND frame, int id) {
  switch (id) {
    case IDM_SCALEOPTIONS: ScaleOptions(frame); return true;
    case IDM_FILL: kv_FillCommand(frame); return true;
    case IDM_BUBBLES: kv_BubbleOptionsCommand(frame); return true;
    case IDM_VECTORS: kv_VectorOptionsCommand(frame); return true;
    // Both reference-line commands share one routine; the flag is true for the one-D command.
    case IDM_REFLINES: kv_RefLinesCommand(frame, false); return true;
    case IDM_ONEDREFLINES: kv_RefLinesCommand(frame, true); return true;
    default: return false;
  }
}
