/* Device contexts: creation, capabilities, attributes, coordinate mapping, regions and clipping. */
#ifndef WINPORT_GDI_DC_H
#define WINPORT_GDI_DC_H

#include "types.h"

/* GetDeviceCaps indices */
#define DRIVERVERSION 0
/* The answer to TECHNOLOGY is one of the DT_ values below. */
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
/* Colour depth is BITSPIXEL times PLANES, so read both: 8 bits on 1 plane and 1 bit on 8 planes
   both give 8. */
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMMARKERS 20
#define NUMFONTS 22
#define NUMCOLORS 24
#define PDEVICESIZE 26
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
/* Pixels per logical inch, the figure to scale point sizes by: at 96, a 12 point font is 12 * 96 /
   72 = 16 pixels high. */
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define SCALINGFACTORX 114
#define SCALINGFACTORY 115
#define VREFRESH 116
/* The vertical index comes first here (117, then 118), the reverse of HORZRES and VERTRES. */
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
#define BLTALIGNMENT 119
#define SHADEBLENDCAPS 120

/* These are plain values, to be compared with ==: DT_PLOTTER is 0 and DT_RASCAMERA (3) has the
   bits of both 1 and 2. */
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define DT_RASCAMERA 3
#define DT_CHARSTREAM 4
#define DT_METAFILE 5
#define DT_DISPFILE 6

/* Bits of the RASTERCAPS answer, each to be tested with &: a device with RC_BITBLT, RC_STRETCHBLT
   and RC_STRETCHDIB reports at least 0x2801. */
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_GDI20_STATE 0x0020
#define RC_SAVEBITMAP 0x0040
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000
#define RC_OP_DX_OUTPUT 0x4000
#define RC_DEVBITS 0x8000

/* Each capability group below belongs to one index (CC_ to CURVECAPS, LC_ to LINECAPS, PC_ to
   POLYGONALCAPS, CP_ to CLIPCAPS, TC_ to TEXTCAPS, SB_ to SHADEBLENDCAPS). The _NONE values are 0,
   so compare the whole answer with them; an & test never matches. */
#define CC_NONE 0
#define CC_CIRCLES 1
#define CC_PIE 2
#define CC_CHORD 4
#define CC_ELLIPSES 8
#define CC_WIDE 16
#define CC_STYLED 32
#define CC_WIDESTYLED 64
#define CC_INTERIORS 128
#define CC_ROUNDRECT 256
#define LC_NONE 0
#define LC_POLYLINE 2
#define LC_MARKER 4
#define LC_POLYMARKER 8
#define LC_WIDE 16
#define LC_STYLED 32
#define LC_WIDESTYLED 64
#define LC_INTERIORS 128
#define PC_NONE 0
#define PC_POLYGON 1
#define PC_RECTANGLE 2
#define PC_WINDPOLYGON 4
/* Same value as PC_WINDPOLYGON: the two cannot be told apart in an answer, nor both be case labels
   of one switch. */
#define PC_TRAPEZOID 4
#define PC_SCANLINE 8
#define PC_WIDE 16
#define PC_STYLED 32
#define PC_WIDESTYLED 64
#define PC_INTERIORS 128
#define PC_POLYPOLYGON 256
#define PC_PATHS 512
/* Unrelated to the CP_ code pages of ddeml.h, which share only the prefix. */
#define CP_NONE 0
#define CP_RECTANGLE 1
#define CP_REGION 2
#define TC_OP_CHARACTER 0x00000001
#define TC_OP_STROKE 0x00000002
#define TC_CP_STROKE 0x00000004
#define TC_CR_90 0x00000008
#define TC_CR_ANY 0x00000010
#define TC_SF_X_YINDEP 0x00000020
#define TC_SA_DOUBLE 0x00000040
#define TC_SA_INTEGER 0x00000080
#define TC_SA_CONTIN 0x00000100
#define TC_EA_DOUBLE 0x00000200
#define TC_IA_ABLE 0x00000400
#define TC_UA_ABLE 0x00000800
#define TC_SO_ABLE 0x00001000
#define TC_RA_ABLE 0x00002000
#define TC_VA_ABLE 0x00004000
#define SB_CONST_ALPHA 0x00000001
#define SB_PIXEL_ALPHA 0x00000002
#define SB_PREMULT_ALPHA 0x00000004

