/* Clipboard format ids: the standard formats by number, registered formats (0xC000 and above) by name, the same
   id for the same name in every process of the user. DDE carries data in these formats. */
#ifndef WINPORT_CLIPFORMATS_H
#define WINPORT_CLIPFORMATS_H

#include "types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17

WINPORT_BEGIN_C
/* The id of a format name (compared without regard to case), registering it when new; 0 on failure. */
WINPORT_API UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat);
/* Copies the name of a registered format; returns its length, or 0 for standard or unknown ids. */
WINPORT_API int WINAPI GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount);
WINPORT_END_C

#endif
