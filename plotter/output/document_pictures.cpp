#include "output/document_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "documents/document_table.h"
#include "painter/draw_to_dc.h"
#include "pictures/image_library.h"
#include "painter/plot_kinds.h"
#include "support/frame_state.h"
#include "support/frame_windows.h"
#include "support/status_bar.h"
#include "surface4d/widen_extents.h"

int32_t g_BitmapW = 0, g_BitmapH = 0;
int32_t g_PictureW = 15240, g_PictureH = 11430;
int32_t g_ImageCrop = 0;
int32_t g_RenderingPicture = 0;

namespace {

// Draws document n into rect of target for a picture; false when it was not drawn.
bool Draw(int n, HDC target, HDC reference, const RECT &rect, int resolution = 0) {
  return kv_DrawDocumentToDC(kv_MakeDrawRequest(n, target, reference, rect, DrawPurpose::Picture, resolution));
}

COLORREF BackgroundColor(const PlotDocument &doc) {
  return doc.bkColor < 0 ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(doc.bkColor);
}

constexpr int kCropMargin = 10;         // pixels kept around what was drawn
constexpr int kLeastDrawnSide = 300;    // deep screens draw bitmaps at least this large
constexpr int kLeastShallowSide = 100;  // shallow screens draw no bitmap this small or smaller

// The box of the pixels of the w x h bitmap that differ from the background, widened by the margin and held
// inside the bitmap; false when every pixel is background.
bool DrawnBox(HDC dc, HBITMAP bitmap, int w, int h, COLORREF background, RECT &box) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Written whole by GetDIBits: never cleared first.
  const auto pixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(w) * h);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(h), pixels.get(), &info, DIB_RGB_COLORS) != h) return false;
  const uint32_t plain = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
  const auto drawn = [plain](uint32_t pixel) { return (pixel & 0xFFFFFF) != plain; };
  box = RECT{w, h, -1, -1};
  for (int y = 0; y < h; ++y) {
    const uint32_t *row = pixels.get() + static_cast<size_t>(y) * w;
    const uint32_t *first = std::find_if(row, row + w, drawn);
    if (first == row + w) continue;
    const auto last = std::find_if(std::make_reverse_iterator(row + w), std::make_reverse_iterator(first), drawn);
    box.left = std::min<LONG>(box.left, static_cast<LONG>(first - row));
    box.right = std::max<LONG>(box.right, static_cast<LONG>(last.base() - row) - 1);
    box.top = std::min<LONG>(box.top, y);
    box.bottom = y;
  }
  if (box.right < 0) return false;
  box = RECT{std::max<LONG>(box.left - kCropMargin, 0), std::max<LONG>(box.top - kCropMargin, 0),
             std::min<LONG>(box.right + kCropMargin, w - 1), std::min<LONG>(box.bottom + kCropMargin, h - 1)};
  return true;
}

