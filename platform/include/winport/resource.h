/* Resources compiled into a module by winport-rc: lookup, loading and string tables. */
#ifndef WINPORT_RESOURCE_H
#define WINPORT_RESOURCE_H

#include "types.h"

#define MAKEINTRESOURCEA(i) ((LPSTR)(ULONG_PTR)((WORD)(i)))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONTDIR MAKEINTRESOURCEA(7)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEA(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_DLGINCLUDE MAKEINTRESOURCEA(17)
#define RT_PLUGPLAY MAKEINTRESOURCEA(19)
#define RT_VXD MAKEINTRESOURCEA(20)
#define RT_ANICURSOR MAKEINTRESOURCEA(21)
#define RT_ANIICON MAKEINTRESOURCEA(22)
#define RT_HTML MAKEINTRESOURCEA(23)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

/* Languages as resources carry them (MAKELANGID). */
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_US 0x01

#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L

WINPORT_BEGIN_C
/* hModule NULL is the program. Names and types are MAKEINTRESOURCEA ids, "#123" texts or case-insensitive names. */
WINPORT_API HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
/* wLanguage 0 (neutral) takes the program's language (US English), then neutral, then any. */
WINPORT_API HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
WINPORT_API HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
/* The resource's bytes; read-only. */
WINPORT_API LPVOID WINAPI LockResource(HGLOBAL hResData);
WINPORT_API DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
/* Resources stay loaded while their module lives; returns FALSE as the 32-bit original does. */
WINPORT_API BOOL WINAPI FreeResource(HGLOBAL hResData);
/* Copies string uID (converted to Windows-1252) and a NUL into the buffer, at most cchBufferMax - 1 characters;
   returns the characters copied, 0 when the string does not exist. */
WINPORT_API int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

/* Called by the code winport-rc generates: a module's compiled resources appear on load and go on unload. */
WINPORT_API void winport_register_resources(const void *blob, size_t size);
WINPORT_API void winport_unregister_resources(const void *blob);
WINPORT_END_C

#endif
