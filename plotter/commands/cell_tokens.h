// Single cells of a text table turned into numbers: hexadecimal and percent cells.
#ifndef KORVEX_COMMANDS_CELL_TOKENS_H
#define KORVEX_COMMANDS_CELL_TOKENS_H

inline namespace kv_commands {

// The value of a hexadecimal digit; -1 for any other character.
int kv_HexDigitValue(char c);

// "0x" or "0X" and 1 to 8 hexadecimal digits (trailing blanks ignored), read as a signed 32-bit number: 0xFF is
// 255, eight F digits are -1. Anything else gives 0.
void kv_ParseHexToken(const char *cell, double &value);

// A number followed by "%" (the first "%" at the second character or later) gives the number divided by 100;
// anything else gives 0.
void kv_ParsePercentToken(const char *cell, double &value);

}  // namespace kv_commands

#endif
