// Text helpers of the calculator: the number test and conversion of table cells, number formatting in the
// C locale, and the bounded conversion of toolkit strings into conversion_buffer.
#pragma once

#include <cstddef>
#include <string>

// 1 when every character is a decimal digit, '.', '-' or '+'; the empty text gives 1.
int is_number(const std::string &text);

// The text's leading number (after leading white space), 0 when there is none; never depends on the locale.
double leading_number(const std::string &text);

// The text with every blank (' ') removed.
std::string remove_blanks(const std::string &text);

// value with `decimals` digits after the point, as "%.*f" prints it in the C locale.
std::string format_fixed(double value, int decimals);

// value with 6 significant digits, as "%G" prints it in the C locale.
std::string format_general(double value);

inline constexpr std::size_t conversion_buffer_size = 260;
extern char conversion_buffer[conversion_buffer_size];

// Copies text into conversion_buffer with every backslash doubled, cut to the buffer; returns the buffer.
const char *FXtocharpoint(const std::string &text);

// The part of a path after its last separator ('\\' or '/'); the whole path when it has none.
std::string file_part(const std::string &path);
