/* Menus, menu bars, pop-up menus and their modal loop, accelerators, and the multiple-document interface. */
#ifndef WINPORT_MENUS_H
#define WINPORT_MENUS_H

#include "messages.h"
#include "resource.h"
#include "styles.h"
#include "types.h"
#include "user.h"

#define ERROR_CHILD_WINDOW_MENU 1436L
#define ERROR_POPUP_ALREADY_ACTIVE 1446L
#define ERROR_MENU_ITEM_NOT_FOUND 1456L

/* MENUITEMINFOA masks */
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
/* Covers fType and dwTypeData in one flag, and is not to be combined with MIIM_STRING, MIIM_BITMAP
   or MIIM_FTYPE, which split the same data. */
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

/* Bitmaps the system draws in menu items */
#define HBMMENU_CALLBACK ((HBITMAP)-1)
#define HBMMENU_SYSTEM ((HBITMAP)1)
#define HBMMENU_MBAR_RESTORE ((HBITMAP)2)
#define HBMMENU_MBAR_MINIMIZE ((HBITMAP)3)
#define HBMMENU_MBAR_CLOSE ((HBITMAP)5)
#define HBMMENU_MBAR_CLOSE_D ((HBITMAP)6)
#define HBMMENU_MBAR_MINIMIZE_D ((HBITMAP)7)

/* TrackPopupMenu flags */
#define TPM_LEFTBUTTON 0x0000
#define TPM_RECURSE 0x0001
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
#define TPM_TOPALIGN 0x0000
#define TPM_VCENTERALIGN 0x0010
#define TPM_BOTTOMALIGN 0x0020
#define TPM_HORIZONTAL 0x0000
#define TPM_VERTICAL 0x0040
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100
#define TPM_NOANIMATION 0x4000

/* WM_MENUCHAR results (high word) */
#define MNC_IGNORE 0
#define MNC_CLOSE 1
/* The low word carries the item's zero-based position, so executing item 3 is the result
   0x00020003. */
#define MNC_EXECUTE 2
#define MNC_SELECT 3

/* The class of pop-up menu windows */
#define WINPORT_MENU_CLASS "#32768"

/* MDI */
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#define MDITILE_ZORDER 0x0004
#define MDIS_ALLCHILDSTYLES 0x0001

/* Set cbSize before each call. fMask chooses which of the other fields are read or filled in;
   those it does not name are left out of the exchange. */
typedef struct tagMENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  /* When reading text, set this to the buffer size; it comes back as the length without the
     terminator. With a null dwTypeData only the length is returned, so a second call needs cch + 1
     both as buffer size and here. */
  UINT cch;
  HBITMAP hbmpItem;
} MENUITEMINFOA, *LPMENUITEMINFOA;
typedef const MENUITEMINFOA *LPCMENUITEMINFOA;

typedef struct tagTPMPARAMS {
  UINT cbSize;
  /* Screen area the pop-up should not cover, such as the button that opened it. */
  RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;

/* Six bytes in memory, as a padding byte follows fVirt. Entries of a binary accelerator resource
   take eight bytes, so a table cannot be copied across as one block. */
typedef struct tagACCEL {
  BYTE fVirt;
  /* A virtual-key code when fVirt has FVIRTKEY, otherwise a character code. */
  WORD key;
  WORD cmd;
} ACCEL, *LPACCEL;

typedef struct tagCLIENTCREATESTRUCT {
  HANDLE hWindowMenu;
  /* MDI children are numbered upwards from here in order of creation: from 50000, the first two
     get 50000 and 50001. Keep the range clear of the frame's command ids, as the window menu sends
     these as WM_COMMAND. */
  UINT idFirstChild;
} CLIENTCREATESTRUCT, *LPCLIENTCREATESTRUCT;

typedef struct tagMDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HANDLE hOwner;
  int x;
  int y;
  int cx;
  int cy;
  /* Unless the client window has MDIS_ALLCHILDSTYLES, only a few style bits are taken from here
     and the rest are defaults. */
  DWORD style;
  LPARAM lParam;
} MDICREATESTRUCTA, *LPMDICREATESTRUCTA;

typedef struct tagMENUITEMTEMPLATEHEADER {
  WORD versionNumber;
  /* Counted in bytes from the end of this header to the first item, so 0 means the items follow at
     once. */
  WORD offset;
} MENUITEMTEMPLATEHEADER, *PMENUITEMTEMPLATEHEADER;
typedef void MENUTEMPLATEA, *LPMENUTEMPLATEA;

