/* GDI objects: pens, brushes, bitmaps and DIB sections, palettes, stock objects, selection and deletion. */
#ifndef WINPORT_GDI_OBJECTS_H
#define WINPORT_GDI_OBJECTS_H

#include "types.h"

/* A plain RGB colour has a zero top byte, so it cannot equal this value. */
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
/* The cast through LONG_PTR sign-extends -1 to pointer width, so all 64 bits are set; comparing a
   handle with a zero-extended 0xFFFFFFFF would not match. */
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)
#ifndef ERROR_BUSY
#define ERROR_BUSY 170L
#endif

/* The top byte tells how a COLORREF is read: 0x01 marks a palette index and 0x02 a palette-matched
   RGB. PALETTEINDEX(5) is 0x01000005; the WORD cast drops higher bits of i, keeping them out of
   that byte. */
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))

/* Object types (GetObjectType) */
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13

/* Stock objects */
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

/* Pen styles */
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
/* An extended pen style packs four fields. PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_DASH
   is 0x00012201, and the four masks give back 0x10000, 0x2000, 0x200 and 1. */
#define PS_STYLE_MASK 0x0000000F
/* Zero, like PS_JOIN_ROUND, PS_COSMETIC and PS_SOLID, so no bit test can find it: apply the
   field's mask and compare for equality. */
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

/* Brush styles and hatches */
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_INDEXED 4
#define BS_DIBPATTERN 5
#define BS_DIBPATTERNPT 6
#define BS_PATTERN8X8 7
#define BS_DIBPATTERN8X8 8
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

/* Bitmaps */
#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L
#define DIB_RGB_COLORS 0
/* The colour table then holds 16-bit indices into the DC's selected palette instead of RGBQUAD
   entries, so its size in bytes differs too. */
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04L

/* Palettes */
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

typedef struct tagLOGPEN {
  UINT lopnStyle;
  /* Only x carries the width; y is ignored. */
  POINT lopnWidth;
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagEXTLOGPEN {
  DWORD elpPenStyle;
  DWORD elpWidth;
  UINT elpBrushStyle;
  COLORREF elpColor;
  ULONG_PTR elpHatch;
  DWORD elpNumEntries;
  /* First element of an array of elpNumEntries lengths. It starts at byte 28, so a pen with three
     entries takes 28 + 3 * 4 = 40 bytes, more than sizeof reports. */
  DWORD elpStyleEntry[1];
} EXTLOGPEN, *PEXTLOGPEN, *LPEXTLOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  /* Its meaning follows lbStyle: an HS_ value for BS_HATCHED, a bitmap handle for BS_PATTERN, a
     pointer to a packed DIB for BS_DIBPATTERNPT. Hence the pointer-sized type. */
  ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  /* Bytes from one row to the next, padding included. Three 24-bit pixels are 9 bytes, which
     become 10 with the WORD alignment of CreateBitmap data and 12 with the DWORD alignment of a
     DIB. */
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

typedef struct tagDIBSECTION {
  /* First member, so the start of the record can also be read as a plain BITMAP. */
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

typedef struct tagPALETTEENTRY {
  /* Red comes first, whereas RGBQUAD starts with blue; copying between the two needs a swap, not a
     block copy. */
  BYTE peRed, peGreen, peBlue, peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  /* First of palNumEntries entries. Allocate 4 + 4 * n bytes: 1028 for 256 colours. */
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *PLOGPALETTE, *LPLOGPALETTE;

#ifdef __cplusplus
/* These sizes hold for 8-byte pointers and handles: LOGBRUSH is 4 + 4 + 8 = 16. A 32-bit build
   would stop here instead of running with different layouts. */
static_assert(sizeof(LOGPEN) == 16 && sizeof(LOGBRUSH) == 16 && sizeof(EXTLOGPEN) == 32, "pen and brush records");
static_assert(sizeof(BITMAP) == 32 && sizeof(DIBSECTION) == 104, "bitmap records");
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(LOGPALETTE) == 8, "palette records");
#endif

WINPORT_BEGIN_C
WINPORT_API HGDIOBJ WINAPI GetStockObject(int i);
/* Deselect the object from its DC first, by selecting the previous one back. */
WINPORT_API BOOL WINAPI DeleteObject(HGDIOBJ ho);
WINPORT_API DWORD WINAPI GetObjectType(HGDIOBJ h);
/* A null pv asks for the buffer size needed, useful for an EXTLOGPEN of unknown length. */
WINPORT_API int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv);
WINPORT_API BOOL WINAPI UnrealizeObject(HGDIOBJ h);

WINPORT_API HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
WINPORT_API HPEN WINAPI CreatePenIndirect(const LOGPEN *plpen);
WINPORT_API HPEN WINAPI ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH *plbrush, DWORD cStyle,
                                     const DWORD *pstyle);

WINPORT_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WINPORT_API HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color);
WINPORT_API HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm);
WINPORT_API HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH *plbrush);

WINPORT_API HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void *lpBits);
WINPORT_API HBITMAP WINAPI CreateBitmapIndirect(const BITMAP *pbm);
WINPORT_API HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy);
/* ppvBits receives a pointer to the pixels. Without a hSection the bitmap owns that memory, so the
   pointer dies with DeleteObject. A negative biHeight puts the top row first. */
WINPORT_API HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO *pbmi, UINT usage, void **ppvBits,
                                            HANDLE hSection, DWORD offset);
WINPORT_API HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER *pbmih, DWORD flInit, const void *pjBits,
                                          const BITMAPINFO *pbmi, UINT iUsage);
WINPORT_API LONG WINAPI GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits);
WINPORT_API LONG WINAPI SetBitmapBits(HBITMAP hbm, DWORD cb, const void *pvBits);
WINPORT_API BOOL WINAPI GetBitmapDimensionEx(HBITMAP hbit, LPSIZE lpsize);
/* With a null lpvBits and a zero biBitCount it fills in the header only, letting the caller size a
   buffer for a second call. */
WINPORT_API int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi,
                                 UINT usage);
WINPORT_API int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void *lpBits,
                                 const BITMAPINFO *lpbmi, UINT ColorUse);
/* Call before touching DIB section pixels directly, so that batched drawing has reached them. */
WINPORT_API BOOL WINAPI GdiFlush(void);

WINPORT_API HPALETTE WINAPI CreatePalette(const LOGPALETTE *plpal);
WINPORT_API UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries);
WINPORT_API UINT WINAPI SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY *pPalEntries);
WINPORT_API BOOL WINAPI AnimatePalette(HPALETTE hPal, UINT iStartIndex, UINT cEntries, const PALETTEENTRY *ppe);
WINPORT_API BOOL WINAPI ResizePalette(HPALETTE hpal, UINT n);
WINPORT_API UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF color);
/* Returns the previous palette, to be selected back later; the new one takes effect with
   RealizePalette. */
WINPORT_API HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd);
WINPORT_API UINT WINAPI RealizePalette(HDC hdc);
WINPORT_API COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color);
/* A stock solid brush of the system colour: never deleted, the same handle on every call. */
WINPORT_API HBRUSH WINAPI GetSysColorBrush(int nIndex);
WINPORT_END_C

#endif
