// A text table read into curves of an XY document.
#ifndef KORVEX_TABLES_TEXT_TO_CURVES_H
#define KORVEX_TABLES_TEXT_TO_CURVES_H

inline namespace kv_tables {

// Reads the NUL-terminated table into curves first_curve, first_curve + 1, ... of XY document `document`: the first
// value column gives X and every further one a curve (a single value column gives one curve over the row number).
// Header names become legends and axis titles, header lines titles, column types axis number formats.
//   status   1 read; 0 no pattern of data columns, more than 100 curves needed, or the arrays could not be
//            enlarged but kept their size; -1 the arrays were lost
//   y_count  the number of Y columns; 0 when no pattern was found
// New curves that received no point are removed again; the curves of the document behind the last one written
// stay. Failures are reported in a message box over the frame (an error-log line in command mode).
void kv_PasteTextToCurves(const char *text, int document, int first_curve, int &status, int &y_count);

}  // namespace kv_tables

#endif
