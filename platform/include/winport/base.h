/* Last-error value, time and debug output. */
#ifndef WINPORT_BASE_H
#define WINPORT_BASE_H

#include "types.h"

#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_DIRECTORY 267L
#define ERROR_NOT_OWNER 288L
#define ERROR_INVALID_ADDRESS 487L
#define ERROR_ARITHMETIC_OVERFLOW 534L
#define ERROR_CANCELLED 1223L
#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_INVALID_CURSOR_HANDLE 1402L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_INVALID_FLAGS 1004L

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 258L
#define WAIT_FAILED 0xFFFFFFFF

WINPORT_BEGIN_C
WINPORT_API DWORD WINAPI GetLastError(void);
WINPORT_API void WINAPI SetLastError(DWORD dwErrCode);

/* Milliseconds since the process's clock started; wraps after 49.7 days like the original. */
WINPORT_API DWORD WINAPI GetTickCount(void);
WINPORT_API void WINAPI Sleep(DWORD dwMilliseconds);
WINPORT_API void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime);
WINPORT_API void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime);
WINPORT_API void WINAPI GetSystemTimeAsFileTime(LPFILETIME lpFileTime);
WINPORT_API BOOL WINAPI FileTimeToSystemTime(const FILETIME *lpFileTime, LPSYSTEMTIME lpSystemTime);
WINPORT_API BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME *lpSystemTime, LPFILETIME lpFileTime);

/* Process handles are signalled when the process has ended, mutexes when no thread owns them (the wait takes
   ownership). */
WINPORT_API DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

/* Writes the text to the program's log (stderr unless redirected with winport_set_log). */
WINPORT_API void WINAPI OutputDebugStringA(LPCSTR lpOutputString);
WINPORT_END_C

/* The layer's log: message boxes, beeps and debug strings are written here. Default: standard error.
   winport_set_log_fd(-1) turns the log off. */
WINPORT_BEGIN_C
WINPORT_API void winport_set_log_fd(int fd);
WINPORT_API void winport_log(const char *format, ...) __attribute__((format(printf, 1, 2)));
/* The longest a call waits for another process that does not answer: DdeConnect for a server's answer, and
   ShowWindow, SetForegroundWindow and BringWindowToTop on another process's window (their change still takes
   effect when that process answers later). 20000 ms unless set; returns the previous value. */
WINPORT_API DWORD winport_set_peer_wait(DWORD milliseconds);
/* The process's file-creation mask, read without changing it (the permission bits a new file does not get). */
WINPORT_API unsigned winport_current_umask(void);
WINPORT_END_C

#endif
