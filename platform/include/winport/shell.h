/* Special folders: CSIDL_APPDATA is $XDG_CONFIG_HOME (default ~/.config), CSIDL_PERSONAL is ~/Documents, and
   CSIDL_COMMON_APPDATA and CSIDL_LOCAL_APPDATA are $XDG_DATA_HOME (default ~/.local/share). */
#ifndef WINPORT_SHELL_H
#define WINPORT_SHELL_H

#include "types.h"

#ifndef S_OK
#define S_OK ((HRESULT)0L)
#endif
#ifndef S_FALSE
#define S_FALSE ((HRESULT)1L)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

#define CSIDL_PERSONAL 0x0005
#define CSIDL_APPDATA 0x001a
#define CSIDL_LOCAL_APPDATA 0x001c
#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_FLAG_DONT_VERIFY 0x4000
#define CSIDL_FLAG_CREATE 0x8000
#define CSIDL_FLAG_MASK 0xFF00

#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

WINPORT_BEGIN_C
/* TRUE when the folder exists (or was created with fCreate). */
WINPORT_API BOOL WINAPI SHGetSpecialFolderPathA(HWND hwndOwner, LPSTR lpszPath, int csidl, BOOL fCreate);
/* S_OK; S_FALSE when the folder is missing (the path is still given); E_INVALIDARG for an unknown folder or a
   user token; E_FAIL when the folder cannot be created. */
WINPORT_API HRESULT WINAPI SHGetFolderPathA(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);
WINPORT_END_C

#endif
