// The number formatter: a value as tick-label, read-out or dialog text by a NumberFormatCode.
#ifndef KORVEX_AXES_NUMBER_FORMAT_H
#define KORVEX_AXES_NUMBER_FORMAT_H

#include <cstddef>

inline namespace kv_documents {
struct PlotDocument;
}  // namespace kv_documents

inline namespace kv_axes {

// NumberFormatCode: 0..21 the user's choices (display names: string-table entry 256 + code), 30..35 variants
// that callers use.
enum NumberFormatCode : int {
  kFormatDefault = 0,
  kFormatScientific = 1,
  kFormatFractions = 2,
  kFormatCurrency2 = 3,
  kFormatCurrency0 = 4,
  kFormatTimeHours = 5,
  kFormatDate = 6,
  kFormatPiMultiples = 7,
  kFormatPiFractions = 8,
  kFormatMonth = 9,
  kFormatWeekday = 10,
  kFormatPowersOf10 = 11,
  kFormatNone = 12,
  kFormatDateTime = 13,
  kFormatHex = 14,
  kFormatPercent = 15,
  kFormatDegreesMinutes = 16,
  kFormatDegreesMinutesSeconds = 17,
  kFormatEngineering = 18,
  kFormatElapsed = 19,
  kFormatTimeDays = 20,
  kFormatFractionsUnreduced = 21,
  kFormatFourDigits = 30,
  kFormatPowersNoUnit = 31,
  kFormatFractionsPlain = 32,
  kFormatFractionsUnreducedPlain = 33,
  kFormatEngineeringPlain = 34,
  kFormatSixteenDigits = 35,
};

// Most decimals written: a double's exact decimal expansion never needs more.
constexpr int kMaxDecimals = 1100;

// The record a number is written for (nullptr: none) and how: a drawing of a record that asks for it puts a date
// and its time of day on two lines, and a value written into an expression takes '.' as its decimal symbol.
struct NumberSource {
  const PlotDocument *doc = nullptr;
  bool splitDateTime = false;
  bool pointDecimal = false;
};

// How a drawing of the record writes its numbers: a date and its time of day on two lines when its SplitDateTime
// asks for it and its Date Format is not "<none>".
NumberSource kv_DrawnNumbers(const PlotDocument &doc);

// Writes value into text (cut to size, blank-padded) by the format code. step: the tick step or resolution that
// goes with the value (0 none, as is a step that is not finite; only its magnitude counts); separators: non-zero
// asks for thousands separators; decimals: below 0 automatic, above kMaxDecimals cut to it. Works on the Date
// Format, Time Format and Hex Format of the record (nullptr: none). Returns the length of the text without trailing
// blanks (1 for code 12).
int kv_FormatNumberFor(const NumberSource &source, char *text, size_t size, double value, double step, int code,
                       int separators, int decimals);
inline int kv_FormatNumberFor(const PlotDocument *doc, char *text, size_t size, double value, double step, int code,
                              int separators, int decimals) {
  return kv_FormatNumberFor(NumberSource{doc}, text, size, value, step, code, separators, decimals);
}
template <size_t N>
int kv_FormatNumberFor(const PlotDocument *doc, char (&text)[N], double value, double step, int code, int separators,
                       int decimals) {
  return kv_FormatNumberFor(doc, text, N, value, step, code, separators, decimals);
}

// The code used for value read-outs of an axis of the given format.
int kv_ReadoutFormatCode(int code);

}  // namespace kv_axes

#endif
