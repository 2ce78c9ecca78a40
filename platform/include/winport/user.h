/* Window classes, windows, their geometry, tree, words, texts and properties. */
#ifndef WINPORT_USER_H
#define WINPORT_USER_H

#include "resource.h"
#include "types.h"

typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
/* Returning FALSE ends the enumeration early; TRUE asks for the next window. */
typedef BOOL(CALLBACK *WNDENUMPROC)(HWND, LPARAM);

/* Errors of the windowing calls */
#define ERROR_INVALID_HOOK_HANDLE 1404L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_INVALID_HOOK_FILTER 1426L
#define ERROR_INVALID_FILTER_PROC 1427L
#define ERROR_HOOK_NEEDS_HMOD 1428L
#define ERROR_GLOBAL_ONLY_HOOK 1429L
#define ERROR_HOOK_NOT_INSTALLED 1431L
#define ERROR_INVALID_GW_COMMAND 1443L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_INVALID_SHOWWIN_COMMAND 1449L
#define ERROR_TIMEOUT 1460L
#define ERROR_MESSAGE_SYNC_ONLY 1159L

/* Class styles */
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

/* CreateWindow placement */
#define CW_USEDEFAULT ((int)0x80000000)

/* Window words */
#define GWL_WNDPROC (-4)
/* The predefined words have negative indexes so that they cannot collide with the byte offsets
   from 0 up, which address the cbWndExtra bytes of the window. */
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWL_ID (-12)
/* The GWLP_ names have the same numbers as their GWL_ counterparts; what differs is the call they
   are meant for, since the LongPtr calls carry a full pointer and the Long calls 32 bits. */
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)

/* Class words */
#define GCL_MENUNAME (-8)
#define GCL_HBRBACKGROUND (-10)
#define GCL_HCURSOR (-12)
#define GCL_HICON (-14)
#define GCL_HMODULE (-16)
#define GCL_CBWNDEXTRA (-18)
#define GCL_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCL_STYLE (-26)
#define GCW_ATOM (-32)
#define GCL_HICONSM (-34)
/* Aliases of the GCL_ indexes, for use with the ClassLongPtr calls, whose values are wide enough
   for a pointer. */
#define GCLP_MENUNAME GCL_MENUNAME
#define GCLP_HBRBACKGROUND GCL_HBRBACKGROUND
#define GCLP_HCURSOR GCL_HCURSOR
#define GCLP_HICON GCL_HICON
#define GCLP_HMODULE GCL_HMODULE
#define GCLP_WNDPROC GCL_WNDPROC
#define GCLP_HICONSM GCL_HICONSM

/* GetWindow */
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

/* GetAncestor */
#define GA_PARENT 1
/* GA_ROOT follows the chain of parents only, while GA_ROOTOWNER goes on through owners, so for an
   owned dialog the two give different windows. */
#define GA_ROOT 2
#define GA_ROOTOWNER 3

/* ShowWindow */
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

/* SetWindowPos */
#define SWP_NOSIZE 0x0001
/* The SWP_NO flags switch parts of the call off. With no flags SetWindowPos moves, sizes, restacks
   and activates, so a call meant only to resize needs SWP_NOMOVE, SWP_NOZORDER and SWP_NOACTIVATE. */
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
/* Makes the frame be calculated again even when the size stays the same, which is needed after a
   style change that adds or removes a border or caption. */
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_NOSENDCHANGING 0x0400
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000

/* These are markers for the insert-after argument and not windows. HWND_TOP and HWND_DESKTOP are
   both 0, so the parameter they are passed in decides the meaning. */
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_MESSAGE ((HWND)-3)
#define HWND_DESKTOP ((HWND)0)
#define HWND_BROADCAST ((HWND)0xffff)

/* WINDOWPLACEMENT flags */
#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002
#define WPF_ASYNCWINDOWPLACEMENT 0x0004

/* WM_SIZE */
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4

/* WM_SIZING edges */
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
/* A corner is the sum of its two edges: 3 + 1 = 4 here, and bottom right is 6 + 2 = 8. The values
   are not bit flags: WMSZ_TOP is 3, so testing it with & would also match left and right. */
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

/* Child window hit testing */
#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

/* Puts a 16-bit atom where a class name pointer is expected. The bits above the low word are zero,
   which tells it from a real string, so such a value must not be read as text. */
#define MAKEINTATOM(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))

typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  /* Takes either a brush or a system colour index plus one cast to HBRUSH; the one is added so
     that colour 0 differs from a null brush, which means no background is erased. */
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA, *PWNDCLASSA, *LPWNDCLASSA;

