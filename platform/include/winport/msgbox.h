/* Message boxes. Headless, a box returns its default button at once and is written to the log; tests answer
   boxes differently through the automation hook below. */
#ifndef WINPORT_MSGBOX_H
#define WINPORT_MSGBOX_H

#include "beep.h"
#include "msgbox_codes.h"
#include "types.h"

WINPORT_BEGIN_C
WINPORT_API int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
WINPORT_API int WINAPI MessageBoxExA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId);

/* What a message box shows, as the automation hook sees it. */
typedef struct WINPORT_MESSAGEBOX {
  HWND owner;
  LPCSTR text;
  LPCSTR caption;
  UINT type;
  int defaultButton; /* the button the box returns when nobody answers */
} WINPORT_MESSAGEBOX;

/* Called for a box that nobody has answered when its loop goes idle (a dialog hook may press a button first).
   Returns the button to press (IDOK, IDYES, ...), or 0 for the default button. A button the box does not have counts
   as 0. */
typedef int (*WINPORT_MESSAGEBOX_HOOK)(const WINPORT_MESSAGEBOX *box, void *context);

/* Installs (or with NULL removes) the hook; returns the previous one. */
WINPORT_API WINPORT_MESSAGEBOX_HOOK winport_set_message_box_hook(WINPORT_MESSAGEBOX_HOOK hook, void *context);
WINPORT_END_C

#endif
