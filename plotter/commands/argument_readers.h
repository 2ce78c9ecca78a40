// The value-by-value readers of command arguments: one value at a time from an argument text.
//
// The argument text is a field of size characters whose text ends at its first NUL. The position counts from 1
// and moves past what a reader took. Status 1: a value was read and stored; 0: no value (an empty argument, or the
// text is used up), the variable unchanged; -1: the argument is no valid value, variable and position unchanged
// (after an expression argument the position has already moved). The readers never show messages.
#ifndef KORVEX_COMMANDS_ARGUMENT_READERS_H
#define KORVEX_COMMANDS_ARGUMENT_READERS_H

#include <cstddef>
#include <cstdint>

inline namespace kv_commands {

// A decimal integer with an optional sign, or "0x"/"0X" with exactly 2, 4, 6 or 8 hexadecimal digits (eight
// digits from 80000000 on give a negative value). A value ends at the next comma, blank or ")".
void kv_ReadIntArgument(const char *text, size_t size, int32_t &position, int32_t &value, int32_t &status);

// A number, a date (with "/", in the day order of the active document's date picture), a time of day (with ":"), or
// after "=" an expression (the point variables defined) that runs up to the next comma or blank outside
// parentheses.
void kv_ReadRealArgument(const char *text, size_t size, int32_t &position, double &value, int32_t &status);

}  // namespace kv_commands

#endif
