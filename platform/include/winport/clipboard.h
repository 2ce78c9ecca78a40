/* The clipboard, shared by the user's processes. Data set by one process is read by the others: every format is
   kept as bytes in one store in the user's runtime folder, rewritten atomically when a changed clipboard is
   closed. Picture objects travel as their contents: CF_BITMAP as a 32-bit DIB, CF_PALETTE as its entries,
   CF_ENHMETAFILE and the metafile of CF_METAFILEPICT as their bits. */
#ifndef WINPORT_CLIPBOARD_H
#define WINPORT_CLIPBOARD_H

#include "clipformats.h"
#include "types.h"

#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#ifndef ERROR_NOT_FOUND
#define ERROR_NOT_FOUND 1168L
#endif

WINPORT_BEGIN_C
/* Opens the clipboard for this process; fails (ERROR_ACCESS_DENIED) while another process or window has it open. */
WINPORT_API BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
WINPORT_API BOOL WINAPI CloseClipboard(void);
/* Removes every format; the window that opened the clipboard becomes its owner. */
WINPORT_API BOOL WINAPI EmptyClipboard(void);
/* Takes the handle (a global memory block, or the bitmap or palette object) and keeps its contents; the handle
   belongs to the clipboard afterwards and is freed when the clipboard is next emptied here. */
WINPORT_API HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
/* A handle owned by the clipboard, valid until the clipboard is closed; CF_DIB is also given from CF_BITMAP and
   CF_BITMAP from CF_DIB. */
WINPORT_API HANDLE WINAPI GetClipboardData(UINT uFormat);
WINPORT_API BOOL WINAPI IsClipboardFormatAvailable(UINT format);
WINPORT_API int WINAPI CountClipboardFormats(void);
/* The format after `format` in the order they were set (0 starts); 0 at the end or when the clipboard is not open. */
WINPORT_API UINT WINAPI EnumClipboardFormats(UINT format);
/* The window that last emptied the clipboard, while its process runs; NULL otherwise. */
WINPORT_API HWND WINAPI GetClipboardOwner(void);
WINPORT_API HWND WINAPI GetOpenClipboardWindow(void);
WINPORT_END_C

#endif
