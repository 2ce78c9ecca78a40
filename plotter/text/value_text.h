// Values as the text of a dialog's edit field, in a form the field readers accept again: dates, dates with times,
// times of day, multiples of pi, angles, hexadecimal and elapsed time keep the form of their number format code;
// every other value is a plain number with 12 significant digits.
#ifndef KORVEX_TEXT_VALUE_TEXT_H
#define KORVEX_TEXT_VALUE_TEXT_H

#include <cstddef>

#include "documents/plot_document.h"

inline namespace kv_text {

// Writes value by the NumberFormatCode into text, NUL-terminated and cut to size - 1 characters. Works on the
// Date Format, Time Format and Hex Format of the document; codes 5 and 20 leave kv_Regional().TimePicture at
// "H:mm:ss" or "h:mm:ss tt".
void kv_FormatValueByCode(const PlotDocument &doc, double value, int code, char *text, size_t size);
template <size_t N>
void kv_FormatValueByCode(const PlotDocument &doc, double value, int code, char (&text)[N]) {
  kv_FormatValueByCode(doc, value, code, text, N);
}

}  // namespace kv_text

#endif
