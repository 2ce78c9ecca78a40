// Fuzzes the metafile readers: the bytes as an enhanced metafile and as a Windows metafile (plain or placeable),
// each checked, played onto a small bitmap, and the Windows one converted to an enhanced metafile.
#include <cstddef>
#include <cstdint>

#include "winport.h"

namespace {

struct Canvas {
  Canvas() {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 64;
    bi.bmiHeader.biHeight = -64;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    dc = CreateCompatibleDC(nullptr);
    void *bits = nullptr;
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
  }
  HDC dc;
  HBITMAP bitmap;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Canvas canvas;
  if (size > (1u << 20)) return 0;
  const UINT n = static_cast<UINT>(size);
  if (HENHMETAFILE emf = SetEnhMetaFileBits(n, data)) {
    ENHMETAHEADER h;
    GetEnhMetaFileHeader(emf, sizeof h, &h);
    const RECT r{0, 0, 64, 64};
    PlayEnhMetaFile(canvas.dc, emf, &r);
    DeleteEnhMetaFile(emf);
  }
  if (HMETAFILE wmf = SetMetaFileBitsEx(n, data)) {
    PlayMetaFile(canvas.dc, wmf);
    DeleteMetaFile(wmf);
    const METAFILEPICT mfp{MM_ANISOTROPIC, 1000, 1000, 0};
    if (HENHMETAFILE converted = SetWinMetaFileBits(n, data, nullptr, &mfp)) DeleteEnhMetaFile(converted);
  }
  return 0;
}