// A w x h bitmap compatible with dc, or a 32-bit bottom-up device-independent one. The bits' address is not asked
// for, so reused pixel memory is cleared only when the drawing does not cover it whole.
HBITMAP MakeBitmap(HDC dc, int w, int h, bool dib) {
  if (!dib) return CreateCompatibleBitmap(dc, w, h);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

// The bitmap cut to what was drawn on it and its margin; the bitmap itself when nothing would be cut or the cut
// one cannot be made (logged).
HBITMAP CropToDrawing(HDC dc, HBITMAP bitmap, int w, int h, COLORREF background, bool dib) {
  RECT box{};
  if (!DrawnBox(dc, bitmap, w, h, background, box)) return bitmap;
  const int cw = box.right - box.left + 1, ch = box.bottom - box.top + 1;
  if (cw >= w && ch >= h) return bitmap;
  HBITMAP cropped = MakeBitmap(dc, cw, ch, dib);
  HDC from = CreateCompatibleDC(dc), to = CreateCompatibleDC(dc);
  if (cropped == nullptr || from == nullptr || to == nullptr) {
    winport_log("kv_CreateBitmap: no %d x %d cropped bitmap; the full %d x %d one is kept", cw, ch, w, h);
    if (cropped != nullptr) DeleteObject(cropped);
    if (from != nullptr) DeleteDC(from);
    if (to != nullptr) DeleteDC(to);
    return bitmap;
  }
  HGDIOBJ old_from = SelectObject(from, bitmap), old_to = SelectObject(to, cropped);
  BitBlt(to, 0, 0, cw, ch, from, box.left, box.top, SRCCOPY);
  SelectObject(from, old_from);
  SelectObject(to, old_to);
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(bitmap);
  return cropped;
}

// The bitmap drawn at `factor` times the size asked, resampled to that size; the large one when it cannot be.
HBITMAP Reduce(HBITMAP bitmap, int factor) {
  BITMAP facts{};
  if (GetObjectA(bitmap, sizeof facts, &facts) == 0) return bitmap;
  HBITMAP reduced = ScaleBitmap_(g_FrameWindow, bitmap, facts.bmWidth / factor, facts.bmHeight / factor);
  if (reduced == nullptr) return bitmap;
  DeleteObject(bitmap);
  return reduced;
}

// The picture's rectangle in hundredths of a millimetre; false when the picture size is not positive.
bool PictureRect(RECT &rect) {
  rect = RECT{0, 0, g_PictureW, g_PictureH};
  return g_PictureW > 0 && g_PictureH > 0;
}

// A reference context of the screen, released when it goes.
class ScreenDC {
 public:
  ScreenDC() : dc_(GetDC(nullptr)) {}
  ~ScreenDC() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  ScreenDC(const ScreenDC &) = delete;
  ScreenDC &operator=(const ScreenDC &) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Frames wider or taller than the 16-bit coordinates of metafiles are brought to 32767, the other side in proportion.
void ClampFrame(RECT &frame) {
  if (frame.right > kMaxPictureUnits) {
    frame.bottom = static_cast<LONG>(static_cast<long long>(frame.bottom) * kMaxPictureUnits / frame.right);
    frame.right = kMaxPictureUnits;
  }
  if (frame.bottom > kMaxPictureUnits) {
    frame.right = static_cast<LONG>(static_cast<long long>(frame.right) * kMaxPictureUnits / frame.bottom);
    frame.bottom = kMaxPictureUnits;
  }
}

// A metafile picture's background: the document's colour, or none (transparent) when it has none.
void FillPictureBackground(HDC dc, const PlotDocument &doc, const RECT &frame) {
  if (doc.bkColor < 0) return;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(doc.bkColor));
  FillRect(dc, &frame, brush);
  DeleteObject(brush);
}

// Hides the status bar's texts and progress for the time of a picture's drawing.
class QuietStatus {
 public:
  QuietStatus() : shown_(g_StatusBarShown) { g_StatusBarShown = 0; }
  ~QuietStatus() { g_StatusBarShown = shown_; }
  QuietStatus(const QuietStatus &) = delete;
  QuietStatus &operator=(const QuietStatus &) = delete;

 private:
  int shown_;
};

// Makes the enhanced metafile's device the frame's own unit: 25400 device units to 254 mm, so one unit is 0.01 mm
// and the bounds are the frame.
HENHMETAFILE PatchHeader(HENHMETAFILE metafile, const RECT &frame, HDC screen) {
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  std::vector<BYTE> bytes(size);
  if (size < sizeof(ENHMETAHEADER) || GetEnhMetaFileBits(metafile, size, bytes.data()) != size) return metafile;
  ENHMETAHEADER header;
  std::memcpy(&header, bytes.data(), sizeof header);
  header.rclBounds = RECTL{0, 0, frame.right, frame.bottom};
  header.rclFrame = RECTL{0, 0, frame.right, frame.bottom};
  if (header.szlDevice.cx > 0 && header.szlDevice.cy > 0) {
    header.szlMillimeters.cx = static_cast<LONG>(
        std::lround(10.0 * header.szlMillimeters.cx * GetDeviceCaps(screen, LOGPIXELSX) / header.szlDevice.cx));
    header.szlMillimeters.cy = static_cast<LONG>(
        std::lround(10.0 * header.szlMillimeters.cy * GetDeviceCaps(screen, LOGPIXELSY) / header.szlDevice.cy));
  }
  header.szlDevice = SIZEL{25400, 25400};
  std::memcpy(bytes.data(), &header, sizeof header);
  HENHMETAFILE patched = SetEnhMetaFileBits(size, bytes.data());
  if (patched == nullptr) return metafile;
  DeleteEnhMetaFile(metafile);
  return patched;
}

}  // namespace

