/* Message boxes and beeps. Headless, a box returns its default button at once and is written to the log;
   tests answer boxes differently and watch beeps through the automation hooks below. */
#ifndef WINPORT_MSGBOX_H
#define WINPORT_MSGBOX_H

#include "types.h"

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

WINPORT_BEGIN_C
WINPORT_API int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
WINPORT_API int WINAPI MessageBoxExA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId);
WINPORT_API BOOL WINAPI MessageBeep(UINT uType);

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
/* Called for each MessageBeep with its type. */
typedef void (*WINPORT_BEEP_HOOK)(UINT type, void *context);

/* Install (or with NULL remove) a hook; returns the previous one. */
WINPORT_API WINPORT_MESSAGEBOX_HOOK winport_set_message_box_hook(WINPORT_MESSAGEBOX_HOOK hook, void *context);
WINPORT_API WINPORT_BEEP_HOOK winport_set_beep_hook(WINPORT_BEEP_HOOK hook, void *context);
WINPORT_END_C

#endif
