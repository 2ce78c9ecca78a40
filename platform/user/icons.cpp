// LoadImageA and the calls built on it, and destroying icons and cursors. Shared images (LR_SHARED, and so every
// LoadIconA and LoadCursorA) are loaded once per module, name and size and live as long as the process.
#include <map>
#include <string>
#include <tuple>

#include "user/bitmap_resource.h"
#include "user/icon_image.h"
#include "winport/base.h"
#include "winport/gdi.h"
#include "winport/icons.h"
#include "winport/input.h"

namespace wp::user {
namespace {

// A resource name as a key: "#id" for numbers, the upper-case text for names.
std::string nameKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
  std::string key = name;
  for (char &c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

HICON loadIconOrCursor(HINSTANCE module, LPCSTR name, bool icon, int cx, int cy, UINT flags) {
  if (!module) {
    if (!icon) return standardCursor(name);
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);  // the layer has no system icons
    return nullptr;
  }
  using Key = std::tuple<HINSTANCE, bool, std::string, int, int>;
  static std::map<Key, HICON> shared;
  const bool share = flags & LR_SHARED;
  const Key key{module, icon, nameKey(name), cx, cy};
  if (share)
    if (auto it = shared.find(key); it != shared.end() && cursors().get(it->second)) return it->second;
  std::unique_ptr<Cursor> c = loadIconResource(module, name, icon, cx, cy, flags & LR_DEFAULTSIZE);
  if (!c) return nullptr;
  c->shared = share;
  HICON h = cursors().add<HICON>(std::move(c));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  if (h && share) shared[key] = h;
  return h;
}

BOOL destroy(HICON h) {
  Cursor *c = cursors().get(h);
  if (!c) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if (!c->shared) cursors().take(h);
  return TRUE;
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" {

HANDLE WINAPI LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (flags & ~UINT(LR_DEFAULTSIZE | LR_SHARED | LR_CREATEDIBSECTION)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (!name || cx < 0 || cy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  switch (type) {
    case IMAGE_ICON:
    case IMAGE_CURSOR: return loadIconOrCursor(module, name, type == IMAGE_ICON, cx, cy, flags);
    case IMAGE_BITMAP: {
      if (!module) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);  // the layer has no system bitmaps
        return nullptr;
      }
      HBITMAP bm = loadBitmapResource(module, name, flags & LR_CREATEDIBSECTION);
      BITMAP info;
      if (bm && (cx || cy) && GetObjectA(bm, sizeof info, &info) &&
          ((cx && info.bmWidth != cx) || (cy && info.bmHeight != cy))) {
        DeleteObject(bm);  // stretching bitmaps while loading is not offered
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
      }
      return bm;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HICON WINAPI LoadIconA(HINSTANCE module, LPCSTR name) {
  return static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE module, LPCSTR name) {
  return static_cast<HCURSOR>(LoadImageA(module, name, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE module, LPCSTR name) {
  return static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, 0));
}

BOOL WINAPI DestroyIcon(HICON icon) { return destroy(icon); }

BOOL WINAPI DestroyCursor(HCURSOR cursor) { return destroy(cursor); }

}  // extern "C"
