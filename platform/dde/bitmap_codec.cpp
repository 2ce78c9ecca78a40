// CF_BITMAP objects: size, whether monochrome, and the pixels as 32-bit rows, top row first.
#include <cstring>

#include "base/handle_table.h"
#include "dde/objects.h"
#include "winport/clipformats.h"
#include "winport/gdi.h"

namespace wp::dde {
namespace {

struct SavedBitmap {
  int32_t width;
  int32_t height;
  uint32_t bitsPixel;  // 1 or 32
  uint32_t reserved;
};

BITMAPINFO topDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool saveBitmap(uint32_t handle, std::string &out) {
  const HBITMAP h = makeHandle<HBITMAP>(handle);
  BITMAP bm{};
  if (GetObjectType(h) != OBJ_BITMAP || GetObjectA(h, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 ||
      bm.bmHeight <= 0)
    return false;
  const SavedBitmap head{bm.bmWidth, bm.bmHeight, bm.bmBitsPixel == 1 ? 1u : 32u, 0};
  const size_t pixels = size_t(bm.bmWidth) * size_t(bm.bmHeight) * 4;
  out.assign(reinterpret_cast<const char *>(&head), sizeof head);
  out.resize(sizeof head + pixels);
  BITMAPINFO info = topDown32(bm.bmWidth, bm.bmHeight);
  const HDC dc = CreateCompatibleDC(nullptr);
  const int rows = dc ? GetDIBits(dc, h, 0, bm.bmHeight, out.data() + sizeof head, &info, DIB_RGB_COLORS) : 0;
  if (dc) DeleteDC(dc);
  return rows == bm.bmHeight;
}

uint32_t loadBitmap(const uint8_t *bytes, size_t size) {
  SavedBitmap head;
  if (size < sizeof head) return 0;
  std::memcpy(&head, bytes, sizeof head);
  if (head.width <= 0 || head.height <= 0 || (head.bitsPixel != 1 && head.bitsPixel != 32) ||
      uint64_t(head.width) * uint64_t(head.height) * 4 != size - sizeof head)
    return 0;
  const HBITMAP h = CreateBitmap(head.width, head.height, 1, head.bitsPixel, nullptr);
  if (!h) return 0;
  const BITMAPINFO info = topDown32(head.width, head.height);
  if (SetDIBits(nullptr, h, 0, head.height, bytes + sizeof head, &info, DIB_RGB_COLORS) != head.height) {
    DeleteObject(h);
    return 0;
  }
  return handleId(h);
}

void releaseBitmap(uint32_t handle) { DeleteObject(makeHandle<HBITMAP>(handle)); }

}  // namespace

const ObjectCodec kBitmapCodec{CF_BITMAP, saveBitmap, loadBitmap, releaseBitmap};

}  // namespace wp::dde
