/*
 * Turns six menu ids into calls that open the plot-style dialogs over the frame for the document
 * in g_ActiveDocument.
 */
#include "menucommands/style_dialog_commands.h"

#include "commands/active_document.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "styledialogs/bubble_dialog.h"
#include "styledialogs/error_bars_dialog.h"
#include "styledialogs/fill_dialog.h"
#include "styledialogs/reference_lines_dialog.h"
#include "styledialogs/vector_dialog.h"

inline namespace kv_menucommands {

// True means the id was recognised; what came of the dialog is not passed on.
bool kv_StyleDialogCommand(HWND frame, int id) {
  switch (id) {
    case IDM_ERRORBARS: kv_ErrorBarsCommand(g_ActiveDocument, frame); return true;
    case IDM_FILL: kv_FillCommand(g_ActiveDocument, frame); return true;
    case IDM_BUBBLES: kv_BubbleOptionsCommand(g_ActiveDocument, frame); return true;
    case IDM_VECTORS: kv_VectorOptionsCommand(g_ActiveDocument, frame); return true;
    // Both reference line items share one function, and the last argument tells it which was
    // picked.
    case IDM_REFLINES: kv_RefLinesCommand(g_ActiveDocument, frame, false); return true;
    case IDM_ONEDREFLINES: kv_RefLinesCommand(g_ActiveDocument, frame, true); return true;
    default: return false;
  }
}

}  // namespace kv_menucommands
