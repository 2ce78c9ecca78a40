/* Base types, handle types and common structures, with Windows sizes and packing. */
#ifndef WINPORT_TYPES_H
#define WINPORT_TYPES_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h> /* char16_t */
#endif

/* Marks the Windows base types as defined, so that FreeImage.h and this header can meet in one file. */
#ifndef _WINDOWS_
#define _WINDOWS_
#endif

#ifdef __cplusplus
#define WINPORT_EXTERN_C extern "C"
/* In C++ the declarations between WINPORT_BEGIN_C and WINPORT_END_C get C linkage, so their names
   are not mangled; in C both macros expand to nothing. */
#define WINPORT_BEGIN_C extern "C" {
#define WINPORT_END_C }
#else
#define WINPORT_EXTERN_C
#define WINPORT_BEGIN_C
#define WINPORT_END_C
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY
#define WINAPIV
#define CONST const
#define VOID void
#define WINPORT_API __attribute__((visibility("default")))

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
#ifndef NULL
#define NULL 0
#endif
#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif

/* The same widths as FreeImage's portable definitions. */
typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
/* LONG and ULONG stay 32 bits even where the native long has 64, so structures and casts must use
   these names and not long. */
typedef int32_t LONG;
typedef int64_t INT64;
typedef uint64_t UINT64;

typedef char CHAR;
typedef unsigned char UCHAR;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int32_t INT;
typedef uint32_t UINT;
typedef uint32_t ULONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint64_t DWORD64;
typedef int32_t INT32;
typedef uint32_t UINT32;
typedef float FLOAT;
typedef double DOUBLE;
/* A UTF-16 unit of two bytes. Where wchar_t has four bytes, an L"" literal does not match it; a
   u"" literal does. */
typedef char16_t WCHAR;
typedef BYTE BOOLEAN;

typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;
typedef ptrdiff_t SSIZE_T;

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
/* Signed, so a failure code, which has the top bit set, reads as a negative number. */
typedef LONG HRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;
typedef WORD LANGID;
typedef DWORD LCID;

typedef void *PVOID, *LPVOID;
typedef const void *LPCVOID;
typedef CHAR *PSTR, *LPSTR, *PCHAR;
typedef const CHAR *PCSTR, *LPCSTR;
typedef WCHAR *PWSTR, *LPWSTR;
typedef const WCHAR *PCWSTR, *LPCWSTR;
typedef BYTE *PBYTE, *LPBYTE;
typedef WORD *PWORD, *LPWORD;
typedef DWORD *PDWORD, *LPDWORD;
typedef LONG *PLONG, *LPLONG;
typedef INT *PINT, *LPINT;
typedef UINT *PUINT, *LPUINT;
typedef BOOL *PBOOL, *LPBOOL;
typedef ULONG *PULONG;
typedef COLORREF *LPCOLORREF;
typedef SIZE_T *PSIZE_T;

/* Handles are 32-bit ids held in pointer-sized types; 0 is never a valid id. */
typedef void *HANDLE;
typedef HANDLE *PHANDLE, *LPHANDLE;
/* Each use makes a pointer to a structure of its own, so passing an HDC where an HWND is expected
   does not compile in C++. The structure serves only as a type: the pointer's value is an id and
   must not be dereferenced. */
#define DECLARE_HANDLE(name) \
  struct name##__ {          \
    int unused;              \
  };                         \
  typedef struct name##__ *name
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HMETAFILE);
DECLARE_HANDLE(HENHMETAFILE);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HHOOK);
DECLARE_HANDLE(HDROP);
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
/* A plain void pointer, so an HPEN, HBRUSH, HFONT or HBITMAP converts to it without a cast; in C++
   the way back needs one. */
typedef HANDLE HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HGLRC;
typedef int HFILE;
typedef HKEY *PHKEY;

#define HFILE_ERROR ((HFILE)-1)
/* All bits set, so a test against null does not catch it. */
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