void kv_ScreenPictureSize(LONG &right, LONG &bottom) {
  ScreenDC screen;
  const int dpi = screen.get() != nullptr ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  long width = work.right - work.left + 1, height = work.bottom - work.top + 1;
  RECT client{}, frame{};
  if (g_MdiClient != nullptr && g_FrameWindow != nullptr && GetWindowRect(g_MdiClient, &client) &&
      GetWindowRect(g_FrameWindow, &frame)) {
    width += (client.right - client.left) - (frame.right - frame.left);
    height += (client.bottom - client.top) - (frame.bottom - frame.top);
  }
  RECT size{0, 0, 0, 0};
  if (dpi > 0) {
    size.right = static_cast<LONG>(static_cast<double>(width) / dpi * 2540) - 1;
    size.bottom = static_cast<LONG>(static_cast<double>(height) / dpi * 2540) - 1;
  }
  ClampFrame(size);
  right = size.right;
  bottom = size.bottom;
}

RECT kv_MetafileFrame(const PlotDocument &doc, bool placeable) {
  RECT frame{0, 0, 0, 0};
  if (doc.UserSize != 0) {
    frame.right = frame.bottom = placeable ? kUserSizeWmfUnits : kMaxPictureUnits;
    return frame;
  }
  if (g_PictureW <= 0 || g_PictureH <= 0) {
    kv_ScreenPictureSize(frame.right, frame.bottom);
    return frame;
  }
  if (!placeable) {
    if (g_PictureW <= kMinPictureUnits) g_PictureW = kMinPictureUnits;
    if (g_PictureH <= kMinPictureUnits) g_PictureH = kMinPictureUnits;
  }
  frame.right = g_PictureW - 1;
  frame.bottom = g_PictureH - 1;
  ClampFrame(frame);
  return frame;
}

HENHMETAFILE kv_RecordEnhMetafile(int document, const char *name) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr || !kv_MakesVectorPicture(*doc)) return nullptr;
  kv_WidenEqualExtents(document);
  if (doc->NumCurves < 1) return nullptr;
  RECT frame = kv_MetafileFrame(*doc, false);
  QuietStatus quiet;
  ScreenDC screen;
  std::string description("KORVEX");
  description += '\0';
  description += name;
  description += '\0';
  description += '\0';
  HDC emf = CreateEnhMetaFileA(screen.get(), nullptr, nullptr, description.c_str());
  if (emf == nullptr) {
    MessageBeep(0xFFFFFFFF);
    winport_log("kv_RecordEnhMetafile: no metafile for document %d", document);
    return nullptr;
  }
  SetMapMode(emf, MM_ANISOTROPIC);
  FillPictureBackground(emf, *doc, frame);
  const bool drawn = Draw(document, emf, screen.get(), frame);
  HENHMETAFILE metafile = CloseEnhMetaFile(emf);
  if (metafile != nullptr && !drawn) {
    winport_log("kv_RecordEnhMetafile: document %d was not drawn", document);
    DeleteEnhMetaFile(metafile);
    return nullptr;
  }
  return metafile == nullptr ? nullptr : PatchHeader(metafile, frame, screen.get());
}

bool kv_RecordMetafileFile(int document, const char *path, RECT &frame) {
  PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return false;
  kv_WidenEqualExtents(document);
  if (doc->NumCurves < 1) return false;
  frame = kv_MetafileFrame(*doc, true);
  QuietStatus quiet;
  ScreenDC screen;
  HDC wmf = CreateMetaFileA(path);
  if (wmf == nullptr) {
    winport_log("kv_RecordMetafileFile: no metafile %s for document %d", path, document);
    return false;
  }
  FillPictureBackground(wmf, *doc, frame);
  const bool drawn = Draw(document, wmf, screen.get(), frame);
  HMETAFILE metafile = CloseMetaFile(wmf);
  if (metafile == nullptr) return false;
  DeleteMetaFile(metafile);
  if (!drawn) winport_log("kv_RecordMetafileFile: document %d was not drawn", document);
  return drawn;
}

