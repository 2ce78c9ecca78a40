/* Thread hooks. */
#ifndef WINPORT_HOOKS_H
#define WINPORT_HOOKS_H

#include "messages.h"
#include "types.h"

/* The one negative hook type: a table indexed by type must subtract WH_MSGFILTER first, which puts
   WH_MSGFILTER at 0 and WH_MOUSE at 8. */
#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_DEBUG 9
#define WH_SHELL 10
#define WH_FOREGROUNDIDLE 11
#define WH_CALLWNDPROCRET 12
#define WH_KEYBOARD_LL 13
#define WH_MOUSE_LL 14

#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
#define HC_NOREMOVE 3
#define HC_NOREM HC_NOREMOVE

#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9

#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6
#define MSGF_MAX 8
#define MSGF_USER 4096

/* A negative code must be passed to CallNextHookEx without processing, and its result returned. */
typedef LRESULT(CALLBACK *HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

typedef struct tagCBT_CREATEWNDA {
  /* Points to the creation parameters of the new window, so an HCBT_CREATEWND hook can change its
     position and size before it appears; returning nonzero cancels the creation. */
  LPCREATESTRUCTA lpcs;
  HWND hwndInsertAfter;
} CBT_CREATEWNDA, *LPCBT_CREATEWNDA;

typedef struct tagCBTACTIVATESTRUCT {
  BOOL fMouse;
  HWND hWndActive;
} CBTACTIVATESTRUCT, *LPCBTACTIVATESTRUCT;

/* The lParam of a WH_MOUSE hook points to this record; pt is in screen coordinates. */
typedef struct tagMOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
} MOUSEHOOKSTRUCT, *LPMOUSEHOOKSTRUCT, *PMOUSEHOOKSTRUCT;

WINPORT_BEGIN_C
/* Thread hooks of the user-interface thread: WH_MSGFILTER, WH_KEYBOARD, WH_GETMESSAGE, WH_CBT and WH_MOUSE. */
WINPORT_API HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
WINPORT_API BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk);
/* Without this call the hooks installed earlier do not see the event; the hook should normally
   return its result. */
WINPORT_API LRESULT WINAPI CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
/* Passes a message to the WH_MSGFILTER hooks; TRUE when a hook handled it. Modal loops call this with their MSGF_ code. */
WINPORT_API BOOL WINAPI CallMsgFilterA(LPMSG lpMsg, int nCode);
WINPORT_END_C

#endif
