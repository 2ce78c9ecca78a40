/* Fonts and text. Eight-bit texts are Windows-1252; fonts of SYMBOL_CHARSET address their glyphs by byte. */
#ifndef WINPORT_GDI_TEXT_H
#define WINPORT_GDI_TEXT_H

#include "types.h"

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define MAC_CHARSET 77
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
// Separates the precision from the flags above it: CLIP_STROKE_PRECIS | CLIP_LH_ANGLES is 0x12,
// and masking leaves 2.
#define CLIP_MASK 0x0F
#define CLIP_LH_ANGLES 0x10
#define CLIP_TT_ALWAYS 0x20
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
// Pitch takes the low two bits and the FF_ family the high four, so the two are ORed into one
// byte: FF_MODERN | FIXED_PITCH is 0x31.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
// Reads opposite to its name: in tmPitchAndFamily this bit is set for a variable-pitch font and
// clear for a fixed one. Do not test it as if it were FIXED_PITCH.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define NTM_REGULAR 0x00000040
#define NTM_BOLD 0x00000020
#define NTM_ITALIC 0x00000001
#define LF_FULLFACESIZE 64

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// Contains the TA_RIGHT bit (6 = 4 + 2), as TA_BASELINE contains TA_BOTTOM (24 = 16 + 8). A test
// such as align & TA_RIGHT is therefore true for centred text; mask with TA_CENTER and compare.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
// The three terms share no bits, so the sum equals their OR: 24 + 6 + 1 = 31.
#define TA_MASK (TA_BASELINE + TA_CENTER + TA_UPDATECP)

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
// Takes effect only together with DT_SINGLELINE, as does DT_BOTTOM.
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
// Makes bits 8 to 15 of the format the tab width in characters. DT_NOCLIP, DT_EXTERNALLEADING,
// DT_CALCRECT and DT_NOPREFIX lie in those bits and cannot be combined with it.
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
// Draws nothing and adjusts the caller's rectangle to the text; with DT_WORDBREAK the width is
// kept and the bottom moves.
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
#define DT_HIDEPREFIX 0x00100000

typedef struct tagTEXTMETRICA {
  // The sum of tmAscent and tmDescent. Subtracting tmInternalLeading gives the em height: 16 - 3 =
  // 13, the size a negative font height of -13 asks for.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
} TEXTMETRICA, *PTEXTMETRICA, *LPTEXTMETRICA;

// Repeats TEXTMETRICA field by field up to tmCharSet, so a callback given a TEXTMETRICA pointer
// can cast it to this for TrueType fonts. Keep both in step: 53 bytes of fields, padded to 56,
// then four 4-byte fields make 72.
typedef struct tagNEWTEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
} NEWTEXTMETRICA, *PNEWTEXTMETRICA, *LPNEWTEXTMETRICA;

typedef struct tagFONTSIGNATURE {
  DWORD fsUsb[4];
  DWORD fsCsb[2];
} FONTSIGNATURE;

typedef struct tagNEWTEXTMETRICEXA {
  NEWTEXTMETRICA ntmTm;
  FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXA;

typedef struct tagENUMLOGFONTEXA {
  // First member, so the LOGFONTA pointer an EnumFontFamiliesExA callback gets can be cast to the
  // whole record: 60 + 64 + 32 + 32 = 188 bytes.
  LOGFONTA elfLogFont;
  BYTE elfFullName[LF_FULLFACESIZE];
  BYTE elfStyle[LF_FACESIZE];
  BYTE elfScript[LF_FACESIZE];
} ENUMLOGFONTEXA, *LPENUMLOGFONTEXA;

// A character's advance is A + B + C; A and C are negative where the glyph overhangs its cell: -1
// + 9 + 1 = 9. As abcB is unsigned, convert it to int before comparing a sum that may be negative.
typedef struct _ABC {
  int abcA;
  UINT abcB;
  int abcC;
} ABC, *PABC, *LPABC;

// Returning nonzero continues the enumeration and 0 stops it; EnumFontFamiliesExA returns the last
// value the callback gave.
typedef int(CALLBACK *FONTENUMPROCA)(const LOGFONTA *, const TEXTMETRICA *, DWORD, LPARAM);

#ifdef __cplusplus
static_assert(sizeof(TEXTMETRICA) == 56 && sizeof(NEWTEXTMETRICA) == 72, "text metrics");
static_assert(sizeof(NEWTEXTMETRICEXA) == 96 && sizeof(ENUMLOGFONTEXA) == 188, "font enumeration records");
#endif

WINPORT_BEGIN_C
WINPORT_API HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                                     DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                                     DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                                     LPCSTR pszFaceName);
WINPORT_API HFONT WINAPI CreateFontIndirectA(const LOGFONTA *lplf);
WINPORT_API int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName);
WINPORT_API BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm);
WINPORT_API BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
WINPORT_API BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR lpString, int c, LPSIZE lpsz);
// lpnDx receives running totals, not single widths. For widths 5, 6 and 7 with nMaxExtent 12, the
// fit is 2 and the totals are 5 and 11. lpSize still measures the whole string. With a null lpnFit
// the limit is ignored.
WINPORT_API BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                                              LPINT lpnDx, LPSIZE lpSize);
// Both ends are included, so lpBuffer needs iLast - iFirst + 1 entries: 95 for 32 to 126.
WINPORT_API BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
WINPORT_API BOOL WINAPI GetCharWidthA(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
WINPORT_API BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC);
WINPORT_API UINT WINAPI SetTextAlign(HDC hdc, UINT align);
WINPORT_API UINT WINAPI GetTextAlign(HDC hdc);
WINPORT_API int WINAPI SetTextCharacterExtra(HDC hdc, int extra);
WINPORT_API int WINAPI GetTextCharacterExtra(HDC hdc);
WINPORT_API BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c);
// lpDx, when given, holds the distance from each character's origin to the next, replacing the
// font's own advances.
WINPORT_API BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCSTR lpString, UINT c,
                                    const INT *lpDx);
// Returns the height in the high word and the width in the low word. One tab position repeats at
// that interval; zero positions mean stops every eight average character widths.
WINPORT_API LONG WINAPI TabbedTextOutA(HDC hdc, int x, int y, LPCSTR lpString, int chCount, int nTabPositions,
                                       const INT *lpnTabStopPositions, int nTabOrigin);
WINPORT_API DWORD WINAPI GetTabbedTextExtentA(HDC hdc, LPCSTR lpString, int chCount, int nTabPositions,
                                              const INT *lpnTabStopPositions);
// A cchText of -1 means the string is null-terminated. The result is the text height.
WINPORT_API int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
WINPORT_API int WINAPI EnumFontFamiliesExA(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam,
                                           DWORD dwFlags);
// Starts loading the installed fonts' configuration on a thread of its own and returns at once, so the first text a
// program draws does not wait for it. The thread takes the caller's signal mask.
WINPORT_API void winport_prepare_fonts(void);
WINPORT_END_C

#endif
