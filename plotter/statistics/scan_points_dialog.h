// SCANPOINTS: steps through the points of one curve of a document with a scroll bar, shows each point's
// number, X and Y as the axes format them, marks it on the plot with an inverted cross-hair and copies X, Y or both
// to the clipboard.
#ifndef KORVEX_STATISTICS_SCAN_POINTS_DIALOG_H
#define KORVEX_STATISTICS_SCAN_POINTS_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_statistics {

// What SCANPOINTS scans: the curve of the document, for the dialog's whole run.
struct ScanPointsOpening {
  int document;
  int curve;
};

// Ends with 1 (Done) or 0 (Cancel, no valid document, or a curve not visible). The init parameter is the address of
// a ScanPointsOpening.
INT_PTR CALLBACK kv_ScanPointsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Opens SCANPOINTS over the owner on that curve of document n under its help context.
INT_PTR kv_ScanPoints(HWND owner, int n, int curve);

}  // namespace kv_statistics

#endif
