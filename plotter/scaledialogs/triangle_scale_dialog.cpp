// MSCALETRI: one tick number or interval for the three sides of a triangle plot, and the plot size.
#include "dialogkit/option_dialog.h"
#include "documents/document_table.h"
#include "scaledialogs/scale_dialogs.h"
#include "scaledialogs/tick_fields.h"

inline namespace kv_scaledialogs {

namespace {

TickUnits no_units;  // no side has a unit list

BOOL Fill(HWND dialog, PlotDocument &scratch, LPARAM) {
  kv_FillTickAndSizeFields(dialog, scratch, no_units);
  return TRUE;
}

bool Read(HWND dialog, PlotDocument &scratch) { return kv_ReadTickAndSizeFields(dialog, scratch, no_units); }

INT_PTR Other(HWND dialog, PlotDocument &scratch, UINT message, WPARAM wparam, LPARAM) {
  return message == WM_COMMAND && kv_TickAndSizeCommand(dialog, scratch, wparam, no_units) ? TRUE : FALSE;
}

const OptionDialog kTriangleScale = {"Intervals/Size", Fill, Read, nullptr, nullptr, Other, kPlaceAsTemplate, false, 0};

}  // namespace

INT_PTR CALLBACK kv_TriangleScaleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return kv_OptionDialogMessage(kTriangleScale, dialog, message, wparam, lparam);
}

}  // namespace kv_scaledialogs
