// Drawing icons and cursors into DCs, and their images as bitmaps (GetIconInfo). An image without alpha is drawn
// through its masks (the AND mask, then the colours with XOR); a 32-bit image with alpha is blended.
#include <algorithm>
#include <cstring>

#include "user/cursor.h"
#include "winport/base.h"
#include "winport/gdi.h"
#include "winport/icons.h"
#include "winport/sysinfo.h"

namespace wp::user {
namespace {

// A top-down 32-bit DIB section holding `pixels` (0xAARRGGBB).
HBITMAP dibOf(const std::vector<uint32_t> &pixels, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void *bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bm) std::memcpy(bits, pixels.data(), pixels.size() * 4);
  return bm;
}

std::vector<uint32_t> maskPixels(const Cursor &c) {
  std::vector<uint32_t> out(c.mask.size());
  std::transform(c.mask.begin(), c.mask.end(), out.begin(), [](uint8_t m) { return m ? 0xFFFFFFu : 0u; });
  return out;
}

// The AND mask as a monochrome bitmap (rows of whole 16-bit words; 1 is white, where the screen shows through).
HBITMAP monochromeMask(const Cursor &c) {
  const int stride = (c.width + 15) / 16 * 2;
  std::vector<uint8_t> bits(size_t(stride) * c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.mask[size_t(y) * c.width + x]) bits[size_t(y) * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
  return CreateBitmap(c.width, c.height, 1, 1, bits.data());
}

// The colours with alpha premultiplied, as AlphaBlend takes them.
std::vector<uint32_t> premultiplied(const Cursor &c) {
  std::vector<uint32_t> out(c.colors.size());
  std::transform(c.colors.begin(), c.colors.end(), out.begin(), [](uint32_t p) {
    const uint32_t a = p >> 24;
    auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255 << shift; };
    return (a << 24) | channel(16) | channel(8) | channel(0);
  });
  return out;
}

// Copies a bitmap onto the DC's rectangle with a raster operation (or blends it); false when GDI refuses.
bool blit(HDC dc, RECT to, HDC memory, HBITMAP bm, const Cursor &c, DWORD rop, bool blend) {
  if (!bm) return false;
  HGDIOBJ old = SelectObject(memory, bm);
  const int w = to.right - to.left, h = to.bottom - to.top;
  const BLENDFUNCTION fn{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const bool ok = blend ? AlphaBlend(dc, to.left, to.top, w, h, memory, 0, 0, c.width, c.height, fn)
                        : StretchBlt(dc, to.left, to.top, w, h, memory, 0, 0, c.width, c.height, rop);
  SelectObject(memory, old);
  DeleteObject(bm);
  return ok;
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" {

BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background, UINT flags) {
  const Cursor *c = cursors().get(icon);
  if (!c) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if (c->standard) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (step != 0 || !(flags & DI_NORMAL) || (flags & ~UINT(DI_NORMAL | DI_COMPAT | DI_DEFAULTSIZE | DI_NOMIRROR))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const bool systemSize = flags & DI_DEFAULTSIZE;
  if (!cx) cx = systemSize ? GetSystemMetrics(c->icon ? SM_CXICON : SM_CXCURSOR) : c->width;
  if (!cy) cy = systemSize ? GetSystemMetrics(c->icon ? SM_CYICON : SM_CYCURSOR) : c->height;
  const RECT to{x, y, x + cx, y + cy};
  if (background && !FillRect(dc, &to, background)) return FALSE;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return FALSE;
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  const bool both = (flags & DI_NORMAL) == DI_NORMAL;
  bool ok = true;
  if (c->alpha && (flags & DI_IMAGE)) {
    ok = blit(dc, to, memory, dibOf(premultiplied(*c), c->width, c->height), *c, 0, true);
  } else {
    if (flags & DI_MASK)
      ok = blit(dc, to, memory, dibOf(maskPixels(*c), c->width, c->height), *c, both ? SRCAND : SRCCOPY, false);
    if (ok && (flags & DI_IMAGE))
      ok = blit(dc, to, memory, dibOf(c->colors, c->width, c->height), *c, both ? SRCINVERT : SRCCOPY, false);
  }
  if (oldMode) SetStretchBltMode(dc, oldMode);
  DeleteDC(memory);
  return ok;
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info) {
  const Cursor *c = cursors().get(icon);
  if (!c || !info) {
    SetLastError(c ? ERROR_INVALID_PARAMETER : ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if (c->standard) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  info->fIcon = c->icon;
  info->xHotspot = static_cast<DWORD>(c->hotSpot.x);
  info->yHotspot = static_cast<DWORD>(c->hotSpot.y);
  info->hbmMask = monochromeMask(*c);
  info->hbmColor = dibOf(c->colors, c->width, c->height);
  if (!info->hbmMask || !info->hbmColor) {
    DeleteObject(info->hbmMask);
    DeleteObject(info->hbmColor);
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"
