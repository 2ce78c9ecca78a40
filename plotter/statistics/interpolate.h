// Interpolate: the Y of every shown curve of a document at an X the user gives, in a read-only report.
#ifndef KORVEX_STATISTICS_INTERPOLATE_H
#define KORVEX_STATISTICS_INTERPOLATE_H

#include <string>

#include <winport.h>

inline namespace kv_statistics {

// An axis label split into a name and a unit: "Time (ms)" gives "Time " and " ms", "Force, lb" gives "Force" and
// "  lb"; a label without either is all name, with the unit " ". A blank label gives " " and " ".
void kv_SplitAxisLabel(const char *label, std::string &name, std::string &unit);

// The report lines (CR LF after each) for x on document n, each blank run squeezed to one blank; empty when no curve
// has a value there.
std::string kv_InterpolationReport(int n, double x);

// Asks for X (EDIT_REAL over the owner, within document n's X range) and shows the report, or "Out of range.".
void kv_Interpolate(int n, HWND owner);

}  // namespace kv_statistics

#endif
