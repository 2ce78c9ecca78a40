/* Sizes and alignments of public records as a C11 compiler lays them out, for comparison with C++. */
#ifndef C_HEADER_H
#define C_HEADER_H

#include "winport.h"

WINPORT_BEGIN_C

struct CRecordLayout {
  const char *name;
  size_t size;
  size_t align;
};

/* Ends with a NULL name. */
extern const struct CRecordLayout kCRecordLayouts[];

/* Calls the layer from C: SetLastError(code), then returns GetLastError(). */
DWORD c_header_last_error_round_trip(DWORD code);

/* The header's macros as C evaluates them. */
COLORREF c_header_rgb(BYTE r, BYTE g, BYTE b);
LONG c_header_make_long(WORD low, WORD high);

WINPORT_END_C

#endif