/* Binary raster operations */
#define R2_BLACK 1
/* A code less 1 is a truth table of pen P and destination D: bit 0 is the result for P=0 D=0, bit
   1 for P=0 D=1, bit 2 for P=1 D=0, bit 3 for P=1 D=1. R2_COPYPEN is 13, so 12 = 1100 binary: the
   result is P. R2_XORPEN is 7, so 6 = 0110 binary: P xor D. */
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

/* Background, polygon fill, stretch and arc modes all reuse small integers, so a constant handed
   to the wrong setter still compiles: TRANSPARENT, ALTERNATE and BLACKONWHITE are all 1. */
#define TRANSPARENT 1
#define OPAQUE 2
#define ALTERNATE 1
#define WINDING 2
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2
#define GM_COMPATIBLE 1

/* Mapping modes */
#define MM_TEXT 1
/* Fixed-scale modes, with y growing upwards, unlike MM_TEXT. One logical inch is 254 units in
   MM_LOMETRIC, 2540 in MM_HIMETRIC, 100 in MM_LOENGLISH, 1000 in MM_HIENGLISH and 1440 in
   MM_TWIPS. */
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
/* In this mode and the next the scale comes from the window and viewport extents; MM_ISOTROPIC
   keeps both axes at the same scale. */
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

/* Regions */
#define ERROR 0
/* An empty region is a success, not a failure: only ERROR is 0. */
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
/* Combine modes, a separate set from the result codes above although the numbers overlap. RGN_DIFF
   depends on operand order (first source minus second), and RGN_COPY takes the first source alone. */
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

WINPORT_BEGIN_C
/* "DISPLAY" (any driver name with a NULL device) makes a DC on the fixed screen; other devices fail. */
WINPORT_API HDC WINAPI CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR pszPort, const void *pdm);
WINPORT_API HDC WINAPI CreateICA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR pszPort, const void *pdm);
WINPORT_API HDC WINAPI CreateCompatibleDC(HDC hdc);
WINPORT_API BOOL WINAPI DeleteDC(HDC hdc);
WINPORT_API int WINAPI SaveDC(HDC hdc);
/* A positive nSavedDC is a number SaveDC returned, a negative one counts back from the latest save
   (-1). States saved after the restored one are dropped: after three saves, restoring 1 discards 2
   and 3 too. */
WINPORT_API BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC);
WINPORT_API int WINAPI GetDeviceCaps(HDC hdc, int index);
/* Returns the object replaced; keep it and select it back before deleting the new one. For a
   region the result is a region code, not a handle. */
WINPORT_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
WINPORT_API HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type);

WINPORT_API COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color);
WINPORT_API COLORREF WINAPI GetBkColor(HDC hdc);
WINPORT_API int WINAPI SetBkMode(HDC hdc, int mode);
WINPORT_API int WINAPI GetBkMode(HDC hdc);
WINPORT_API COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color);
WINPORT_API COLORREF WINAPI GetTextColor(HDC hdc);
WINPORT_API int WINAPI SetROP2(HDC hdc, int rop2);
WINPORT_API int WINAPI GetROP2(HDC hdc);
WINPORT_API int WINAPI SetPolyFillMode(HDC hdc, int mode);
WINPORT_API int WINAPI GetPolyFillMode(HDC hdc);
WINPORT_API int WINAPI SetStretchBltMode(HDC hdc, int mode);
WINPORT_API int WINAPI GetStretchBltMode(HDC hdc);
WINPORT_API int WINAPI SetArcDirection(HDC hdc, int dir);
WINPORT_API int WINAPI GetArcDirection(HDC hdc);
WINPORT_API BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPORT_API BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT lppt);
WINPORT_API COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color);
WINPORT_API COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color);
WINPORT_API BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt);
WINPORT_API int WINAPI GetGraphicsMode(HDC hdc);

/* Set the mode before the extents, since the fixed-scale modes ignore extent calls. In
   MM_ISOTROPIC set the window extent before the viewport extent, which is adjusted to fit it. */
