// The standard cursors, SetCursor and ShowCursor.
#include "user/cursor.h"

#include <map>

#include "winport/base.h"
#include "winport/input.h"

namespace wp::user {
namespace {

constexpr WORD kStandard[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                              32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};

HCURSOR g_cursor = nullptr;
int g_showCount = 0;

}  // namespace

HandleStore<Cursor, HandleKind::Cursor> &cursors() {
  static auto *store = new HandleStore<Cursor, HandleKind::Cursor>;
  return *store;
}

HCURSOR currentCursor(bool &shown) {
  shown = g_showCount >= 0;
  return g_cursor;
}

}  // namespace wp::user

using namespace wp::user;

extern "C" {

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance || !IS_INTRESOURCE(name)) {  // cursors of modules are resources, not part of the standard set
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const WORD id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
  static std::map<WORD, HCURSOR> loaded;
  if (auto it = loaded.find(id); it != loaded.end()) return it->second;
  for (WORD s : kStandard)
    if (s == id) {
      auto c = std::make_unique<Cursor>();
      c->standard = id;
      HCURSOR h = cursors().add<HCURSOR>(std::move(c));
      loaded[id] = h;
      return h;
    }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  if (cursor && !cursors().get(cursor)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  return old;
}

HCURSOR WINAPI GetCursor(void) { return cursors().get(g_cursor) ? g_cursor : nullptr; }

int WINAPI ShowCursor(BOOL show) { return show ? ++g_showCount : --g_showCount; }

// The standard cursors are shared: destroying one leaves it in place.
BOOL WINAPI DestroyCursor(HCURSOR cursor) {
  if (!cursors().get(cursor)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"