typedef struct tagWNDCLASSEXA {
  /* The caller sets this to sizeof(WNDCLASSEXA) before the call; WNDCLASSA has no such field, so
     the two layouts are not interchangeable. */
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA, *PWNDCLASSEXA, *LPWNDCLASSEXA;

/* The sizes and positions run in reverse, cy before cx and y before x, so an initialiser without
   field names must follow that order and not the one of CreateWindowExA. */
typedef struct tagCREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTA, *LPCREATESTRUCTA;

typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

typedef struct tagNCCALCSIZE_PARAMS {
  /* For WM_NCCALCSIZE with a true wParam, the first rectangle comes in as the new window rectangle
     and goes out as the new client area; the second and third come in as the old window and old
     client rectangles. */
  RECT rgrc[3];
  PWINDOWPOS lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

/* Sent with WM_GETMINMAXINFO already filled with defaults, so a handler changes only the limits it
   cares about. */
typedef struct tagMINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
} MINMAXINFO, *PMINMAXINFO, *LPMINMAXINFO;

typedef struct tagWINDOWPLACEMENT {
  /* Set to sizeof(WINDOWPLACEMENT), 44, before the structure is passed in. */
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  /* The restored rectangle, which stays meaningful while the window is minimised or maximised;
     GetWindowRect gives the current one instead. */
  RECT rcNormalPosition;
} WINDOWPLACEMENT, *PWINDOWPLACEMENT, *LPWINDOWPLACEMENT;

typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

#ifdef __cplusplus
static_assert(sizeof(WINDOWPLACEMENT) == 44, "WINDOWPLACEMENT");
static_assert(sizeof(MINMAXINFO) == 40, "MINMAXINFO");
#endif

WINPORT_BEGIN_C
/* Classes */
WINPORT_API ATOM WINAPI RegisterClassA(const WNDCLASSA *lpWndClass);
WINPORT_API ATOM WINAPI RegisterClassExA(const WNDCLASSEXA *lpWndClass);
WINPORT_API BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
WINPORT_API BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass);
WINPORT_API BOOL WINAPI GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx);
/* nMaxCount includes the terminating NUL, so a longer name is cut to nMaxCount - 1 characters. */
WINPORT_API int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
WINPORT_API DWORD WINAPI GetClassLongA(HWND hWnd, int nIndex);
WINPORT_API DWORD WINAPI SetClassLongA(HWND hWnd, int nIndex, LONG dwNewLong);
WINPORT_API ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int nIndex);
WINPORT_API ULONG_PTR WINAPI SetClassLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);

/* Windows */
WINPORT_API HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                                        int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                                        HINSTANCE hInstance, LPVOID lpParam);
/* A macro, so CreateWindowA has no address to take; it passes 0 as the extended style. */
#define CreateWindowA(c, n, s, x, y, w, h, p, m, i, l) CreateWindowExA(0, c, n, s, x, y, w, h, p, m, i, l)
WINPORT_API BOOL WINAPI DestroyWindow(HWND hWnd);
WINPORT_API BOOL WINAPI IsWindow(HWND hWnd);
WINPORT_API BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
WINPORT_API BOOL WINAPI IsWindowVisible(HWND hWnd);
WINPORT_API BOOL WINAPI IsWindowEnabled(HWND hWnd);
WINPORT_API BOOL WINAPI IsIconic(HWND hWnd);
WINPORT_API BOOL WINAPI IsZoomed(HWND hWnd);
WINPORT_API DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

/* Window words; GWL_WNDPROC through the 32-bit calls gives a procedure handle that CallWindowProcA accepts. */
WINPORT_API LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex);
/* Gives back the previous value, which may itself be 0. To tell that from a failure, clear the
   last error before the call and read it afterwards. */
WINPORT_API LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
WINPORT_API LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex);
WINPORT_API LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WINPORT_API WORD WINAPI GetWindowWord(HWND hWnd, int nIndex);
WINPORT_API WORD WINAPI SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
/* A replaced procedure is to be called through here and not directly, because what the 32-bit
   calls returned for it is a handle and not a code address. */
WINPORT_API LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

/* Properties */
WINPORT_API BOOL WINAPI SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData);
WINPORT_API HANDLE WINAPI GetPropA(HWND hWnd, LPCSTR lpString);
/* Returns the stored handle and only detaches it; whatever it refers to remains the caller's to
   free. */
WINPORT_API HANDLE WINAPI RemovePropA(HWND hWnd, LPCSTR lpString);

/* Texts */
WINPORT_API BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString);
WINPORT_API int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
/* The length leaves out the NUL, so a buffer for GetWindowTextA needs one character more. */
WINPORT_API int WINAPI GetWindowTextLengthA(HWND hWnd);

/* Geometry */
WINPORT_API BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
WINPORT_API BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
WINPORT_API BOOL WINAPI BringWindowToTop(HWND hWnd);
WINPORT_API BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
WINPORT_API BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
/* Goes from the wanted client rectangle to the window rectangle around it, so left and top can
   turn negative; the window's size is right - left by bottom - top. */
WINPORT_API BOOL WINAPI AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
WINPORT_API BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
WINPORT_API BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
WINPORT_API BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
/* A RECT can be converted in one call by passing it as two points with cPoints 2. A null window
   stands for the screen. */
WINPORT_API int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
WINPORT_API BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT *lpwndpl);
WINPORT_API BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT *lpwndpl);
WINPORT_API BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
WINPORT_API BOOL WINAPI OpenIcon(HWND hWnd);
WINPORT_API BOOL WINAPI CloseWindow(HWND hWnd);
WINPORT_API HWND WINAPI WindowFromPoint(POINT Point);
WINPORT_API HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point);
WINPORT_API HWND WINAPI ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags);

/* Tree and enumeration */
WINPORT_API HWND WINAPI GetDesktopWindow(void);
WINPORT_API HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
WINPORT_API HWND WINAPI GetParent(HWND hWnd);
WINPORT_API HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent);
WINPORT_API HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags);
WINPORT_API HWND WINAPI GetTopWindow(HWND hWnd);
WINPORT_API HWND WINAPI GetLastActivePopup(HWND hWnd);
WINPORT_API BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
WINPORT_API BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
WINPORT_API BOOL WINAPI EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam);
WINPORT_API HWND WINAPI FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
/* The search starts after hWndChildAfter, so passing the last result back in walks through all
   matches; null starts at the first child. */
WINPORT_API HWND WINAPI FindWindowExA(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);
WINPORT_API int WINAPI GetDlgCtrlID(HWND hWnd);
#define GetNextWindow(h, c) GetWindow(h, c)
/* Sets or clears the window's WS_EX_ACCEPTFILES style. No drag source delivers WM_DROPFILES here. */
WINPORT_API void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept);
WINPORT_END_C

#endif
