// The digit m (1..9) and decade e of a value m * 10^e on a logarithmic axis.
#ifndef KORVEX_PLOTAXES_LOG_DIGITS_H
#define KORVEX_PLOTAXES_LOG_DIGITS_H

inline namespace kv_plotaxes {

struct LogDigit {
  int m, e;
};

// The digit and decade of a positive value: the mantissa truncated, or rounded; false when the value is not
// positive and finite or the digit falls outside 1..9.
bool kv_LogDigitOf(double v, bool rounded, LogDigit &d);
// m * 10^e.
double kv_LogDigitValue(double m, int e);
// The next digit: 9 goes on to 1 of the next decade.
void kv_NextLogDigit(LogDigit &d);
// Whether a comes before b.
bool kv_LogDigitBefore(const LogDigit &a, const LogDigit &b);

}  // namespace kv_plotaxes

#endif
