// The table of document windows and the MDI helpers that find, create and close them.
#ifndef KORVEX_FRAME_DOCUMENT_WINDOWS_H
#define KORVEX_FRAME_DOCUMENT_WINDOWS_H

#include <winport.h>

inline namespace kv_frame {

// The document number of the active MDI child; 0 when there is none.
int kv_GetActiveDocument();

// Creates document n's MDI child (style 0 or WS_MAXIMIZE) into g_DocumentWindows[n] and makes n active.
void kv_CreateDocumentWindow(int n, DWORD style);
// The same with style 0, for the documents' request of a new document: the window made, or nullptr.
HWND kv_MakeDocumentWindow(int n);

// Sends the message to every child of the MDI client.
void kv_BroadcastToChildren(UINT message, WPARAM wparam, LPARAM lparam);

// The close-all enumeration: asks each document window (close query with the parameter) and destroys it when it
// agrees; stops at the first that stays.
BOOL CALLBACK kv_CloseChildEnumProc(HWND window, LPARAM query);

// Enables (flag not 0) or disables the frame.
void kv_EnableFrame(int flag);

}  // namespace kv_frame

#endif
