/*
 * Turns a bitmap stored in a metafile record into a 32-bit top-down DIB section that the caller
 * has to delete. For a packed bitmap the size of header and colour table is worked out first,
 * since the bits follow directly; both ranges then go through the same checks as separately stored
 * ones. Input that fails a check gives null.
 */
#include "metafile/dib_record.h"

#include <cstring>

#include "gdi/bitmap.h"
#include "winport/gdi.h"

namespace wp::metafile {

namespace {
// 16,777,216 pixels, or 64 MiB at four bytes each: 4096 by 4096 just passes.
constexpr uint32_t kMaxDibPixels = 1u << 24;

// Bytes of the BITMAPINFO at `at`: header, masks and colour table; 0 when it does not hold together.
size_t infoSize(SpanReader &r, size_t at) {
  if (!r.has(at, sizeof(BITMAPINFOHEADER))) return 0;
  BITMAPINFOHEADER h;
  // Copied out because a header inside a record need not be aligned.
  std::memcpy(&h, r.data() + at, sizeof h);
  if (h.biSize < sizeof h || h.biSize > r.size()) return 0;
  return h.biSize + size_t(gdi::colorTableSize(h)) * 4;
}
}  // namespace

// A bitmap from a record's BITMAPINFO and bits, checked to lie inside the record; 32-bit top-down, alpha kept.
HBITMAP dibFromRecord(SpanReader &r, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits,
                      const BITMAPINFO **infoOut, const void **bitsOut) {
  if (cbBmi < sizeof(BITMAPINFOHEADER) || !r.has(offBmi, cbBmi) || !r.has(offBits, cbBits)) return nullptr;
  BITMAPINFOHEADER h;
  std::memcpy(&h, r.data() + offBmi, sizeof(h));
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart. As 2147483648
  // it then fails the pixel limit.
  const int64_t w = h.biWidth, hh = h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight;
  if (h.biSize < sizeof(h) || h.biSize > cbBmi || w <= 0 || hh <= 0 || w * hh > kMaxDibPixels || h.biPlanes != 1)
    return nullptr;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32)))
    return nullptr;
  const int bpp = h.biBitCount;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
  const size_t table = size_t(gdi::colorTableSize(h)) * 4;
  if (h.biSize + table > cbBmi) return nullptr;
  const size_t stride = size_t(gdi::dibStride(static_cast<int>(w), bpp));
  if (stride * size_t(hh) > cbBits) return nullptr;
  const auto *info = reinterpret_cast<const BITMAPINFO *>(r.data() + offBmi);
  const void *bits = r.data() + offBits;
  BITMAPINFO top{};
  top.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  top.bmiHeader.biWidth = static_cast<LONG>(w);
  top.bmiHeader.biHeight = -static_cast<LONG>(hh);
  top.bmiHeader.biPlanes = 1;
  top.bmiHeader.biBitCount = 32;
  void *out = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &top, DIB_RGB_COLORS, &out, nullptr, 0);
  if (!bm) return nullptr;
  // Rows are copied directly to keep the alpha bytes. A bottom-up source is flipped: with three
  // rows, output row 0 comes from source row 2.
  if (bpp == 32 && h.biCompression == BI_RGB) {
    for (int64_t y = 0; y < hh; ++y) {
      const int64_t src = h.biHeight < 0 ? y : hh - 1 - y;
      std::memcpy(static_cast<uint8_t *>(out) + y * w * 4, static_cast<const uint8_t *>(bits) + src * stride,
                  size_t(w) * 4);
    }
  } else {
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    StretchDIBits(mem, 0, 0, static_cast<int>(w), static_cast<int>(hh), 0, 0, static_cast<int>(w), static_cast<int>(hh),
                  bits, info, DIB_RGB_COLORS, SRCCOPY);
    // The bitmap has to leave the DC before it is handed out, as it can be selected into one DC at
    // a time.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  // Both pointers lead into the record's own data and last no longer than it does.
  if (infoOut) *infoOut = info;
  if (bitsOut) *bitsOut = bits;
  return bm;
}

HBITMAP packedDibFromRecord(SpanReader &r, size_t at) {
  const size_t info = infoSize(r, at);
  if (!info || !r.has(at, info)) return nullptr;
  // infoSize and the check above keep at + info within the record, so the subtraction cannot wrap;
  // whatever follows counts as bits.
  return dibFromRecord(r, at, info, at + info, r.size() - at - info, nullptr, nullptr);
}

}  // namespace wp::metafile
