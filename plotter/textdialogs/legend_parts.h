// What the legend dialogs share: the background picker, the anchor radios, the position fields, the row count and
// the data set shown in the legend text field.
#ifndef KORVEX_TEXTDIALOGS_LEGEND_PARTS_H
#define KORVEX_TEXTDIALOGS_LEGEND_PARTS_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_textdialogs {

// The picker shows the legend background, or the plot's when the legend has none of its own.
void kv_ShowLegendBackground(HWND dialog, const PlotDocument &d);
// The picker's choice: the legend's own background, or -1 when it is the plot's.
void kv_TakeLegendBackground(HWND dialog, PlotDocument &d);

// The background picker's choice and the Font >> button; false for any other command.
bool kv_LegendBoxCommand(HWND dialog, PlotDocument &doc, int id, int code);

// The position fields ("%.4g") and the anchor radios; reading fails (the field reported and selected) on a value
// that does not read.
void kv_ShowLegendPlace(HWND dialog, const PlotDocument &d);
bool kv_ReadLegendPlace(HWND dialog, PlotDocument &d);

// The check boxes of LegendFlags 1, 2 and 4 (count of them, from the first).
void kv_ShowLegendFlags(HWND dialog, const PlotDocument &d, int count);
void kv_ReadLegendFlags(HWND dialog, PlotDocument &d, int count);

// The row count: a decimal integer after optional blanks and a sign; not above 0 says "Number of columns must be >
// 0." in a box with the caption and selects the field.
bool kv_ReadLegendRows(HWND dialog, PlotDocument &d, const char *caption);

// The data set whose legend text (and, with labels, curve label) the dialog shows.
struct LegendCurveField {
  int current = 1;
  bool labels = false;  // the curve-label field 146 belongs to it as well
};
void kv_ShowLegendCurve(HWND dialog, PlotDocument &doc, const LegendCurveField &f);
void kv_StoreLegendCurve(HWND dialog, PlotDocument &doc, const LegendCurveField &f);
// The data-set number field (EN_CHANGE): the number limited to 1..NumCurves becomes current when it differs, the
// old set's texts stored first. True when the set changed.
bool kv_ChangeLegendCurve(HWND dialog, PlotDocument &doc, LegendCurveField &f);
// The number field, with an up-down control when there is more than one data set, else disabled.
void kv_AttachLegendCurve(HWND dialog, PlotDocument &doc, const LegendCurveField &f);

}  // namespace kv_textdialogs

#endif
