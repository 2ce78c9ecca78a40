// The "Bubble Plot Options" dialog (template BUBBLES): for each curve of an XY document whether it is drawn as
// bubbles, the curve whose values set their size and colour, the symbol, the sizes, colours and value limits.
#ifndef KORVEX_STYLEDIALOGS_BUBBLE_DIALOG_H
#define KORVEX_STYLEDIALOGS_BUBBLE_DIALOG_H

#include <winport.h>

#include "support/help_contexts.h"

inline namespace kv_styledialogs {

// Opens the dialog over the owner for document n; its result (1 after OK, 0 for fewer than two curves).
INT_PTR kv_BubbleOptionsCommand(int n, HWND owner);

}  // namespace kv_styledialogs

#endif
