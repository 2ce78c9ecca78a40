// The statistics and peaks report of a document: one section for each curve of an XY document, for the grid, for
// the scattered points, or for each data set, with the lines that g_Preferences.PeakOptions selects.
#ifndef KORVEX_STATISTICS_STATISTICS_REPORT_H
#define KORVEX_STATISTICS_STATISTICS_REPORT_H

#include <cstddef>
#include <functional>
#include <string>

#include <winport.h>

inline namespace kv_statistics {

// Completes the options word for the document's kind (0 becomes 63; gridded and scattered documents without any
// of bits 0 to 4 get them) and builds the report: CR LF lines, sections apart by an empty line. false for a kind
// without a report or a document that does not exist.
bool kv_StatisticsReport(int document, std::string &report);

// The report of the shown curves of an XY document over the X range between lo and hi (either order), headed by
// lo and hi as given; a curve without a point in the range says "Out of range". false for another kind.
bool kv_RangeStatisticsReport(int document, double lo, double hi, std::string &report);

// The report of the grid nodes or scattered points of a gridded or scattered document inside the box x1..x2,
// y1..y2, headed by its corners; "No points within box!" when none lies inside. false for another kind.
bool kv_BoxStatisticsReport(int document, double x1, double y1, double x2, double y2, std::string &report);

// Shows the report build makes in the PEAKS dialog over owner, and builds and shows it again after each Apply.
void kv_ShowPeaksReport(HWND owner, int document, const std::function<bool(std::string &)> &build);

// The report of the document. Mode 1 shows it in the PEAKS dialog over the owner (again after each Apply); any
// other mode copies it, with its NUL when it fits, into text (capacity characters).
void kv_ComputeStatistics(HWND owner, int document, int mode, char *text, size_t capacity);

}  // namespace kv_statistics

#endif
