// The active document: the one whose window is active, which the menu commands, the command words and the DDE
// server's commands work on. The folders below the commands never read it: they are handed the document.
#ifndef KORVEX_COMMANDS_ACTIVE_DOCUMENT_H
#define KORVEX_COMMANDS_ACTIVE_DOCUMENT_H

#include "documents/document_table.h"

inline namespace kv_commands {

extern int g_ActiveDocument;  // 1..32; 0 none

// kv_GetOrCreateDocument for the active document; a new document it opens becomes the active one.
int kv_GetOrCreateActiveDocument(int curve_capacity, int curve_points);

// kv_CloseNewDocument; when n was the active document, none is active afterwards.
void kv_CloseNewActiveDocument(int n);

}  // namespace kv_commands

#endif
