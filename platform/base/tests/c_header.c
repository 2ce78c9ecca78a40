/* Compiled as C11: the public headers serve C clients as well as C++ ones. */
#include <stdalign.h>

#include "c_header.h"

/* The # operator turns the type as written into text, which is the key the C++ test looks up. */
#define LAYOUT(type) \
  { #type, sizeof(type), alignof(type) }

/* A type added here must also be added to the map in c_header_test.cpp, and the other way round,
   or that test fails. The header declares the array without a length, so readers depend on the
   closing NULL row to stop. */
const struct CRecordLayout kCRecordLayouts[] = {LAYOUT(WCHAR),
                                                LAYOUT(BOOL),
                                                LAYOUT(WPARAM),
                                                LAYOUT(HWND),
                                                LAYOUT(RECT),
                                                LAYOUT(MSG),
                                                LAYOUT(LOGFONTA),
                                                LAYOUT(TEXTMETRICA),
                                                LAYOUT(BITMAPFILEHEADER),
                                                LAYOUT(BITMAPINFOHEADER),
                                                LAYOUT(BITMAPINFO),
                                                LAYOUT(WIN32_FIND_DATAA),
                                                LAYOUT(DLGTEMPLATE),
                                                LAYOUT(DLGITEMTEMPLATE),
                                                LAYOUT(NONCLIENTMETRICSA),
                                                LAYOUT(CONVCONTEXT),
                                                LAYOUT(WNDCLASSA),
                                                LAYOUT(PAINTSTRUCT),
                                                LAYOUT(SYSTEMTIME),
                                                LAYOUT(LARGE_INTEGER),
                                                {NULL, 0, 0}};

/* Nothing may come between the two calls, since another call into the layer could change the last
   error. */
DWORD c_header_last_error_round_trip(DWORD code) {
  SetLastError(code);
  return GetLastError();
}

/* Red lands in the low byte: 0x12, 0x34, 0x56 give 0x563412. */
COLORREF c_header_rgb(BYTE r, BYTE g, BYTE b) { return RGB(r, g, b); }

/* The high word fills the top half: 0xBEEF and 0x1234 give 0x1234BEEF. A high word from 0x8000 up
   makes the result negative. */
LONG c_header_make_long(WORD low, WORD high) { return (LONG)MAKELONG(low, high); }
