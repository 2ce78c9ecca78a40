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
// At 0 the cursor shows. One ShowCursor(FALSE) makes it -1 and hides it; two need two
// ShowCursor(TRUE) to bring it back.
int g_showCount = 0;

}  // namespace

HandleStore<Cursor, HandleKind::Cursor> &cursors() {
  // Never freed, so handles can still be looked up while static objects are destroyed at exit.
  static auto *store = new HandleStore<Cursor, HandleKind::Cursor>;
  return *store;
}

HCURSOR standardCursor(LPCSTR name) {
  // A name given as a string becomes 0, which is not in kStandard, so it ends in the error below.
  const WORD id = IS_INTRESOURCE(name) ? LOWORD(reinterpret_cast<ULONG_PTR>(name)) : 0;
  static std::map<WORD, HCURSOR> loaded;
  if (auto it = loaded.find(id); it != loaded.end()) return it->second;
  for (WORD s : kStandard)
    if (s == id) {
      auto c = std::make_unique<Cursor>();
      c->standard = id;
      c->shared = true;
      HCURSOR h = cursors().add<HCURSOR>(std::move(c));
      // Only a real handle is remembered; after a failed add the next call tries again.
      if (h) loaded[id] = h;
      return h;
    }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HCURSOR currentCursor(bool &shown) {
  shown = g_showCount >= 0;
  return g_cursor;
}

}  // namespace wp::user

using namespace wp::user;

extern "C" {

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  if (cursor && !cursors().get(cursor)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return nullptr;
  }
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  return old;
}

// g_cursor is not cleared when its cursor is destroyed, so the handle is looked up again here.
HCURSOR WINAPI GetCursor(void) { return cursors().get(g_cursor) ? g_cursor : nullptr; }

int WINAPI ShowCursor(BOOL show) { return show ? ++g_showCount : --g_showCount; }

}  // extern "C"
