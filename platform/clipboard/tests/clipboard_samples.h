// The data the clipboard tests put on the clipboard in one process and check in another.
#pragma once

#include <cstring>
#include <string>

#include "winport.h"

namespace cliptest {

inline const std::string kText("first line\r\nsecond\tcell\r\n", 26);
inline const char kFormatName[] = "KORVEX8";
constexpr int kBitmapWidth = 3, kBitmapHeight = 2;

inline COLORREF samplePixel(int x, int y) { return RGB(10 + 40 * x, 20 + 50 * y, 200 - 30 * x * y); }

inline std::string sampleBinary() {
  std::string bytes(300, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 1);
  return bytes;
}

inline HGLOBAL blockOf(const std::string &bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

inline std::string bytesOf(HGLOBAL h) {
  const void *p = GlobalLock(h);
  std::string bytes(static_cast<const char *>(p), GlobalSize(h));
  GlobalUnlock(h);
  return bytes;
}

inline HBITMAP sampleBitmap() {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kBitmapWidth, kBitmapHeight);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < kBitmapHeight; ++y)
    for (int x = 0; x < kBitmapWidth; ++x) SetPixel(dc, x, y, samplePixel(x, y));
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// The first pixel of a bitmap that differs from the sample, as y * width + x, or -1 when all match.
inline int bitmapMismatch(HBITMAP bitmap) {
  BITMAP bm{};
  if (GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm || bm.bmWidth != kBitmapWidth || bm.bmHeight != kBitmapHeight)
    return 1000;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  int mismatch = -1;
  for (int y = 0; y < kBitmapHeight && mismatch < 0; ++y)
    for (int x = 0; x < kBitmapWidth && mismatch < 0; ++x)
      if (GetPixel(dc, x, y) != samplePixel(x, y)) mismatch = y * kBitmapWidth + x;
  SelectObject(dc, old);
  DeleteDC(dc);
  return mismatch;
}

// Empties the clipboard as `owner` and sets the text, the bitmap and the registered format.
inline bool putSamples(HWND owner) {
  if (!OpenClipboard(owner)) return false;
  bool ok = EmptyClipboard() && SetClipboardData(CF_TEXT, blockOf(kText + '\0')) &&
            SetClipboardData(CF_BITMAP, sampleBitmap()) &&
            SetClipboardData(RegisterClipboardFormatA(kFormatName), blockOf(sampleBinary()));
  return CloseClipboard() && ok;
}

// 0 when the clipboard holds the samples; else which check failed.
inline int checkSamples() {
  if (!OpenClipboard(nullptr)) return 10;
  int failed = 0;
  HGLOBAL text = GetClipboardData(CF_TEXT);
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  HGLOBAL binary = GetClipboardData(RegisterClipboardFormatA(kFormatName));
  if (!text || bytesOf(text) != kText + '\0')
    failed = 11;
  else if (!bitmap || bitmapMismatch(bitmap) != -1)
    failed = 12;
  else if (!binary || bytesOf(binary) != sampleBinary())
    failed = 13;
  CloseClipboard();
  return failed;
}

}  // namespace cliptest
