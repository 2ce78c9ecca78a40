// The statistics and peaks report of a document: one section for each curve of an XY document, for the grid, for
// the scattered points, or for each data set, with the lines that g_Preferences.PeakOptions selects.
#ifndef KORVEX_STATISTICS_STATISTICS_REPORT_H
#define KORVEX_STATISTICS_STATISTICS_REPORT_H

#include <cstddef>
#include <string>

#include <winport.h>

// Completes the options word for the document's kind (0 becomes 63; gridded and scattered documents without any
// of bits 0 to 4 get them) and builds the report: CR LF lines, sections apart by an empty line. false for a kind
// without a report or a document that does not exist.
bool kv_StatisticsReport(int document, std::string &report);

// The report of the document. Mode 1 shows it in the PEAKS dialog over the owner (again after each Apply); any
// other mode copies it, with its NUL when it fits, into text (capacity characters).
void kv_ComputeStatistics(HWND owner, int document, int mode, char *text, size_t capacity);

#endif
