/* Expression parser: one parser context per thread that parses a formula, takes one-letter variables and evaluates it.
   ParseFunction returns 1 when the text parsed, else a syntax code 2 to 11; ExecuteFunction reports 0 or a math
   error code (-1 when no function is parsed, 0x81 to 0x8D floating-point faults, 0xF0/0xF1 argument counts). */
#ifndef WINPORT_FPARSER_H
#define WINPORT_FPARSER_H

#include "types.h"

WINPORT_BEGIN_C

/* Opens the parser context (closing any earlier one); non-zero when ready. Angles start in radians. */
WINPORT_API BYTE WINAPI InitFParser(void);
/* Trigonometric functions of the open context take and give degrees. */
WINPORT_API void WINAPI SetModeDeg(void);
/* Parses a NUL-terminated formula: lower case, "^" powers, "<", ">", "<=", ">=" and "=" comparisons giving 1 or 0,
   the constant pi, one-letter variables, the functions sumA( to sumJ( and the usual mathematical functions. */
WINPORT_API BYTE WINAPI ParseFunction(const char *text);
/* Defines the one-letter variable `name` (a character code) for the next ExecuteFunction; non-zero on success. */
WINPORT_API BYTE WINAPI SetVariable(int name, double value);
/* Evaluates the parsed formula into *value; *error is 0 or a math error code, and *value is 0 on error. */
WINPORT_API void WINAPI ExecuteFunction(double *value, int *error);
/* Closes the parser context; non-zero when one was open. */
WINPORT_API BYTE WINAPI FreeFParser(void);

WINPORT_END_C

#endif
