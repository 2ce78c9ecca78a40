// The active document: the one whose window is active, which the menu commands, the command words and the DDE
// server's commands work on. No folder outside the frame and the command layer reads it: those are handed the document.
#ifndef KORVEX_COMMANDS_ACTIVE_DOCUMENT_H
#define KORVEX_COMMANDS_ACTIVE_DOCUMENT_H

inline namespace kv_commands {

extern int g_ActiveDocument;  // 1..32; 0 none

// kv_GetOrCreateDocument for the active document; a new document it opens becomes the active one.
int kv_GetOrCreateActiveDocument(int curve_capacity, int curve_points);

// kv_CloseNewDocument; when n was the active document, none is active afterwards.
void kv_CloseNewActiveDocument(int n);

}  // namespace kv_commands

#endif
