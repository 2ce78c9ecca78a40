// The frame's commands that bring outside data into a document: Paste, the XY paste it posts, and the link command.
#ifndef KORVEX_MENUCOMMANDS_PASTE_COMMANDS_H
#define KORVEX_MENUCOMMANDS_PASTE_COMMANDS_H

#include <winport.h>

inline namespace kv_menucommands {

// Paste (Ctrl+V): posts the XY paste when there is no active document or the active one is of a kind without a
// paste of its own (4, 6, 7, 8 and 9 have none).
void kv_PasteCommand(HWND frame);

// The XY paste: the clipboard's table into new curves of the active XY document, or of the document that
// kv_GetOrCreateActiveDocument gives; a document it opened is closed again when nothing was pasted.
void kv_PasteCurvesCommand(HWND frame);

// The link command: a hot link from the link source into the active document (or a new one) in the way of its kind.
void kv_PasteLinkCommand();

}  // namespace kv_menucommands

#endif
