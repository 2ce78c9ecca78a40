// The controls MANUALSCALE and MSCALETRI share: the tick method, the tick numbers or intervals with their units,
// the plot size, and the enabling of the extent rows. They read and write the dialog's copy.
#ifndef KORVEX_SCALEDIALOGS_TICK_FIELDS_H
#define KORVEX_SCALEDIALOGS_TICK_FIELDS_H

#include <winport.h>

#include "scaledialogs/tick_units.h"
#include "documents/plot_document.h"

inline namespace kv_scaledialogs {

// The unit lists of the X and Y tick intervals (none on a triangle plot).
struct TickUnits {
  TickUnitList x, y;
};

// The extent row labels and fields by ManualScaleFlags; a Y2..Y4 row only when its low field is visible.
void kv_EnableExtentFields(HWND dialog, PlotDocument &doc);
// The plot width and height by UserSize.
void kv_EnablePlotSizeFields(HWND dialog, PlotDocument &doc);
// The tick labels and fields by TickMethod and ScaleType, and the minor divisions (clamped to 1..100) when the
// dialog has their fields.
void kv_ShowTickFields(HWND dialog, PlotDocument &doc, const TickUnits &units);

// Opening: TickMethod clamped to 0..2 and its radio button checked, the unit lists filled and shown for the
// interval method, the tick fields, and the plot size with its check box.
void kv_FillTickAndSizeFields(HWND dialog, PlotDocument &doc, const TickUnits &units);

// WM_COMMAND of the shared controls; false for another. A radio button of the tick method stores the fields under
// the method in force without a message, then the method changes and the unit lists and fields follow it; a
// chosen unit is recorded; "Specify plot size" sets UserSize; a plot size field that loses the focus is read.
bool kv_TickAndSizeCommand(HWND dialog, PlotDocument &doc, WPARAM wparam, TickUnits &units);

// OK: the tick numbers or intervals of the method in force (one field on a triangle plot, whose Y takes the same),
// then the plot size; false after a message on the offending field.
bool kv_ReadTickAndSizeFields(HWND dialog, PlotDocument &doc, const TickUnits &units);

// A plot size field: its text read as a length in inches (0 when empty or unreadable), or a length written in it.
double kv_ReadLengthField(HWND dialog, int field);
void kv_WriteLengthField(HWND dialog, int field, double inches);

// The message box of a refused field over the dialog, then the field selected.
void kv_RefuseField(HWND dialog, int field, const char *message);

}  // namespace kv_scaledialogs

#endif
