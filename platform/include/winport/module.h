/* Modules: the program and the shared libraries it loads. An HMODULE is a 32-bit handle id. A name without a
   folder is looked for beside the program first, then by the system's library search; "x.dll" and "x" also stand
   for "x.so" and "libx.so". The names of the system libraries whose functions this layer provides (kernel32,
   user32, gdi32, shell32, ...) load the layer itself. */
#ifndef WINPORT_MODULE_H
#define WINPORT_MODULE_H

#include "types.h"

#define ERROR_BAD_EXE_FORMAT 193L

/* A generic function pointer that callers cast to the function's type. Declared returning void, the one function
   type that casts to any other without a warning. */
typedef void(WINAPI *FARPROC)(void);

WINPORT_BEGIN_C
/* Each successful call takes one reference; FreeLibrary drops one, and the last unloads the library. */
WINPORT_API HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
WINPORT_API BOOL WINAPI FreeLibrary(HMODULE hLibModule);
/* Exported names only: shared objects have no ordinals. NULL stands for the program. */
WINPORT_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
/* NULL gives the program; a name finds any loaded image (program or library) without taking a reference. */
WINPORT_API HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
WINPORT_API DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
/* Thread attach and detach notifications are never sent, so this only checks the module. */
WINPORT_API BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule);
WINPORT_END_C

#endif
