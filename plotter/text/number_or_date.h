// Numbers, dates and times of day read from the text of a dialog field or a command argument.
#ifndef KORVEX_TEXT_NUMBER_OR_DATE_H
#define KORVEX_TEXT_NUMBER_OR_DATE_H

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_text {

// Reads a number, a date with an optional time (a text holding "/"), a time of day (a text holding ":") or else an
// expression from the NUL-terminated text, for the record doc: a date in the day order of its date picture (the
// preference g_DayMonthYear when doc is nullptr), an expression with its "$" text variables. An empty text gives 0 with
// ok 1. An unreadable date reports "Unrecognized date or date/time: %s" over owner when report is set and gives ok 0,
// else 0 with ok 1; an unreadable number reports "Error getting number from %s." over owner and gives ok 0 when report
// is set, else 0 with ok 1.
void kv_ParseNumberOrDate(HWND owner, const PlotDocument *doc, const char *text, double &value, int report, int &ok);

// The strict form of the same reading for command arguments: false for any text that is not a number, a date, a
// time of day or an expression that evaluates; value is then unchanged.
bool kv_ReadNumberOrDate(const PlotDocument *doc, const char *text, double &value);

}  // namespace kv_text

#endif