WINPORT_BEGIN_C
/* Creation and resources. A menu template is the binary MENU resource (version 0 items). */
WINPORT_API HMENU WINAPI CreateMenu(void);
WINPORT_API HMENU WINAPI CreatePopupMenu(void);
/* Destroys submenus as well. A menu attached to a window goes with that window, so call this only
   for detached ones. */
WINPORT_API BOOL WINAPI DestroyMenu(HMENU hMenu);
WINPORT_API BOOL WINAPI IsMenu(HMENU hMenu);
WINPORT_API HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
WINPORT_API HMENU WINAPI LoadMenuIndirectA(const MENUTEMPLATEA *lpMenuTemplate);

/* Items */
WINPORT_API BOOL WINAPI AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
WINPORT_API BOOL WINAPI InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
WINPORT_API BOOL WINAPI ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
/* Detaches a submenu but keeps it alive, so the caller still has to destroy it; DeleteMenu
   destroys it along with the item. */
WINPORT_API BOOL WINAPI RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
WINPORT_API BOOL WINAPI DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
WINPORT_API HMENU WINAPI GetSubMenu(HMENU hMenu, int nPos);
WINPORT_API int WINAPI GetMenuItemCount(HMENU hMenu);
/* Returns (UINT)-1 for an item that opens a submenu, which has no command id here. */
WINPORT_API UINT WINAPI GetMenuItemID(HMENU hMenu, int nPos);
WINPORT_API int WINAPI GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
/* For an item with a submenu, the low byte holds the flags and the high byte the submenu's item
   count. A missing item gives (UINT)-1, so check that before testing bits. */
WINPORT_API UINT WINAPI GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
WINPORT_API BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
WINPORT_API DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
/* Checks one item and clears the others from first to last, so the range must cover exactly one
   group. */
WINPORT_API BOOL WINAPI CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
WINPORT_API BOOL WINAPI HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);
WINPORT_API BOOL WINAPI GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii);
WINPORT_API BOOL WINAPI SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii);
WINPORT_API BOOL WINAPI InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi);
WINPORT_API BOOL WINAPI SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
WINPORT_API BOOL WINAPI GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);

/* Menu bars and system menus */
WINPORT_API BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu);
WINPORT_API HMENU WINAPI GetMenu(HWND hWnd);
/* Needed after changing the items of a menu bar on display, as the change alone does not repaint
   it. */
WINPORT_API BOOL WINAPI DrawMenuBar(HWND hWnd);
WINPORT_API HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL bRevert);

/* Pop-up menus: the modal loop runs until a choice or a cancel. Without TPM_RETURNCMD the choice is posted to
   the owner as WM_COMMAND (WM_SYSCOMMAND for system menu items) and the result is TRUE; with it, the result is
   the command id (0 for none). Headless, a loop with no input left closes the menu as a cancel. */
WINPORT_API BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                                       const RECT *prcRect);
WINPORT_API BOOL WINAPI TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm);
WINPORT_API BOOL WINAPI EndMenu(void);

/* Accelerators */
WINPORT_API HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
WINPORT_API HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
WINPORT_API BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel);
/* A null lpAccelDst returns the number of entries, for sizing the buffer. */
WINPORT_API int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
/* Nonzero means the message has been turned into a command; the message loop must then skip
   TranslateMessage and DispatchMessage for it. */
WINPORT_API int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

/* The multiple-document interface. */
WINPORT_API LRESULT WINAPI DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
WINPORT_API LRESULT WINAPI DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
WINPORT_API HWND WINAPI CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                                         int nWidth, int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam);
/* Call in the message loop before TranslateAcceleratorA; a nonzero result ends the handling of
   that message. */
WINPORT_API BOOL WINAPI TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
/* A null lpRect means the parent's client area, and a null lpKids all of its child windows. */
WINPORT_API WORD WINAPI TileWindows(HWND hwndParent, UINT wHow, const RECT *lpRect, UINT cKids, const HWND *lpKids);
WINPORT_API WORD WINAPI CascadeWindows(HWND hwndParent, UINT wHow, const RECT *lpRect, UINT cKids, const HWND *lpKids);
WINPORT_API UINT WINAPI ArrangeIconicWindows(HWND hWnd);
WINPORT_END_C

#endif
