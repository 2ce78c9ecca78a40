// The option dialogs of the polar, probability, tripartite and triangle scales, and the extents, intervals and
// size, tick marks and number formats dialogs.
#ifndef KORVEX_SCALEDIALOGS_SCALE_DIALOGS_H
#define KORVEX_SCALEDIALOGS_SCALE_DIALOGS_H

#include <cstdint>

#include <winport.h>

inline namespace kv_scaledialogs {

INT_PTR CALLBACK kv_PolarOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_ProbabilityDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_TripartiteDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_GrainSizeDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_TriangleOptionsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// MANUALSCALE (XY documents but triangle plots) and MSCALETRI (triangle plots): extents, tick marks and plot size.
INT_PTR CALLBACK kv_ManualScaleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kv_TriangleScaleDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// NUMBERFORMATS: the number formats of the axes and the document's date, time and hexadecimal settings; the
// parameter is the axis to open on plus 1 (0 X, 1 Y, 2 Z or X2, 3 Y2 or A).
INT_PTR CALLBACK kv_NumberFormatsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// MULTIPLEAXES: the second X and Y axes and the axis of each curve; the Y axis table is tidied after OK.
INT_PTR CALLBACK kv_MultipleAxesDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// TICKMARKS: tick mark lengths and placement, with OK and Apply.
INT_PTR CALLBACK kv_TickMarksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The tick preview in r: an axis line with three labelled major and two minor ticks, lengths in pixels, options
// bit 1 inside (up), bit 2 outside (down).
void kv_DrawTickPreview(HDC dc, const RECT &r, int major, int minor, int32_t options);

}  // namespace kv_scaledialogs

#endif
