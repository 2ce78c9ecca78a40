/*
 * Turns clipboard handles into plain bytes and builds new handles from such bytes. bytesOf,
 * handleFor and release each switch on the format to reach the code for its kind of object; a
 * format without a case of its own is treated as a global memory block. What bytesOf writes for a
 * format is the layout handleFor reads for it, so the two helpers of a pair must change together.
 * No state is kept between calls, and a helper that fails halfway frees what it had made.
 */
#include "clipboard/objects.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "winport/base.h"
#include "winport/clipformats.h"
#include "winport/gdi.h"
#include "winport/memory.h"
#include "winport/metafile.h"

namespace wp::clipboard {
namespace {

constexpr size_t kHeader = sizeof(BITMAPINFOHEADER);
constexpr size_t kBandBytes = size_t{256} << 10;

bool bitmapBytes(HBITMAP h, std::string &out) {
  BITMAP bm{};
  // GetObjectA answers for other kinds of object too, so the type is checked first.
  if (GetObjectType(h) != OBJ_BITMAP || GetObjectA(h, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 ||
      bm.bmHeight <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = kHeader;
  info.bmiHeader.biWidth = bm.bmWidth;
  // A positive height asks GetDIBits for bottom-up rows, the order in which the bands below are
  // appended.
  info.bmiHeader.biHeight = bm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row is a multiple of four bytes and needs no padding, and no colour table stands
  // between the header and the pixels.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const size_t pixels = size_t(bm.bmWidth) * size_t(bm.bmHeight) * 4;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(pixels);
  out.reserve(kHeader + pixels);
  out.assign(reinterpret_cast<const char *>(&info.bmiHeader), kHeader);
  // A band of rows at a time through a small buffer: the block is written once, never cleared first.
  const size_t rowBytes = size_t(bm.bmWidth) * 4;
  // A bitmap 2400 pixels wide has rows of 9600 bytes, so a band is 262144 / 9600 = 27 rows. The
  // lower bound of 1 lets a row larger than the whole band size through; the upper bound keeps the
  // buffer no taller than the bitmap.
  const int band = static_cast<int>(std::clamp<size_t>(kBandBytes / rowBytes, 1, size_t(bm.bmHeight)));
  const auto rows = std::make_unique_for_overwrite<char[]>(rowBytes * size_t(band));
  const HDC dc = CreateCompatibleDC(nullptr);
  bool read = dc != nullptr;
  // With 1800 rows and bands of 27, 66 full bands are followed by one of 18. A band that comes
  // back short ends the loop with false, and `out` may then hold a partial picture.
  for (int start = 0; read && start < bm.bmHeight; start += band) {
    const int n = std::min(band, bm.bmHeight - start);
    read = GetDIBits(dc, h, UINT(start), UINT(n), rows.get(), &info, DIB_RGB_COLORS) == n;
    if (read) out.append(rows.get(), rowBytes * size_t(n));
  }
  if (dc) DeleteDC(dc);
  return read;
}

// The header of a packed DIB whose colour table and pixels lie within `bytes`: uncompressed 1, 4, 8, 24 or 32
// bits per pixel. `table` is the number of colour-table entries.
bool packedDib(const std::string &bytes, BITMAPINFOHEADER &head, size_t &table) {
  if (bytes.size() < kHeader) return false;
  std::memcpy(&head, bytes.data(), kHeader);
  // Widened before the sign is changed, as the lowest 32-bit height has no positive counterpart in
  // 32 bits.
  const int64_t height = head.biHeight < 0 ? -int64_t(head.biHeight) : int64_t(head.biHeight);
  const unsigned bpp = head.biBitCount;
  if (head.biSize < kHeader || head.biSize > bytes.size() || head.biWidth <= 0 || height == 0 || head.biPlanes != 1 ||
      head.biCompression != BI_RGB || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
    return false;
  const uint64_t maxTable = bpp <= 8 ? (uint64_t(1) << bpp) : 0;
  // A count of zero stands for the full table of the depth: 256 entries at 8 bits, none at 24 or
  // 32. A 24- or 32-bit DIB may still carry a table, which has to be counted to find its pixels.
  table = head.biClrUsed ? head.biClrUsed : static_cast<size_t>(maxTable);
  if (table > 256 || (bpp <= 8 && table > maxTable)) return false;
  // Rows are padded to four bytes: 2 pixels of 8 bits give (16 + 31) / 32 * 4 = 4. The sum cannot
  // wrap, since a stride below 2^33 times a height of at most 2^31 leaves room for the header and
  // table.
  const uint64_t stride = (uint64_t(head.biWidth) * bpp + 31) / 32 * 4;
  const uint64_t need = uint64_t(head.biSize) + uint64_t(table) * sizeof(RGBQUAD) + stride * uint64_t(height);
  return need <= bytes.size();
}

HBITMAP bitmapFromDib(const std::string &bytes) {
  BITMAPINFOHEADER head;
  size_t table = 0;
  if (!packedDib(bytes, head, table)) return nullptr;
  // The BITMAPINFO as GDI reads it: the header, then the colour table, copied to aligned memory.
  std::vector<uint32_t> info((kHeader + table * sizeof(RGBQUAD)) / 4 + 1, 0);
  std::memcpy(info.data(), &head, kHeader);
  // The source header may be longer than BITMAPINFOHEADER. The copy drops the extra part, so its
  // size must say that the colour table follows at once, while offsets into `bytes` go on using
  // head.biSize.
  reinterpret_cast<BITMAPINFOHEADER *>(info.data())->biSize = kHeader;
  std::memcpy(reinterpret_cast<char *>(info.data()) + kHeader, bytes.data() + head.biSize, table * sizeof(RGBQUAD));
  const int height = head.biHeight < 0 ? -head.biHeight : head.biHeight;
  const HBITMAP h = CreateBitmap(head.biWidth, height, 1, 32, nullptr);
  if (!h) return nullptr;
  const char *bits = bytes.data() + head.biSize + table * sizeof(RGBQUAD);
  // The header in `info` keeps the sign of biHeight, which tells SetDIBits whether the rows run
  // top-down; the bitmap itself takes the absolute height. Indexed colours are looked up in the
  // table here.
  if (SetDIBits(nullptr, h, 0, height, bits, reinterpret_cast<const BITMAPINFO *>(info.data()), DIB_RGB_COLORS) !=
      height) {
    DeleteObject(h);
    return nullptr;
  }
  return h;
}

bool paletteBytes(HPALETTE h, std::string &out) {
  WORD count = 0;
  if (GetObjectType(h) != OBJ_PAL || GetObjectA(h, sizeof count, &count) != sizeof count) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  std::vector<PALETTEENTRY> entries(count);
  if (count && GetPaletteEntries(h, 0, count, entries.data()) != count) return false;
  out.assign(reinterpret_cast<const char *>(entries.data()), entries.size() * sizeof(PALETTEENTRY));
  return true;
}

HPALETTE paletteFrom(const std::string &bytes) {
  const size_t count = bytes.size() / sizeof(PALETTEENTRY);
  // palNumEntries is a WORD, hence the limit; a remainder means that the last entry is cut off.
  if (count == 0 || count > 0xFFFF || bytes.size() % sizeof(PALETTEENTRY) != 0) return nullptr;
  // LOGPALETTE starts with two WORDs, which fill the first element; each entry fills one more.
  // Three entries make a block of 16 bytes, aligned for the cast.
  std::vector<uint32_t> block(1 + count, 0);
  auto *log = reinterpret_cast<LOGPALETTE *>(block.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(count);
  std::memcpy(log->palPalEntry, bytes.data(), bytes.size());
  return CreatePalette(log);
}

bool enhMetafileBytes(HENHMETAFILE h, std::string &out) {
  // Without a buffer the call returns the size needed; zero means that the handle gave no
  // metafile.
  const UINT size = GetEnhMetaFileBits(h, 0, nullptr);
  if (size == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  out.resize(size);
  return GetEnhMetaFileBits(h, size, reinterpret_cast<LPBYTE>(out.data())) == size;
}

// A METAFILEPICT block: its mapping mode and extents, then the metafile's bits.
constexpr size_t kPictureHead = 3 * sizeof(LONG);

bool metafilePictBytes(HGLOBAL h, std::string &out) {
  METAFILEPICT pict{};
  // The size is checked before the lock, so the copy below cannot read past a short block.
  const void *p = GlobalSize(h) >= sizeof pict ? GlobalLock(h) : nullptr;
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  std::memcpy(&pict, p, sizeof pict);
  GlobalUnlock(h);
  const HMETAFILE mf = reinterpret_cast<HMETAFILE>(static_cast<uintptr_t>(pict.hMF));
  const UINT size = GetMetaFileBitsEx(mf, 0, nullptr);
  if (size == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  // The copy stops before hMF: the handle's value is of no use in another process, so the
  // metafile's bits take its place.
  out.assign(reinterpret_cast<const char *>(&pict), kPictureHead);
  out.resize(kPictureHead + size);
  return GetMetaFileBitsEx(mf, size, out.data() + kPictureHead) == size;
}

HGLOBAL metafilePictFrom(const std::string &bytes) {
  // The head alone is refused too, as at least one byte of metafile has to follow it.
  if (bytes.size() <= kPictureHead) return nullptr;
  const HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - kPictureHead),
                                         reinterpret_cast<const BYTE *>(bytes.data() + kPictureHead));
  if (!mf) return nullptr;
  METAFILEPICT pict{};
  std::memcpy(&pict, bytes.data(), kPictureHead);
  pict.hMF = static_cast<DWORD>(reinterpret_cast<uintptr_t>(mf));
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof pict);
  void *p = h ? GlobalLock(h) : nullptr;
  if (!p) {
    // No block refers to the metafile yet, so it would leak if it were not deleted here.
    DeleteMetaFile(mf);
    return h ? GlobalFree(h) : nullptr;
  }
  std::memcpy(p, &pict, sizeof pict);
  GlobalUnlock(h);
  return h;
}

// Freeing the block alone would leave its metafile behind, so the handle is copied out and deleted
// first. A block too short to hold a METAFILEPICT is just freed.
void releaseMetafilePict(HGLOBAL h) {
  METAFILEPICT pict{};
  if (const void *p = GlobalSize(h) >= sizeof pict ? GlobalLock(h) : nullptr) {
    std::memcpy(&pict, p, sizeof pict);
    GlobalUnlock(h);
    DeleteMetaFile(reinterpret_cast<HMETAFILE>(static_cast<uintptr_t>(pict.hMF)));
  }
  GlobalFree(h);
}

bool memoryBytes(HGLOBAL h, std::string &out) {
  const SIZE_T size = GlobalSize(h);
  const void *p = size ? GlobalLock(h) : nullptr;
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  out.assign(static_cast<const char *>(p), size);
  GlobalUnlock(h);
  return true;
}

HGLOBAL memoryFrom(const std::string &bytes) {
  // Asking for one byte gives GlobalLock something to point at, so empty bytes also get a block.
  const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
  void *p = h ? GlobalLock(h) : nullptr;
  if (!p) return h ? GlobalFree(h) : nullptr;
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

}  // namespace

bool bytesOf(UINT format, HANDLE h, std::string &out) {
  switch (format) {
    case CF_BITMAP: return bitmapBytes(static_cast<HBITMAP>(h), out);
    case CF_PALETTE: return paletteBytes(static_cast<HPALETTE>(h), out);
    case CF_ENHMETAFILE: return enhMetafileBytes(static_cast<HENHMETAFILE>(h), out);
    case CF_METAFILEPICT: return metafilePictBytes(static_cast<HGLOBAL>(h), out);
    default: return memoryBytes(static_cast<HGLOBAL>(h), out);
  }
}

HANDLE handleFor(UINT format, const std::string &bytes) {
  switch (format) {
    // The same packed DIB can serve two formats: here it becomes a GDI bitmap, while under CF_DIB
    // it takes the default and is handed out as a global block.
    case CF_BITMAP: return bitmapFromDib(bytes);
    case CF_PALETTE: return paletteFrom(bytes);
    case CF_ENHMETAFILE:
      return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE *>(bytes.data()));
    case CF_METAFILEPICT: return metafilePictFrom(bytes);
    default: return memoryFrom(bytes);
  }
}

void release(UINT format, HANDLE h) {
  if (!h) return;
  switch (format) {
    case CF_BITMAP:
    case CF_PALETTE: DeleteObject(h); return;
    case CF_ENHMETAFILE: DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h)); return;
    case CF_METAFILEPICT: releaseMetafilePict(static_cast<HGLOBAL>(h)); return;
    default: GlobalFree(h); return;
  }
}

}  // namespace wp::clipboard
