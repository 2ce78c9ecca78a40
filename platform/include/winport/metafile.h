/* Metafiles: enhanced metafiles (recording DCs, files and memory, playback onto any DC) and Windows metafiles
   (placeable .wmf files, CF_METAFILEPICT). */
#ifndef WINPORT_METAFILE_H
#define WINPORT_METAFILE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ENHMETA_SIGNATURE 0x464D4520

typedef RECT RECTL;
typedef SIZE SIZEL;

typedef struct tagENHMETAHEADER {
  DWORD iType;
  DWORD nSize;
  RECTL rclBounds; /* inclusive, reference-device pixels */
  RECTL rclFrame;  /* inclusive, 0.01 mm */
  DWORD dSignature;
  DWORD nVersion;
  DWORD nBytes;
  DWORD nRecords;
  WORD nHandles;
  WORD sReserved;
  DWORD nDescription;
  DWORD offDescription;
  DWORD nPalEntries;
  SIZEL szlDevice;
  SIZEL szlMillimeters;
  DWORD cbPixelFormat;
  DWORD offPixelFormat;
  DWORD bOpenGL;
  SIZEL szlMicrometers;
} ENHMETAHEADER, *PENHMETAHEADER, *LPENHMETAHEADER;

/* The picture of CF_METAFILEPICT. Its layout is the 16 bytes of the 32-bit original: the metafile is named by the
   32-bit id of its handle (HandleToUlong / UlongToHandle). */
typedef struct tagMETAFILEPICT {
  LONG mm;
  LONG xExt;
  LONG yExt;
  DWORD hMF;
} METAFILEPICT, *LPMETAFILEPICT;

/* One record of an enhanced metafile as EnumEnhMetaFile hands it over: type, size in bytes, parameters. */
typedef struct tagENHMETARECORD {
  DWORD iType;
  DWORD nSize;
  DWORD dParm[1];
} ENHMETARECORD, *PENHMETARECORD, *LPENHMETARECORD;

typedef struct tagHANDLETABLE {
  HGDIOBJ objectHandle[1];
} HANDLETABLE, *PHANDLETABLE, *LPHANDLETABLE;

typedef int(CALLBACK *ENHMFENUMPROC)(HDC hdc, HANDLETABLE *lpht, const ENHMETARECORD *lpmr, int nHandles, LPARAM data);

#define EMR_EXTTEXTOUTA 83

typedef struct tagEMR {
  DWORD iType;
  DWORD nSize;
} EMR, *PEMR;

typedef POINT POINTL;

typedef struct tagEMRTEXT {
  POINTL ptlReference;
  DWORD nChars;
  DWORD offString; /* from the start of the record */
  DWORD fOptions;
  RECTL rcl;
  DWORD offDx; /* from the start of the record */
} EMRTEXT, *PEMRTEXT;

typedef struct tagEMREXTTEXTOUTA {
  EMR emr;
  RECTL rclBounds; /* inclusive, device units */
  DWORD iGraphicsMode;
  FLOAT exScale;
  FLOAT eyScale;
  EMRTEXT emrtext;
} EMREXTTEXTOUTA, *PEMREXTTEXTOUTA;

WINPORT_API HDC WINAPI CreateEnhMetaFileA(HDC hdcRef, LPCSTR lpFilename, const RECT *lprc, LPCSTR lpDesc);
WINPORT_API HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc);
WINPORT_API HENHMETAFILE WINAPI GetEnhMetaFileA(LPCSTR lpName);
WINPORT_API HENHMETAFILE WINAPI CopyEnhMetaFileA(HENHMETAFILE hEnh, LPCSTR lpFileName);
WINPORT_API UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE hEMF, UINT nSize, LPBYTE lpData);
WINPORT_API HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT nSize, const BYTE *pb);
WINPORT_API UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, LPENHMETAHEADER lpEnhMetaHeader);
WINPORT_API BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT *lprect);
/* Hands every record, header and end record included, to proc in order until it returns 0 (then FALSE). Only
   without a DC (hdc NULL, lpRect unused): playing records while enumerating them fails with
   ERROR_CALL_NOT_IMPLEMENTED. */
WINPORT_API BOOL WINAPI EnumEnhMetaFile(HDC hdc, HENHMETAFILE hmf, ENHMFENUMPROC proc, LPVOID param,
                                        const RECT *lpRect);
WINPORT_API BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE hmf);

WINPORT_API HDC WINAPI CreateMetaFileA(LPCSTR pszFile);
WINPORT_API HMETAFILE WINAPI CloseMetaFile(HDC hdc);
WINPORT_API HMETAFILE WINAPI GetMetaFileA(LPCSTR lpName); /* plain or placeable files */
WINPORT_API BOOL WINAPI DeleteMetaFile(HMETAFILE hmf);
WINPORT_API BOOL WINAPI PlayMetaFile(HDC hdc, HMETAFILE hmf);
WINPORT_API UINT WINAPI GetMetaFileBitsEx(HMETAFILE hMF, UINT cbBuffer, LPVOID lpData);
WINPORT_API HMETAFILE WINAPI SetMetaFileBitsEx(UINT cbBuffer, const BYTE *lpData);
WINPORT_API HENHMETAFILE WINAPI SetWinMetaFileBits(UINT nSize, const BYTE *lpMeta16Data, HDC hdcRef,
                                                   const METAFILEPICT *lpMFP);
WINPORT_API UINT WINAPI GetWinMetaFileBits(HENHMETAFILE hemf, UINT cbData16, LPBYTE pData16, INT iMapMode, HDC hdcRef);

#ifdef __cplusplus
}
#endif

#endif