/* The 32-bit id inside a handle, and a handle made from an id. */
#define HandleToUlong(h) ((ULONG)(ULONG_PTR)(h))
#define HandleToLong(h) ((LONG)(LONG_PTR)(h))
/* Zero-extends, while LongToHandle sign-extends: with 64-bit pointers 0xFFFFFFFF becomes
   0x00000000FFFFFFFF here, but -1 through LongToHandle becomes INVALID_HANDLE_VALUE. */
#define UlongToHandle(ul) ((HANDLE)(ULONG_PTR)(ul))
#define LongToHandle(l) ((HANDLE)(LONG_PTR)(l))

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b)&0xff))) << 8))
/* The first argument is the low half: MAKELONG(1, 2) is 0x00020001. Both are cut to 16 bits first,
   so a negative low half cannot spill into the high one. */
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)((DWORD_PTR)(l) >> 16))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w) ((BYTE)((DWORD_PTR)(w) >> 8))
/* The step through DWORD keeps the upper half of a 64-bit parameter zero: MAKEWPARAM(0, 0x8000) is
   0x80000000 and is not sign-extended from the negative LONG. */
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
/* The cast to short restores the sign: a low word of 0xFFF6 gives -10. LOWORD alone would give
   65526 for a point left of the origin. */
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
/* The primary language takes the low ten bits and the sublanguage those above: MAKELANGID(9, 1) is
   0x0409. */
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))

/* Red is the lowest byte: RGB(255, 128, 0) is 0x000080FF. RGBQUAD stores blue first, so a COLORREF
   cannot be copied into one as it stands. */
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

#define MAX_PATH 260

typedef struct tagRECT {
  LONG left, top, right, bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT *LPCRECT;
typedef struct tagPOINT {
  LONG x, y;
} POINT, *PPOINT, *LPPOINT;
typedef struct tagSIZE {
  LONG cx, cy;
} SIZE, *PSIZE, *LPSIZE;
typedef struct tagPOINTS {
  SHORT x, y;
} POINTS, *PPOINTS;

typedef struct _SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

typedef struct _FILETIME {
  /* Two 32-bit halves need only 4-byte alignment, so join them by shifting rather than by casting
     the pointer to a 64-bit one. */
  DWORD dwLowDateTime, dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

#pragma pack(push, 1)
typedef struct tagRGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
} RGBQUAD;
typedef struct tagRGBTRIPLE {
  BYTE rgbtBlue, rgbtGreen, rgbtRed;
} RGBTRIPLE;
/* Packing matters here: bfSize sits at offset 2, and with natural alignment it would move to 4 and
   the header would grow from 14 to 16 bytes, no longer matching a bitmap file. */
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1, bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER, *PBITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  /* A positive height means the rows run bottom-up, a negative one top-down; take the absolute
     value before computing sizes. */
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  /* The first entry of a table whose length varies. A bitmap with 256 colours needs 40 + 256 * 4 =
     1064 bytes, so sizeof(BITMAPINFO) is too small for it. */
  RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

/* Counts the terminating NUL, so a face name has at most 31 characters. */
#define LF_FACESIZE 32
typedef struct tagLOGFONTA {
  LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

#ifdef __cplusplus
static_assert(sizeof(BOOL) == 4 && sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(UINT) == 4, "32-bit scalars");
static_assert(sizeof(WPARAM) == sizeof(void *) && sizeof(LPARAM) == sizeof(void *), "pointer-sized message params");
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8 && sizeof(POINTS) == 4, "geometry");
static_assert(sizeof(SYSTEMTIME) == 16 && sizeof(FILETIME) == 8 && sizeof(LARGE_INTEGER) == 8, "time records");
static_assert(sizeof(RGBQUAD) == 4 && sizeof(RGBTRIPLE) == 3 && sizeof(BITMAPFILEHEADER) == 14,
              "packed bitmap records");
static_assert(sizeof(BITMAPINFOHEADER) == 40 && sizeof(BITMAPINFO) == 44, "bitmap info");
/* Five LONGs, eight BYTEs and the name: 20 + 8 + 32 = 60. */
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA");
#endif

#endif