HBITMAP kv_CreateBitmap(const PictureRequest &request) {
  const int document = request.document;
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) {
    winport_log("kv_CreateBitmap: no document %d", document);
    return nullptr;
  }
  int w = request.width, h = request.height;
  // Small sizes: on a deep screen drawn at a whole multiple of at least 300 pixels and resampled to the size asked;
  // on a shallow one the window's size.
  const int bpp = GetDeviceCaps(request.dc, BITSPIXEL);
  int factor = 1;
  if (w < 1 || h < 1) {
    w = h = 0;
  } else if (bpp >= 24) {
    for (; w < kLeastDrawnSide || h < kLeastDrawnSide; factor *= 2) w *= 2, h *= 2;
  } else if (w <= kLeastShallowSide || h <= kLeastShallowSide) {
    w = h = 0;
  }
  RECT client{};
  if ((w == 0 || h == 0) && g_DocumentWindows[document] != nullptr &&
      GetClientRect(g_DocumentWindows[document], &client)) {
    if (w == 0) w = client.right - client.left;
    if (h == 0) h = client.bottom - client.top;
  }
  if (w <= 0 || h <= 0) {
    winport_log("kv_CreateBitmap: document %d has no size for a bitmap (%d x %d)", document, w, h);
    return nullptr;
  }
  HDC memory = CreateCompatibleDC(request.dc);
  HBITMAP bitmap = memory != nullptr ? MakeBitmap(request.dc, w, h, request.dib) : nullptr;
  if (bitmap == nullptr) {
    winport_log("kv_CreateBitmap: no %d x %d bitmap for document %d", w, h, document);
    if (memory != nullptr) DeleteDC(memory);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT area{0, 0, w, h};
  const COLORREF background = BackgroundColor(*doc);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  const bool drawn = Draw(document, memory, memory, area, request.resolution);
  SelectObject(memory, old);
  DeleteDC(memory);
  if (!drawn) {
    winport_log("kv_CreateBitmap: document %d was not drawn", document);
    DeleteObject(bitmap);
    return nullptr;
  }
  if (request.crop) bitmap = CropToDrawing(request.dc, bitmap, w, h, background, request.dib);
  return factor > 1 ? Reduce(bitmap, factor) : bitmap;
}

HENHMETAFILE kv_MakeEnhMetafile(const PictureRequest &request) {
  const int document = request.document;
  if (request.toFile) {
    winport_log("kv_MakeEnhMetafile: metafile files of document %d are written by Save As", document);
    return nullptr;
  }
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) return nullptr;
  const std::string caption(doc->FileTitle, strnlen(doc->FileTitle, sizeof doc->FileTitle));
  return kv_RecordEnhMetafile(document, caption.c_str());
}

HGLOBAL kv_MakeMetafile(const PictureRequest &request) {
  const int document = request.document;
  RECT bounds{};
  if (kv_Document(document) == nullptr || !PictureRect(bounds)) {
    winport_log("kv_MakeMetafile: no picture of document %d (size %d x %d)", document, g_PictureW, g_PictureH);
    return nullptr;
  }
  ScreenDC screen;
  HDC wmf = CreateMetaFileA(nullptr);
  if (wmf == nullptr) {
    winport_log("kv_MakeMetafile: no metafile for document %d", document);
    return nullptr;
  }
  SetMapMode(wmf, MM_ANISOTROPIC);
  SetWindowOrgEx(wmf, 0, 0, nullptr);
  const bool drawn = Draw(document, wmf, screen.get(), RECT{0, 0, bounds.right - 1, bounds.bottom - 1});
  HMETAFILE metafile = CloseMetaFile(wmf);
  if (metafile != nullptr && !drawn) {
    winport_log("kv_MakeMetafile: document %d was not drawn", document);
    DeleteMetaFile(metafile);
    return nullptr;
  }
  HGLOBAL block = metafile != nullptr ? GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)) : nullptr;
  METAFILEPICT *picture = block != nullptr ? static_cast<METAFILEPICT *>(GlobalLock(block)) : nullptr;
  if (picture == nullptr) {
    winport_log("kv_MakeMetafile: no metafile picture for document %d", document);
    if (block != nullptr) GlobalFree(block);
    if (metafile != nullptr) DeleteMetaFile(metafile);
    return nullptr;
  }
  *picture = METAFILEPICT{MM_ANISOTROPIC, g_PictureW, g_PictureH, HandleToUlong(metafile)};
  GlobalUnlock(block);
  return block;
}
