// The table of document windows and the MDI helpers that find, create and close them.
#ifndef KORVEX_FRAMEBASE_DOCUMENT_WINDOWS_H
#define KORVEX_FRAMEBASE_DOCUMENT_WINDOWS_H

#include <winport.h>

inline namespace kv_framebase {

// Window words of a document window.
constexpr int kWordDocument = 0;        // the document shown, 1..32
constexpr int kWordSkipMenuUpdate = 4;  // 1 until the first activation by a switch of document windows
constexpr int kWordBitmapSize = 8;      // client width | height << 16 of the cached bitmap; 0 none
constexpr int kDocumentWindowBytes = 12;

// The close query: wParam 1 while every window is being closed. Result 1 the document was released.
constexpr UINT kDocumentCloseQuery = WM_USER + 9;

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

}  // namespace kv_framebase

#endif
