/* Files, folders and paths. Paths are POSIX paths: "/" separates, and a "\" in a path a caller passes is read as
   "/". When the exact name of a file or folder is missing, the one name in its folder that differs only in case is
   used instead. Files are opened for synchronous use only; share modes are enforced between the handles of this
   process. The read-only attribute is a file without any write permission bit. */
#ifndef WINPORT_FILES_H
#define WINPORT_FILES_H

#include "types.h"

#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define GENERIC_EXECUTE 0x20000000L
#define GENERIC_ALL 0x10000000L

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_DEVICE 0x00000040
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_ATTRIBUTE_SPARSE_FILE 0x00000200
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800
#define FILE_ATTRIBUTE_OFFLINE 0x00001000
#define FILE_ATTRIBUTE_NOT_CONTENT_INDEXED 0x00002000
#define FILE_ATTRIBUTE_ENCRYPTED 0x00004000
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

/* Flags of CreateFileA. FILE_FLAG_OVERLAPPED is refused (ERROR_NOT_SUPPORTED): all I/O is synchronous. */
#define FILE_FLAG_WRITE_THROUGH 0x80000000
#define FILE_FLAG_OVERLAPPED 0x40000000
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

/* Kinds of GetFileType: a file or folder on disk, a device, a FIFO or socket. */
#define FILE_TYPE_UNKNOWN 0x0000
#define FILE_TYPE_DISK 0x0001
#define FILE_TYPE_CHAR 0x0002
#define FILE_TYPE_PIPE 0x0003

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

/* Error codes of this area beyond those of base.h. */
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_GEN_FAILURE 31L
#define ERROR_BUFFER_OVERFLOW 111L
#define ERROR_NEGATIVE_SEEK 131L

/* Asynchronous I/O is not offered: the structure stays incomplete, and ReadFile/WriteFile refuse a non-NULL one. */
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

/* The 16-bit style file calls. An HFILE is the 32-bit id of a file handle. */
#define OF_READ 0x00000000
#define OF_WRITE 0x00000001
#define OF_READWRITE 0x00000002
#define OF_SHARE_COMPAT 0x00000000
#define OF_SHARE_EXCLUSIVE 0x00000010
#define OF_SHARE_DENY_WRITE 0x00000020
#define OF_SHARE_DENY_READ 0x00000030
#define OF_SHARE_DENY_NONE 0x00000040
#define OF_PARSE 0x00000100
#define OF_DELETE 0x00000200
#define OF_CREATE 0x00001000
#define OF_EXIST 0x00004000
#define OF_REOPEN 0x00008000

#define OFS_MAXPATHNAME 128
typedef struct _OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  WORD Reserved1;
  WORD Reserved2;
  CHAR szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT, *POFSTRUCT;

/* Buffer sizes of _splitpath and _makepath. */
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

#ifdef __cplusplus
static_assert(sizeof(WIN32_FIND_DATAA) == 320, "WIN32_FIND_DATAA");
static_assert(sizeof(OFSTRUCT) == 136, "OFSTRUCT");
#endif

WINPORT_BEGIN_C
/* Closes a handle of any kind that is closed this way (files, searches, and the kinds of other areas). */
WINPORT_API BOOL WINAPI CloseHandle(HANDLE hObject);

WINPORT_API HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                                      LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                                      DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
WINPORT_API BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                                 LPOVERLAPPED lpOverlapped);
WINPORT_API BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                                  LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
WINPORT_API DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh,
                                        DWORD dwMoveMethod);
WINPORT_API BOOL WINAPI SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                                         DWORD dwMoveMethod);
WINPORT_API DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
WINPORT_API BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);
WINPORT_API DWORD WINAPI GetFileType(HANDLE hFile);
WINPORT_API BOOL WINAPI SetEndOfFile(HANDLE hFile);
WINPORT_API BOOL WINAPI FlushFileBuffers(HANDLE hFile);

WINPORT_API BOOL WINAPI DeleteFileA(LPCSTR lpFileName);
WINPORT_API BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
WINPORT_API BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
WINPORT_API BOOL WINAPI CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
WINPORT_API DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName);
/* Only FILE_ATTRIBUTE_READONLY is stored; NORMAL, ARCHIVE and DIRECTORY are accepted and carry nothing. */
WINPORT_API BOOL WINAPI SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes);
WINPORT_API BOOL WINAPI CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
WINPORT_API BOOL WINAPI RemoveDirectoryA(LPCSTR lpPathName);

WINPORT_API DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR *lpFilePart);
WINPORT_API DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
WINPORT_API BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName);
/* The layer's per-user folder, which holds WIN.INI and profile files named without a folder. */
WINPORT_API UINT WINAPI GetWindowsDirectoryA(LPSTR lpBuffer, UINT uSize);
/* $TMPDIR, else /tmp, always with a trailing "/". */
WINPORT_API DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);
/* Forms "<path>/<up to 3 prefix chars><hex number>.tmp" in a buffer of MAX_PATH; with uUnique 0 also creates it. */
WINPORT_API UINT WINAPI GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

/* Patterns use "*" and "?" on the last path component, matched without regard to case; entries come sorted. */
WINPORT_API HANDLE WINAPI FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
WINPORT_API BOOL WINAPI FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
WINPORT_API BOOL WINAPI FindClose(HANDLE hFindFile);

WINPORT_API HFILE WINAPI _lcreat(LPCSTR lpPathName, int iAttribute);
WINPORT_API HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite);
WINPORT_API UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes);
WINPORT_API UINT WINAPI _lwrite(HFILE hFile, LPCSTR lpBuffer, UINT uBytes);
WINPORT_API LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin);
WINPORT_API HFILE WINAPI _lclose(HFILE hFile);
WINPORT_API HFILE WINAPI OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle);

/* Path splitting on POSIX paths: "/" and "\" both separate, and the drive is always empty. */
WINPORT_API void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext);
WINPORT_API void _makepath(char *path, const char *drive, const char *dir, const char *fname, const char *ext);
WINPORT_END_C

#endif
