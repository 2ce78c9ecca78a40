// Window classes: registration, lookup by name or atom, class words.
#include <strings.h>

#include <cstring>
#include <map>

#include "user/internal.h"
#include "winport/base.h"

namespace wp::user {
namespace {

// Each class has its own allocation, so the pointers that windows keep in `cls` stay valid while
// the vector grows or other entries are erased. Atoms are handed out upwards from 0xC000, where
// Windows starts its string atoms; unregistering a class does not give its atom back.
struct ClassTable {
  std::vector<std::unique_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
};

// Allocated once and not deleted, so the table is still usable while static objects are destroyed
// at exit.
ClassTable &table() {
  static ClassTable *t = new ClassTable;
  return *t;
}

// Class names ignore case: "Edit" and "EDIT" are the same class.
bool sameName(const std::string &a, LPCSTR b) { return strcasecmp(a.c_str(), b) == 0; }

ATOM registerClass(const WNDCLASSEXA &wc) {
  // IS_INTRESOURCE comes before the look at the first character, because an atom in the pointer's
  // place must not be dereferenced. Extra sizes from 0 to 40000 bytes are accepted.
  if (!wc.lpszClassName || (!IS_INTRESOURCE(wc.lpszClassName) && !wc.lpszClassName[0]) || !wc.lpfnWndProc ||
      wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (IS_INTRESOURCE(wc.lpszClassName)) {  // classes are registered by name here
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The search does not look at hInstance, so a name can be registered once in the whole process,
  // whichever module asks.
  if (findClass(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_unique<WindowClass>();
  c->name = wc.lpszClassName;
  c->atom = table().nextAtom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->windowExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSmall = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // A textual menu name is copied, so the caller's buffer may go away after registration; menuName
  // then points into the class's own string. A numeric id travels in the pointer value itself and
  // is kept as it is.
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) {
    c->menuNameText = wc.lpszMenuName;
    c->menuName = c->menuNameText.c_str();
  } else {
    c->menuName = wc.lpszMenuName;
  }
  c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
  // Read before the move, which leaves `c` empty.
  const ATOM atom = c->atom;
  table().classes.push_back(std::move(c));
  return atom;
}

WindowClass *classOf(HWND hwnd) {
  Window *w = checkWindow(hwnd);
  return w ? w->cls : nullptr;
}

// An index of 0 or more is a byte offset into the class's extra bytes, a negative one selects a
// field. The whole value has to fit: with 8 extra bytes a DWORD at offset 4 is read, one at 5
// fails with ERROR_INVALID_INDEX.
ULONG_PTR classWord(WindowClass *c, int index, bool wide) {
  if (index >= 0) {
    const size_t size = wide ? sizeof(ULONG_PTR) : sizeof(DWORD);
    if (static_cast<size_t>(index) + size > c->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    ULONG_PTR value = 0;
    // The offset need not be aligned, hence the copy. For a DWORD the rest of `value` keeps its
    // zeros.
    std::memcpy(&value, c->extra.data() + index, size);
    return value;
  }
  switch (index) {
    case GCL_MENUNAME: return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCL_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCL_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCL_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCL_HICONSM: return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCL_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->windowExtra);
    case GCL_CBCLSEXTRA: return c->extra.size();
    case GCL_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

ULONG_PTR setClassWord(WindowClass *c, int index, LONG_PTR value, bool wide) {
  // Besides fetching the old value, this call sets the last error for an offset out of range, so
  // the check below just returns 0.
  const ULONG_PTR old = classWord(c, index, wide);
  if (index >= 0) {
    const size_t size = wide ? sizeof(ULONG_PTR) : sizeof(DWORD);
    if (static_cast<size_t>(index) + size > c->extra.size()) return 0;
    std::memcpy(c->extra.data() + index, &value, size);
    return old;
  }
  switch (index) {
    case GCL_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); break;
    case GCL_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCL_HICON: c->icon = reinterpret_cast<HICON>(value); break;
    case GCL_HICONSM: c->iconSmall = reinterpret_cast<HICON>(value); break;
    // Windows copy the procedure when they are created, so a new one reaches later windows and
    // leaves existing ones alone. The same goes for the window extra size below.
    case GCL_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c->style = static_cast<UINT>(value); break;
    case GCL_CBWNDEXTRA: c->windowExtra = static_cast<int>(value); break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

}  // namespace

// Accepts a name or an atom, told apart by IS_INTRESOURCE. The table keeps ownership; the pointer
// is good until the class is unregistered.
WindowClass *findClass(LPCSTR nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  for (auto &c : table().classes) {
    if (IS_INTRESOURCE(nameOrAtom) ? c->atom == LOWORD(reinterpret_cast<ULONG_PTR>(nameOrAtom))
                                   : sameName(c->name, nameOrAtom))
      return c.get();
  }
  return nullptr;
}

}  // namespace wp::user

using namespace wp::user;

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA *wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Zeroed first, so the small icon, which WNDCLASSA lacks, stays null.
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return registerClass(ex);
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA *wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return registerClass(*wc);
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
  WindowClass *c = findClass(name);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // CreateWindowExA raises the count and release() lowers it. Erasing a class still in use would
  // leave its windows with a dangling `cls`.
  if (c->windowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto &classes = table().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it)
    if (it->get() == c) {
      // Erasing invalidates the iterator, so the loop has to stop here.
      classes.erase(it);
      break;
    }
  return TRUE;
}

// Returns the atom as its true value. The name and a textual menu name point into the class
// record, so they must not be used after the class is unregistered.
BOOL WINAPI GetClassInfoExA(HINSTANCE, LPCSTR name, LPWNDCLASSEXA out) {
  WindowClass *c = findClass(name);
  if (!c || !out) {
    SetLastError(c ? ERROR_INVALID_PARAMETER : ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = static_cast<int>(c->extra.size());
  out->cbWndExtra = c->windowExtra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = c->menuName;
  out->lpszClassName = c->name.c_str();
  out->hIconSm = c->iconSmall;
  return c->atom;
}

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR name, LPWNDCLASSA out) {
  WNDCLASSEXA ex{};
  if (!out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const BOOL atom = GetClassInfoExA(instance, name, &ex);
  if (!atom) return FALSE;
  out->style = ex.style;
  out->lpfnWndProc = ex.lpfnWndProc;
  out->cbClsExtra = ex.cbClsExtra;
  out->cbWndExtra = ex.cbWndExtra;
  out->hInstance = ex.hInstance;
  out->hIcon = ex.hIcon;
  out->hCursor = ex.hCursor;
  out->hbrBackground = ex.hbrBackground;
  out->lpszMenuName = ex.lpszMenuName;
  out->lpszClassName = ex.lpszClassName;
  return atom;
}

int WINAPI GetClassNameA(HWND hwnd, LPSTR buffer, int max) {
  // A window of another process is named by what that process publishes of it.
  std::string name;
  // The local table is asked first; a handle found there takes the second branch, and a remote
  // record is used when there is no local window.
  if (Window *r = findWindow(hwnd) ? nullptr : findRemote(hwnd)) {
    RemoteInfo info;
    // This can fail although the record was found; the handle is then reported as invalid.
    if (!remoteWindowInfo(*r->remote, info)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    name = info.className;
  } else if (WindowClass *c = classOf(hwnd)) {
    name = c->name;
  } else {
    return 0;
  }
  if (!buffer || max <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return copyText(name, buffer, max);
}

// Values are cut to 32 bits; GetClassLongPtrA returns pointer-sized ones whole.
DWORD WINAPI GetClassLongA(HWND hwnd, int index) {
  WindowClass *c = classOf(hwnd);
  return c ? static_cast<DWORD>(classWord(c, index, false)) : 0;
}

DWORD WINAPI SetClassLongA(HWND hwnd, int index, LONG value) {
  WindowClass *c = classOf(hwnd);
  return c ? static_cast<DWORD>(setClassWord(c, index, value, false)) : 0;
}

// Extra bytes are read a pointer's width at a time: with 4 extra bytes, index 0 works in
// GetClassLongA but is out of range here on a 64-bit build.
ULONG_PTR WINAPI GetClassLongPtrA(HWND hwnd, int index) {
  WindowClass *c = classOf(hwnd);
  return c ? classWord(c, index, true) : 0;
}

ULONG_PTR WINAPI SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  WindowClass *c = classOf(hwnd);
  return c ? setClassWord(c, index, value, true) : 0;
}

}  // extern "C"
