// Numbers of text-table cells, read in free format: an optional sign, digits with an optional decimal point and an
// optional exponent introduced by E or D in either case. Commas are thousands separators and are left out.
#ifndef KORVEX_TABLES_FREE_NUMBER_H
#define KORVEX_TABLES_FREE_NUMBER_H

#include <cstddef>

inline namespace kv_tables {

// Reads the first blank-delimited item of the length characters at text (leading blanks skipped, commas left out)
// as one number; what follows a blank is not looked at. false when the item is no number as a whole.
bool kv_ReadFreeNumber(const char *text, size_t length, double &value);

// A currency amount: the first dollar sign, or without one the first pound sign (code 163), is left out together
// with every comma, and the rest is read in free format; 0 when it cannot be read.
double kv_ParseCurrency(const char *text, size_t length);

}  // namespace kv_tables

#endif
