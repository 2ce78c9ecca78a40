// Clipboard conversions between the store and the display.
#include "display/clipboard_convert.h"

#include <cairo.h>

#include <cstring>

#include "clipboard/objects.h"
#include "winport/clipformats.h"
#include "winport/gdi.h"

namespace wp::display {
namespace {

// Rewrites clipboard data between the stored and the exchanged forms. Text is handled byte by
// byte, changing only line ends and the closing NUL. Pictures pass through a cairo image surface,
// and cairo's PNG writer and reader reach the strings through two callbacks. A picture that fails
// on the way comes back as an empty string.
cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct PngReader {
  const std::string *bytes;
  size_t at;
};

cairo_status_t readBytes(void *closure, unsigned char *data, unsigned int length) {
  auto *r = static_cast<PngReader *>(closure);
  // Compared by subtraction, which cannot wrap because the position never passes the size. Input
  // cut short thus becomes a read error, and the surface ends up with a failed status.
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string storeTextToLines(const std::string &bytes) {
  // Without a NUL, find gives npos and the whole string is taken.
  std::string text = bytes.substr(0, bytes.find('\0'));
  std::string out;
  // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR stays.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
  return out;
}

std::string linesToStoreText(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An LF already preceded by CR gets no second one, so "a\nb" and "a\r\nb" both give "a\r\nb".
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
    out.push_back(text[i]);
  }
  out.push_back('\0');
  return out;
}

std::string pictureAsPng(const std::string &dib) {
  HBITMAP bitmap = static_cast<HBITMAP>(clipboard::handleFor(CF_BITMAP, dib));
  if (!bitmap) return {};
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  std::string png;
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, info.bmWidth, info.bmHeight);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = info.bmWidth;
  bi.bmiHeader.biHeight = -info.bmHeight;  // top-down, as the surface
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  cairo_surface_flush(s);
  // GetDIBits writes 32-bit rows without gaps, so the surface's stride must be exactly four bytes
  // per pixel; a partial read also counts as failure and leaves the PNG empty.
  const bool read = cairo_image_surface_get_stride(s) == info.bmWidth * 4 &&
                    GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), cairo_image_surface_get_data(s), &bi,
                              DIB_RGB_COLORS) == info.bmHeight;
  DeleteDC(dc);
  DeleteObject(bitmap);
  cairo_surface_mark_dirty(s);
  if (read) cairo_surface_write_to_png_stream(s, appendBytes, &png);
  cairo_surface_destroy(s);
  return png;
}

std::string pngAsPicture(const std::string &png) {
  PngReader reader{&png, 0};
  cairo_surface_t *s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  std::string dib;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(w) * h * 4;
    dib.assign(reinterpret_cast<const char *>(&header), sizeof header);
    const unsigned char *data = cairo_image_surface_get_data(s);
    // A positive biHeight means the bottom row comes first, hence the backward walk. Copying w * 4
    // bytes leaves out any padding in the stride.
    for (int y = h - 1; y >= 0; --y) dib.append(reinterpret_cast<const char *>(data + y * stride), w * 4u);
  }
  cairo_surface_destroy(s);
  return dib;
}

}  // namespace wp::display