WINPORT_API int WINAPI SetMapMode(HDC hdc, int iMode);
WINPORT_API int WINAPI GetMapMode(HDC hdc);
WINPORT_API BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPORT_API BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppoint);
/* Window extents are logical units, viewport extents device units: with 1000 against 200 and both
   origins 0, logical x 500 lands on device x 100. */
WINPORT_API BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
WINPORT_API BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsize);
WINPORT_API BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPORT_API BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint);
WINPORT_API BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz);
WINPORT_API BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsize);
WINPORT_API BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
WINPORT_API BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
/* Each extent is multiplied, then divided: 200 with xn 3 and xd 2 becomes 300. A divisor must not
   be 0. */
WINPORT_API BOOL WINAPI ScaleWindowExtEx(HDC hdc, int xn, int xd, int yn, int yd, LPSIZE lpsz);
WINPORT_API BOOL WINAPI ScaleViewportExtEx(HDC hdc, int xn, int dx, int yn, int yd, LPSIZE lpsz);
/* Converts c points in place; a RECT can be passed as 2 points. */
WINPORT_API BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c);
WINPORT_API BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c);

/* Right and bottom edges are excluded: (0, 0, 10, 10) covers 100 pixels. */
WINPORT_API HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
WINPORT_API HRGN WINAPI CreateRectRgnIndirect(const RECT *lprect);
WINPORT_API HRGN WINAPI CreatePolygonRgn(const POINT *pptl, int cPoint, int iMode);
/* pc holds cPoly point counts, and pptl the points of all polygons one after another, so its
   length must be the sum of those counts. */
WINPORT_API HRGN WINAPI CreatePolyPolygonRgn(const POINT *pptl, const INT *pc, int cPoly, int iMode);
WINPORT_API HRGN WINAPI CreateEllipticRgn(int x1, int y1, int x2, int y2);
WINPORT_API HRGN WINAPI CreateEllipticRgnIndirect(const RECT *lprect);
WINPORT_API HRGN WINAPI CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h);
WINPORT_API BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom);
/* hrgnDst must be an existing region, whose content is replaced; it may also be one of the
   sources. */
WINPORT_API int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
WINPORT_API BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2);
WINPORT_API int WINAPI OffsetRgn(HRGN hrgn, int x, int y);
WINPORT_API int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);
WINPORT_API BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y);
WINPORT_API BOOL WINAPI RectInRegion(HRGN hrgn, const RECT *lprect);

/* The DC takes a copy, so the caller still owns hrgn and must delete it. A null hrgn removes the
   clipping region. The region is in device units, whereas the clip rectangle calls below take
   logical ones. */
WINPORT_API int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
WINPORT_API int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode);
WINPORT_API int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
WINPORT_API int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
WINPORT_API int WINAPI OffsetClipRgn(HDC hdc, int x, int y);
WINPORT_API int WINAPI GetClipBox(HDC hdc, LPRECT lprect);
/* Does not return a region code: 1 means hrgn received the clip region, 0 that there is none, -1
   an error. hrgn must exist beforehand. */
WINPORT_API int WINAPI GetClipRgn(HDC hdc, HRGN hrgn);
WINPORT_API BOOL WINAPI PtVisible(HDC hdc, int x, int y);
WINPORT_API BOOL WINAPI RectVisible(HDC hdc, const RECT *lprect);

WINPORT_API BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr);
WINPORT_API BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn);
WINPORT_API BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h);
WINPORT_API BOOL WINAPI InvertRgn(HDC hdc, HRGN hrgn);

/* The layer's own output calls: write the bitmap a DC draws on (a memory DC's selected bitmap, a window DC's
   visible area) as a PNG (8-bit palette indices when it shows at most 256 colours, else 24-bit RGB) or a 32-bit
   bottom-up BMP file. FALSE with the error set when it cannot. */
WINPORT_API BOOL WINAPI winport_write_png(HDC hdc, LPCSTR path);
WINPORT_API BOOL WINAPI winport_write_bmp(HDC hdc, LPCSTR path);
WINPORT_END_C

#endif
