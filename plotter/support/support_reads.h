// What a routine that may not change them (a drawing) reads of the support folder's program-wide state, by value.
#ifndef KORVEX_SUPPORT_SUPPORT_READS_H
#define KORVEX_SUPPORT_SUPPORT_READS_H

#include <winport.h>

inline namespace kv_support {

// The decimal symbol (g_DecimalSymbol[0]).
char kv_DecimalSymbol();
// The frame's MDI client (g_MdiClient).
HWND kv_MdiClient();

}  // namespace kv_support

#endif
