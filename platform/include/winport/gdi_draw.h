/* Drawing: lines, shapes, pixels, paths, blits and raster operations. */
#ifndef WINPORT_GDI_DRAW_H
#define WINPORT_GDI_DRAW_H

#include "types.h"

/* Ternary raster operations */
#define SRCCOPY 0x00CC0020
// Bits 16 to 23 of each code are a truth table over pattern (0xF0), source (0xCC) and destination
// (0xAA). The result byte comes from applying the operation to those constants: SRCAND is 0xCC &
// 0xAA = 0x88, and SRCPAINT is 0xCC | 0xAA = 0xEE.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
// The source is inverted before it is merged: ~0xCC | 0xAA = 0xBB. PATPAINT adds the pattern to
// the same expression, 0xF0 | 0x33 | 0xAA = 0xFB.
#define MERGEPAINT 0x00BB0226
// The table byte 0xF0 does not depend on the source, so this code suits PatBlt, which takes no
// source DC. PATINVERT (0xF0 ^ 0xAA = 0x5A) and DSTINVERT (~0xAA = 0x55) are source-free too.
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
// This and CAPTUREBLT are flag bits ORed onto an operation: SRCCOPY | CAPTUREBLT is 0x40CC0020.
// Mask them off before comparing a code with the names above.
#define NOMIRRORBITMAP 0x80000000
#define CAPTUREBLT 0x40000000

#ifndef ERROR_CAN_NOT_COMPLETE
#define ERROR_CAN_NOT_COMPLETE 1003L
#endif

#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

// Four bytes without padding, passed to AlphaBlend by value. BlendOp takes AC_SRC_OVER and
// BlendFlags must be 0.
typedef struct _BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  // Scales the whole source from 0 (invisible) to 255 (unscaled); 128 gives about half strength.
  BYTE SourceConstantAlpha;
  // With AC_SRC_ALPHA the source needs 32 bits per pixel and colours already multiplied by their
  // alpha: half-transparent pure red is stored as red 128, alpha 128.
  BYTE AlphaFormat;
} BLENDFUNCTION, *PBLENDFUNCTION;

WINPORT_BEGIN_C
WINPORT_API BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
// Draws from the current position up to, but not including, (x, y), then makes (x, y) the current
// position.
WINPORT_API BOOL WINAPI LineTo(HDC hdc, int x, int y);
WINPORT_API BOOL WINAPI Polyline(HDC hdc, const POINT *apt, int cpt);
WINPORT_API BOOL WINAPI PolylineTo(HDC hdc, const POINT *apt, int cpt);
// asz holds csz point counts and apt the points of all the lines back to back: counts {2, 3} need
// five points.
WINPORT_API BOOL WINAPI PolyPolyline(HDC hdc, const POINT *apt, const DWORD *asz, DWORD csz);
// Needs 3n + 1 points for n curves, as the first is the start; PolyBezierTo starts at the current
// position and needs 3n.
WINPORT_API BOOL WINAPI PolyBezier(HDC hdc, const POINT *apt, DWORD cpt);
WINPORT_API BOOL WINAPI PolyBezierTo(HDC hdc, const POINT *apt, DWORD cpt);
WINPORT_API BOOL WINAPI Polygon(HDC hdc, const POINT *apt, int cpt);
WINPORT_API BOOL WINAPI PolyPolygon(HDC hdc, const POINT *apt, const INT *asz, int csz);
// With the default graphics mode the right and bottom edges are excluded: (0, 0, 10, 10) covers
// pixels 0 to 9.
WINPORT_API BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
WINPORT_API BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
WINPORT_API BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
WINPORT_API BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
WINPORT_API BOOL WINAPI ArcTo(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
WINPORT_API BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
WINPORT_API BOOL WINAPI Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
WINPORT_API int WINAPI FillRect(HDC hDC, const RECT *lprc, HBRUSH hbr);
WINPORT_API int WINAPI FrameRect(HDC hDC, const RECT *lprc, HBRUSH hbr);
WINPORT_API BOOL WINAPI InvertRect(HDC hDC, const RECT *lprc);
// Drawn by XOR, so a second call with the same rectangle removes it.
WINPORT_API BOOL WINAPI DrawFocusRect(HDC hDC, const RECT *lprc);
WINPORT_API COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color);
WINPORT_API BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color);
WINPORT_API COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
// The pixels of the width x height block at (x, y) set as SetPixel sets each, to its entry of colors (rows top first;
// an entry CLR_INVALID leaves its pixel as it is), with the DC looked up and locked once. Returns how many were set,
// -1 for a bad DC or arguments.
WINPORT_API int winport_set_pixel_block(HDC hdc, int x, int y, int width, int height, const COLORREF *colors);

// Drawing calls up to EndPath are recorded instead of painted. FillPath, StrokePath,
// SelectClipPath and PathToRegion then consume the closed path; FlattenPath keeps it, with curves
// turned into lines.
WINPORT_API BOOL WINAPI BeginPath(HDC hdc);
WINPORT_API BOOL WINAPI EndPath(HDC hdc);
WINPORT_API BOOL WINAPI AbortPath(HDC hdc);
WINPORT_API BOOL WINAPI CloseFigure(HDC hdc);
WINPORT_API BOOL WINAPI FillPath(HDC hdc);
WINPORT_API BOOL WINAPI StrokePath(HDC hdc);
WINPORT_API BOOL WINAPI StrokeAndFillPath(HDC hdc);
WINPORT_API BOOL WINAPI FlattenPath(HDC hdc);
WINPORT_API BOOL WINAPI SelectClipPath(HDC hdc, int mode);
WINPORT_API HRGN WINAPI PathToRegion(HDC hdc);

WINPORT_API BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
WINPORT_API BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                                   int ySrc, int wSrc, int hSrc, DWORD rop);
WINPORT_API BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
WINPORT_API int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                                     int SrcWidth, int SrcHeight, const void *lpBits, const BITMAPINFO *lpbmi,
                                     UINT iUsage, DWORD rop);
WINPORT_API int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc,
                                         UINT StartScan, UINT cLines, const void *lpvBits, const BITMAPINFO *lpbmi,
                                         UINT ColorUse);
WINPORT_API BOOL WINAPI AlphaBlend(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc,
                                   int xoriginSrc, int yoriginSrc, int wSrc, int hSrc, BLENDFUNCTION ftn);
WINPORT_API BOOL WINAPI TransparentBlt(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc,
                                       int xoriginSrc, int yoriginSrc, int wSrc, int hSrc, UINT crTransparent);
WINPORT_END_C

#endif
