// The data exports of a document: comma- or tab-separated text with headings, one curve as ASCII, unformatted
// binary of single- or double-precision values. Each export builds the whole file and writes it beside its target,
// moving it over the target once complete; the result is 0, or the I/O status 9 of a failed write (the target is
// then left as it was and nothing is reported: the caller reports).
#ifndef KORVEX_FILES_DATA_EXPORTS_H
#define KORVEX_FILES_DATA_EXPORTS_H

#include <string>

#include "documents/plot_document.h"

inline namespace kv_files {

struct CurveLayout {
  int DelimitedOffered = 1;  // the delimited formats can represent the document
  int SharedX = 0;           // its curves share one X column
};
// The layout of document n's curves.
CurveLayout kv_AnalyseCurveLayout(int n);

// Code 4 separates fields with ",", code 14 with a TAB.
int kv_ExportDelimited(int n, int code, const char *file_name);
// The curve (ignored for one-dimensional documents, which write all groups).
int kv_ExportAsciiCurve(int n, int curve, const char *file_name);
// Code 5 single precision, code 16 double precision.
int kv_ExportBinary(int n, int code, const char *file_name);

// The bytes of the exports of document n.
std::string kv_AsciiCurveText(int n, int curve, bool comma);
std::string kv_BinaryBytes(int n, int code);

}  // namespace kv_files

#endif
