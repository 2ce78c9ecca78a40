/* Processes started by a program, the wait for a child's message loop, mutexes (named ones shared by the user's
   processes). WaitForSingleObject, which waits on their handles, is in base.h. */
#ifndef WINPORT_PROCESS_H
#define WINPORT_PROCESS_H

#include "base.h"
#include "types.h"

#define STARTF_USESHOWWINDOW 0x00000001
#define STARTF_USESIZE 0x00000002
#define STARTF_USEPOSITION 0x00000004
#define STARTF_USESTDHANDLES 0x00000100

#define CREATE_SUSPENDED 0x00000004
#define DETACHED_PROCESS 0x00000008
#define CREATE_NEW_CONSOLE 0x00000010
#define NORMAL_PRIORITY_CLASS 0x00000020
#define CREATE_NEW_PROCESS_GROUP 0x00000200
#define CREATE_NO_WINDOW 0x08000000

#define STILL_ACTIVE 259

typedef struct _STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

WINPORT_BEGIN_C
/* Starts a program. The command line follows the Windows quoting rules; a program named without a folder is
   looked for in the calling program's folder, the current folder and PATH, with or without a ".exe" ending.
   STARTF_USESHOWWINDOW passes wShowWindow to the child's first ShowWindow. The process and thread handles are
   closed with CloseHandle. */
WINPORT_API BOOL WINAPI CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine,
                                       LPSECURITY_ATTRIBUTES lpProcessAttributes,
                                       LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles,
                                       DWORD dwCreationFlags, LPVOID lpEnvironment, LPCSTR lpCurrentDirectory,
                                       LPSTARTUPINFOA lpStartupInfo, LPPROCESS_INFORMATION lpProcessInformation);
/* Returns 0 when the child's message loop first waits for input, WAIT_TIMEOUT after dwMilliseconds, WAIT_FAILED
   when the child ended (or does not use this layer) before. */
WINPORT_API DWORD WINAPI WaitForInputIdle(HANDLE hProcess, DWORD dwMilliseconds);
WINPORT_API BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
WINPORT_API BOOL WINAPI TerminateProcess(HANDLE hProcess, UINT uExitCode);
WINPORT_API void WINAPI GetStartupInfoA(LPSTARTUPINFOA lpStartupInfo);
WINPORT_API DWORD WINAPI GetCurrentProcessId(void);
/* The pseudo handle (HANDLE)-1 that stands for the calling process in the calls that take a process handle; it
   needs no closing. */
WINPORT_API HANDLE WINAPI GetCurrentProcess(void);
/* Whether the process (the calling one's pseudo handle, or a child's handle from CreateProcessA) is a 32-bit
   program running on a 64-bit system, as WOW64 runs 32-bit programs on 64-bit Windows. FALSE with
   ERROR_INVALID_HANDLE for another handle, ERROR_INVALID_PARAMETER without an answer field, ERROR_ACCESS_DENIED
   when the process's program cannot be read. */
WINPORT_API BOOL WINAPI IsWow64Process(HANDLE hProcess, PBOOL Wow64Process);
WINPORT_API DWORD WINAPI GetCurrentThreadId(void);

/* A named mutex exists for the user while any of the user's processes holds a handle to it; creating one that
   exists returns a handle and sets the last error to ERROR_ALREADY_EXISTS (bInitialOwner is then ignored). A
   mutex is owned by a thread, recursively; its handles in one process share it. An owner that ends, or closes the
   process's last handle, without releasing it leaves it abandoned: the next wait returns WAIT_ABANDONED. */
WINPORT_API HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
/* A handle to the named mutex when it exists (the access and inherit arguments are not used); nullptr with
   ERROR_FILE_NOT_FOUND when it does not. */
WINPORT_API HANDLE WINAPI OpenMutexA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName);
WINPORT_API BOOL WINAPI ReleaseMutex(HANDLE hMutex);
WINPORT_END_C

#endif
