/* Icons, cursors and bitmaps from module resources, and drawing icons. */
#ifndef WINPORT_ICONS_H
#define WINPORT_ICONS_H

#include "types.h"

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
#define DI_NOMIRROR 0x0010

typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

WINPORT_BEGIN_C
/* IMAGE_ICON and IMAGE_CURSOR pick the image of the group nearest the size asked (0: the image's own size, or
   with LR_DEFAULTSIZE the system size) and stretch it to that size. Flags: LR_DEFAULTSIZE, LR_SHARED (one handle
   per module, name and size, never destroyed), LR_CREATEDIBSECTION (bitmaps); others fail with
   ERROR_NOT_SUPPORTED. A NULL module names the standard cursors. */
WINPORT_API HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
WINPORT_API HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
WINPORT_API HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
WINPORT_API BOOL WINAPI DestroyIcon(HICON hIcon);
/* The bitmaps are new objects the caller deletes. Standard cursors have no images here: ERROR_NOT_SUPPORTED. */
WINPORT_API BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo);
WINPORT_API BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
WINPORT_API BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                                   UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags);
WINPORT_END_C

#endif
