// The "Vector Plot Options" dialog (template VECTORS): for each curve of an XY document the curves of its vector
// angles and magnitudes, the arrow lengths and colours by magnitude, the colour-key heading; for the document the
// angle convention, the arrow head and the line width.
#ifndef KORVEX_STYLEDIALOGS_VECTOR_DIALOG_H
#define KORVEX_STYLEDIALOGS_VECTOR_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_styledialogs {

// Opens the dialog over the owner for document n; its result (1 after OK, 0 for fewer than two curves).
INT_PTR kv_VectorOptionsCommand(int n, HWND owner);

}  // namespace kv_styledialogs

#endif
