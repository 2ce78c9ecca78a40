#include "output/document_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "painter/plot_bitmap.h"
#include "painter/draw_to_dc.h"
#include "painter/plot_kinds.h"
#include "pictures/image_library.h"
#include "support/frame_windows.h"
#include "support/messages.h"
#include "support/number_text.h"
#include "support/status_bar.h"
#include "surface4d/widen_extents.h"

inline namespace kv_output {

PictureSizes &kv_PictureSizes() {
  static PictureSizes sizes;
  return sizes;
}

namespace {

// Draws document n into rect of target for a picture, of the plot rectangle alone with cropToPlot; false when it
// was not drawn.
bool Draw(int n, HDC target, HDC reference, const RECT &rect, bool cropToPlot = false) {
  DrawRequest request = kv_MakeDrawRequest(n, target, reference, rect, DrawPurpose::Picture);
  request.cropToPlot = cropToPlot;
  return kv_DrawDocumentToDC(request);
}

COLORREF BackgroundColor(const PlotDocument &doc) {
  return doc.bkColor < 0 ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(doc.bkColor);
}

constexpr int kCropMargin = 10;         // pixels kept around what was drawn
constexpr int kLeastDrawnSide = 300;    // deep screens draw bitmaps at least this large
constexpr int kLeastShallowSide = 100;  // shallow screens draw no bitmap this small or smaller
constexpr int kLargeBitmapSide = 1000;  // bitmaps larger on both sides free the window's cached one first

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

// The description of a w x h bottom-up device-independent bitmap of the bits per pixel.
BITMAPINFO BottomUpBitmap(int w, int h, WORD bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A w x h bitmap compatible with dc, or a 32-bit bottom-up device-independent one. The bits' address is not asked
// for, so reused pixel memory is cleared only when the drawing does not cover it whole.
HBITMAP MakeBitmap(HDC dc, int w, int h, bool dib) {
  if (!dib) return CreateCompatibleBitmap(dc, w, h);
  const BITMAPINFO info = BottomUpBitmap(w, h, 32);
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
}

// The text of a bitmap that could not be made: w x h, the bitmap that was asked for.
std::string BitmapFailure(DWORD error, int w, int h, bool dib) {
  if (error == ERROR_NOT_ENOUGH_MEMORY) return kv_FormatC("Insufficient memory for %dw x %dh bitmap.", w, h);
  return kv_FormatC("Error in %s=0x%08x, size=%dw x %dh", dib ? "CreateDIBSection" : "CreateCompatibleBitmap",
                    static_cast<unsigned>(error), w, h);
}

// The w x h bitmap cut to the box (inside it); the bitmap itself when nothing would be cut or the cut one cannot
// be made (the reason given in said).
HBITMAP CutBitmap(HDC dc, HBITMAP bitmap, int w, int h, const RECT &box, bool dib, std::string &said) {
  const int cw = box.right - box.left + 1, ch = box.bottom - box.top + 1;
  if (cw >= w && ch >= h) return bitmap;
  HBITMAP cropped = MakeBitmap(dc, cw, ch, dib);
  if (cropped == nullptr) {
    const DWORD error = GetLastError();
    said =
        error == ERROR_NOT_ENOUGH_MEMORY
            ? kv_FormatC("Insufficient memory for creating %dw x %dh cropped image. Saving full-sized %dw x %dh image.",
                         cw, ch, w, h)
            : BitmapFailure(error, w, h, dib);
    return bitmap;
  }
  HDC from = CreateCompatibleDC(dc), to = CreateCompatibleDC(dc);
  if (from == nullptr || to == nullptr) {
    winport_log("kv_CreateBitmap: no device context to cut the bitmap; the full %d x %d one is kept", w, h);
    if (from != nullptr) DeleteDC(from);
    if (to != nullptr) DeleteDC(to);
    DeleteObject(cropped);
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

// The bitmap cut to what was drawn on it and its margin.
HBITMAP CropToDrawing(HDC dc, HBITMAP bitmap, int w, int h, COLORREF background, bool dib, std::string &said) {
  RECT box{};
  return DrawnBox(dc, bitmap, w, h, background, box) ? CutBitmap(dc, bitmap, w, h, box, dib, said) : bitmap;
}

// The bitmap cut to the content box the drawing recorded and its margin, held inside the bitmap.
HBITMAP TrimToContent(HDC dc, HBITMAP bitmap, int w, int h, const RECT &c, bool dib, std::string &said) {
  const RECT box{std::max<LONG>(c.left - kCropMargin, 0), std::max<LONG>(c.top - kCropMargin, 0),
                 std::min<LONG>(c.right + kCropMargin, w - 1), std::min<LONG>(c.bottom + kCropMargin, h - 1)};
  return box.right > box.left && box.bottom > box.top ? CutBitmap(dc, bitmap, w, h, box, dib, said) : bitmap;
}

// The bitmap drawn at `factor` times the size asked, resampled to that size, with the pixel coordinates of the plot
// metrics divided by the factor; the large one, metrics unchanged, when it cannot be (the reason given in said).
HBITMAP Reduce(HBITMAP bitmap, int factor, KORVEX_METRICS &metrics, std::string &said) {
  BITMAP facts{};
  if (GetObjectA(bitmap, sizeof facts, &facts) == 0) return bitmap;
  HBITMAP reduced = ScaleBitmap_(nullptr, bitmap, facts.bmWidth / factor, facts.bmHeight / factor, &said);
  if (reduced == nullptr) return bitmap;
  DeleteObject(bitmap);
  for (int32_t *v : {&metrics.PlotX0, &metrics.PlotY0, &metrics.PlotX1, &metrics.PlotY1})
    *v = static_cast<int32_t>(std::lround(static_cast<double>(*v) / factor));
  return reduced;
}

// The document drawn into a new w x h bitmap on its background, cropped when asked; its record keeps the plot
// metrics of the drawing. 0 when the bitmap cannot be made or the document was not drawn (the reason given in said,
// as it is when the bitmap could not be cropped).
HBITMAP DrawBitmap(const PictureRequest &request, PlotDocument &doc, int w, int h, std::string &said) {
  HDC memory = CreateCompatibleDC(request.dc);
  HBITMAP bitmap = memory != nullptr ? MakeBitmap(request.dc, w, h, request.dib) : nullptr;
  if (bitmap == nullptr) {
    said = BitmapFailure(GetLastError(), w, h, request.dib);
    if (memory != nullptr) DeleteDC(memory);
    return nullptr;
  }
  const COLORREF background = BackgroundColor(doc);
  HBRUSH brush = CreateSolidBrush(background);
  if (brush == nullptr) {
    said = "CreateSolidBrush failed!";
    DeleteObject(bitmap);
    DeleteDC(memory);
    return nullptr;
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT area{0, 0, w, h};
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  KORVEX_METRICS metrics{};
  std::optional<RECT> content;
  DrawRequest drawing =
      kv_MakeDrawRequest(request.document, memory, memory, area, DrawPurpose::Picture, request.resolution);
  drawing.plainEdges = request.plainEdges;
  if (request.pageInches > 0) {
    // Measured as the page it is printed on, at the bitmap's resolution: texts, lines and the plot keep their inches.
    DeviceMetrics &m = drawing.device.metrics;
    m.WidthPixels = w;
    m.WidthMM = request.pageInches * 25.4;
    m.PixelsPerInchX = m.PixelsPerInchY = std::max(1, static_cast<int>(std::lround(w / request.pageInches)));
  }
  const bool drawn = kv_DrawDocumentToDC(drawing, &metrics, &content, &said);
  SelectObject(memory, old);
  DeleteDC(memory);
  if (!drawn) {
    winport_log("kv_CreateBitmap: document %d was not drawn", request.document);
    DeleteObject(bitmap);
    return nullptr;
  }
  doc.Metrics = metrics;
  if (request.crop) return CropToDrawing(request.dc, bitmap, w, h, background, request.dib, said);
  return doc.CropPicture != 0 && content ? TrimToContent(request.dc, bitmap, w, h, *content, request.dib, said)
                                         : bitmap;
}

// The window's size for a bitmap: its client area, or when it is minimised its restored size for each side not given.
void WindowSize(HWND window, int &w, int &h) {
  if (IsIconic(window)) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return;
    const RECT &r = placement.rcNormalPosition;
    if (w == 0) w = r.right - r.left;
    if (h == 0) h = r.bottom - r.top;
    return;
  }
  RECT client{};
  if (!GetClientRect(window, &client)) return;
  w = client.right - client.left;
  h = client.bottom - client.top;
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
  QuietStatus() : shown_(kv_StatusBar().StatusBarShown) { kv_StatusBar().StatusBarShown = 0; }
  ~QuietStatus() { kv_StatusBar().StatusBarShown = shown_; }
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

BitmapSize kv_BitmapDrawingSize(const PlotDocument &doc, int bpp, int width, int height, int percent, HWND window) {
  BitmapSize s{width, height, 1};
  if (s.width < 1 || s.height < 1) {
    s.width = s.height = 0;
  } else if (bpp >= 24) {
    constexpr int kDoubleable = std::numeric_limits<int>::max() / 2;
    for (;
         (s.width < kLeastDrawnSide || s.height < kLeastDrawnSide) && s.width <= kDoubleable && s.height <= kDoubleable;
         s.factor *= 2)
      s.width *= 2, s.height *= 2;
  } else if (s.width <= kLeastShallowSide || s.height <= kLeastShallowSide) {
    s.width = s.height = 0;
  }
  if ((s.width == 0 || s.height == 0) && window != nullptr) WindowSize(window, s.width, s.height);
  if (percent > 100) {
    s.width = static_cast<int>(std::lround(s.width * (percent / 100.0)));
    s.height = static_cast<int>(std::lround(s.height * (percent / 100.0)));
  }
  if (doc.NumPlacedImages > 0) {
    s.width = static_cast<int>(1.5 * s.width);
    s.height = static_cast<int>(1.5 * s.height);
  }
  return s;
}

void kv_ScreenPictureSize(LONG &right, LONG &bottom) {
  ScreenDC screen;
  const int dpi = screen.get() != nullptr ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  long width = work.right - work.left + 1, height = work.bottom - work.top + 1;
  RECT client{}, frame{};
  HWND frame_window = g_MdiClient != nullptr ? GetAncestor(g_MdiClient, GA_ROOT) : nullptr;
  if (frame_window != nullptr && GetWindowRect(g_MdiClient, &client) && GetWindowRect(frame_window, &frame)) {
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
  PictureSizes &sizes = kv_PictureSizes();
  RECT frame{0, 0, 0, 0};
  if (doc.UserSize != 0) {
    frame.right = frame.bottom = placeable ? kUserSizeWmfUnits : kMaxPictureUnits;
    return frame;
  }
  if (sizes.PictureW <= 0 || sizes.PictureH <= 0) {
    kv_ScreenPictureSize(frame.right, frame.bottom);
    return frame;
  }
  if (!placeable) {
    if (sizes.PictureW <= kMinPictureUnits) sizes.PictureW = kMinPictureUnits;
    if (sizes.PictureH <= kMinPictureUnits) sizes.PictureH = kMinPictureUnits;
  }
  frame.right = sizes.PictureW - 1;
  frame.bottom = sizes.PictureH - 1;
  ClampFrame(frame);
  return frame;
}

namespace {

// Whether the document makes the metafile (by the rule given); a log line says why when it does not.
bool MakesMetafile(const char *maker, int document, const PlotDocument *doc,
                   bool (*makes)(const PlotDocument &) = kv_MakesVectorPicture) {
  if (doc == nullptr) {
    winport_log("%s: no document %d", maker, document);
    return false;
  }
  if (makes(*doc)) return true;
  winport_log("%s: document %d: %s", maker, document, kNoMetafileOfShadedBands);
  return false;
}

// Shaded bands are pixels: a Windows metafile holds the picture of such a document as one bitmap of
// kPixelPictureDpi, texts and lines with it, as a record for each pixel at the metafile's 2540 units an inch would
// run to gigabytes. The picture is drawn as on a page of the frame's size; false when it was not drawn.
constexpr int kPixelPictureDpi = 150, kMetafileUnitsPerInch = 2540;

bool DrawAsBitmap(int document, const PlotDocument &doc, HDC target, HDC screen, const RECT &frame, bool cropToPlot) {
  const auto pixels_of = [](LONG units) {
    return std::max(1, static_cast<int>(static_cast<long long>(units) * kPixelPictureDpi / kMetafileUnitsPerInch));
  };
  const int w = pixels_of(frame.right + 1), h = pixels_of(frame.bottom + 1);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP pixels = memory != nullptr ? MakeBitmap(screen, w, h, false) : nullptr;
  if (pixels == nullptr) {
    winport_log("Metafile of document %d: no %d x %d bitmap for its shaded bands", document, w, h);
    if (memory != nullptr) DeleteDC(memory);
    return false;
  }
  HGDIOBJ old = SelectObject(memory, pixels);
  const RECT area{0, 0, w, h};
  HBRUSH brush = CreateSolidBrush(BackgroundColor(doc));
  FillRect(memory, &area, brush);
  DeleteObject(brush);
  DrawRequest request = kv_MakeDrawRequest(document, memory, memory, area, DrawPurpose::Picture);
  request.cropToPlot = cropToPlot;
  DeviceMetrics &m = request.device.metrics;
  m.WidthPixels = w;
  m.WidthMM = 25.4 * w / kPixelPictureDpi;
  m.PixelsPerInchX = m.PixelsPerInchY = kPixelPictureDpi;
  const bool drawn = kv_DrawDocumentToDC(request);
  SelectObject(memory, old);
  DeleteDC(memory);
  BITMAPINFO info = BottomUpBitmap(w, h, 24);
  std::vector<BYTE> bits(static_cast<size_t>((w * 3 + 3) / 4 * 4) * static_cast<size_t>(h));
  const bool read =
      drawn && GetDIBits(screen, pixels, 0, static_cast<UINT>(h), bits.data(), &info, DIB_RGB_COLORS) == h;
  DeleteObject(pixels);
  if (drawn && !read)
    winport_log("Metafile of document %d: the bitmap of its shaded bands could not be read", document);
  if (read)
    StretchDIBits(target, 0, 0, frame.right + 1, frame.bottom + 1, 0, 0, w, h, bits.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
  return read;
}

}  // namespace

HENHMETAFILE kv_RecordEnhMetafile(int document, const char *name, bool cropToPlot) {
  PlotDocument *doc = kv_Document(document);
  if (!MakesMetafile("kv_RecordEnhMetafile", document, doc)) return nullptr;
  kv_SetVisibleCurveRange(document);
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
  const bool drawn = Draw(document, emf, screen.get(), frame, cropToPlot);
  HENHMETAFILE metafile = CloseEnhMetaFile(emf);
  if (metafile != nullptr && !drawn) {
    winport_log("kv_RecordEnhMetafile: document %d was not drawn", document);
    DeleteEnhMetaFile(metafile);
    return nullptr;
  }
  return metafile == nullptr ? nullptr : PatchHeader(metafile, frame, screen.get());
}

bool kv_RecordMetafileFile(int document, const char *path, RECT &frame, bool cropToPlot) {
  PlotDocument *doc = kv_Document(document);
  if (!MakesMetafile("kv_RecordMetafileFile", document, doc, kv_WritesWindowsMetafile)) return false;
  kv_SetVisibleCurveRange(document);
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
  const bool drawn = kv_MakesVectorPicture(*doc) ? Draw(document, wmf, screen.get(), frame, cropToPlot)
                                                 : DrawAsBitmap(document, *doc, wmf, screen.get(), frame, cropToPlot);
  HMETAFILE metafile = CloseMetaFile(wmf);
  if (metafile == nullptr) return false;
  DeleteMetaFile(metafile);
  if (!drawn) winport_log("kv_RecordMetafileFile: document %d was not drawn", document);
  return drawn;
}

HBITMAP kv_CreateBitmap(const PictureRequest &request, std::string *failure) {
  const int document = request.document;
  PlotDocument *doc = kv_Document(document);
  if (doc != nullptr) {
    // A picture asked for before the document's first paint settles the extents itself.
    kv_SetVisibleCurveRange(document);
    if (doc->ExtentsState < 1) kv_WidenEqualExtents(document);
  }
  if (doc == nullptr || doc->NumCurves < 1) {
    winport_log("kv_CreateBitmap: document %d has nothing to draw", document);
    return nullptr;
  }
  const BitmapSize size = kv_BitmapDrawingSize(*doc, GetDeviceCaps(request.dc, BITSPIXEL), request.width,
                                               request.height, request.resolution, g_DocumentWindows[document]);
  const int w = size.width, h = size.height, factor = size.factor;
  if (w <= 0 || h <= 0) {
    winport_log("kv_CreateBitmap: document %d has no size for a bitmap (%d x %d)", document, w, h);
    return nullptr;
  }
  const HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (w > kLargeBitmapSide && h > kLargeBitmapSide) kv_FreePlotBitmap(document);
  std::string said;
  HBITMAP bitmap = DrawBitmap(request, *doc, w, h, said);
  if (bitmap != nullptr && factor > 1) bitmap = Reduce(bitmap, factor, doc->Metrics, said);
  SetCursor(cursor);
  if (failure != nullptr)
    *failure = said;
  else if (!said.empty())
    kv_LogMessage(said.c_str());
  return bitmap;
}

HENHMETAFILE kv_MakeEnhMetafile(const PictureRequest &request) {
  const int document = request.document;
  const PlotDocument *doc = kv_Document(document);
  if (doc == nullptr) {
    winport_log("kv_MakeEnhMetafile: no document %d", document);
    return nullptr;
  }
  const std::string caption(doc->FileTitle, strnlen(doc->FileTitle, sizeof doc->FileTitle));
  return kv_RecordEnhMetafile(document, caption.c_str());
}

HGLOBAL kv_MakeMetafile(const PictureRequest &request) {
  const int document = request.document;
  PlotDocument *doc = kv_Document(document);
  if (!MakesMetafile("kv_MakeMetafile", document, doc)) return nullptr;
  kv_SetVisibleCurveRange(document);
  kv_WidenEqualExtents(document);
  if (doc->NumCurves < 1) {
    winport_log("kv_MakeMetafile: document %d has nothing to draw", document);
    return nullptr;
  }
  const RECT frame = kv_MetafileFrame(*doc, false);
  QuietStatus quiet;
  ScreenDC screen;
  HDC wmf = CreateMetaFileA(nullptr);
  if (wmf == nullptr) {
    winport_log("kv_MakeMetafile: no metafile for document %d", document);
    return nullptr;
  }
  SetMapMode(wmf, MM_ANISOTROPIC);
  SetWindowOrgEx(wmf, 0, 0, nullptr);
  FillPictureBackground(wmf, *doc, frame);
  const bool drawn = Draw(document, wmf, screen.get(), frame);
  HMETAFILE metafile = CloseMetaFile(wmf);
  if (metafile != nullptr && !drawn) {
    winport_log("kv_MakeMetafile: document %d was not drawn", document);
    DeleteMetaFile(metafile);
    return nullptr;
  }
  HGLOBAL block =
      metafile != nullptr ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(METAFILEPICT)) : nullptr;
  METAFILEPICT *picture = block != nullptr ? static_cast<METAFILEPICT *>(GlobalLock(block)) : nullptr;
  if (picture == nullptr) {
    winport_log("kv_MakeMetafile: no metafile picture for document %d", document);
    if (block != nullptr) GlobalFree(block);
    if (metafile != nullptr) DeleteMetaFile(metafile);
    return nullptr;
  }
  *picture =
      METAFILEPICT{MM_ANISOTROPIC, frame.right - frame.left + 1, frame.bottom - frame.top + 1, HandleToUlong(metafile)};
  GlobalUnlock(block);
  return block;
}

}  // namespace kv_output
