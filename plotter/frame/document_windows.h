// The table of document windows and the MDI helpers that find, create and close them.
#ifndef KORVEX_FRAME_DOCUMENT_WINDOWS_H
#define KORVEX_FRAME_DOCUMENT_WINDOWS_H

#include <winport.h>

// The document number of the active MDI child; 0 when there is none.
int kv_GetActiveDocument();

// The document to fill in the low 16 bits (0 on failure), and 1 in the high 16 bits when a new window was made:
// the active document when it is empty, otherwise a free or empty slot.
int kv_GetOrCreateDocument();

// Creates document n's MDI child (style 0 or WS_MAXIMIZE) into g_DocumentWindows[n] and makes n active.
void kv_CreateDocumentWindow(int n, DWORD style);

// Sends the message to every child of the MDI client.
void kv_BroadcastToChildren(UINT message, WPARAM wparam, LPARAM lparam);

// The close-all enumeration: asks each document window (close query with the parameter) and destroys it when it
// agrees; stops at the first that stays.
BOOL CALLBACK kv_CloseChildEnumProc(HWND window, LPARAM query);

// Enables (flag not 0) or disables the frame.
void kv_EnableFrame(int flag);

#endif
