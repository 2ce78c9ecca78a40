#include "output/document_pictures.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "documents/curve_visibility.h"
#include "documents/document_table.h"
#include "output/picture_basics.h"
#include "painter/draw_to_dc.h"
#include "painter/plot_kinds.h"
#include "support/frame_windows.h"
#include "support/status_bar.h"
#include "surface4d/widen_extents.h"

inline namespace kv_output {

namespace {

// Draws document n into rect of target for a picture, of the plot rectangle alone with cropToPlot, in the window
// the target has with frameWindow, the box the drawing covers given in content where it records one; false when it
// was not drawn.
bool Draw(int n, HDC target, HDC reference, const RECT &rect, bool cropToPlot = false, bool frameWindow = false,
          std::optional<RECT> *content = nullptr) {
  DrawRequest request = kv_MakeDrawRequest(n, target, reference, rect, DrawPurpose::Picture);
  request.cropToPlot = cropToPlot;
  request.frameWindow = frameWindow;
  return kv_DrawDocumentToDC(request, nullptr, content);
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
  HBITMAP pixels = memory != nullptr ? kv_MakePictureBitmap(screen, w, h, false) : nullptr;
  if (pixels == nullptr) {
    winport_log("Metafile of document %d: no %d x %d bitmap for its shaded bands", document, w, h);
    if (memory != nullptr) DeleteDC(memory);
    return false;
  }
  HGDIOBJ old = SelectObject(memory, pixels);
  const RECT area{0, 0, w, h};
  HBRUSH brush = CreateSolidBrush(kv_PictureBackground(doc));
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
  BITMAPINFO info = kv_BitmapInfo(w, h, 24);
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

// Readers set a metafile's words at whole pixels of their own, up to one of the screen's past where the drawing
// measured them: a frame made to the drawing's box keeps that much more at its right and bottom.
constexpr LONG kReaderPixel = kMetafileUnitsPerInch / 96 + 1;

// The box document n covers drawn into a Windows metafile in the room, from its origin; none where the drawing
// records no box or was not drawn.
std::optional<RECT> FigureBox(int document, HDC screen, const RECT &room, bool cropToPlot) {
  HDC probe = CreateMetaFileA(nullptr);
  if (probe == nullptr) return std::nullopt;
  SetMapMode(probe, MM_ANISOTROPIC);
  std::optional<RECT> box;
  const bool drawn = Draw(document, probe, screen, room, cropToPlot, true, &box);
  HMETAFILE measured = CloseMetaFile(probe);
  if (measured != nullptr) DeleteMetaFile(measured);
  if (!drawn || !box || box->right <= box->left || box->bottom <= box->top) return std::nullopt;
  return box;
}

// Draws document n laid out in the room into the new metafile context dc, on the document's background over the
// largest frame, the box it covers in content; false when it was not drawn.
bool DrawOnBackground(int document, const PlotDocument &doc, HDC dc, HDC screen, const RECT &room, bool cropToPlot,
                      std::optional<RECT> &content) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  FillPictureBackground(dc, doc, RECT{0, 0, kMaxPictureUnits, kMaxPictureUnits});
  return Draw(document, dc, screen, room, cropToPlot, false, &content);
}

// A figure's box fits a metafile where the largest frame holds it.
bool FitsAFrame(const RECT &box) { return box.right <= kMaxPictureUnits && box.bottom <= kMaxPictureUnits; }

// Lays document n out on a metafile whose frame grows to hold the figure, up to the largest frame: record(room)
// draws it laid out in the room and gives the box it covers. Where the figure drawn in the frame runs past the
// largest frame, it is laid out again in a room smaller by that share (a page of fixed size then shows smaller as a
// whole), until it fits; a log line says when it never does. Returns the last box, none where the drawing records
// none.
constexpr int kFitTries = 4;

template <typename Record>
std::optional<RECT> RecordFitted(int document, const RECT &frame, Record record) {
  RECT room = frame;
  std::optional<RECT> box = record(room);
  for (int tries = 1; box && !FitsAFrame(*box) && tries < kFitTries; ++tries) {
    const double share = std::min(static_cast<double>(kMaxPictureUnits) / (box->right + 1),
                                  static_cast<double>(kMaxPictureUnits) / (box->bottom + 1));
    room.right = room.left + static_cast<LONG>((room.right - room.left) * share * 0.99);
    room.bottom = room.top + static_cast<LONG>((room.bottom - room.top) * share * 0.99);
    box = record(room);
  }
  if (box && !FitsAFrame(*box))
    winport_log("Metafile of document %d: its figure of %ld x %ld units runs past the largest frame", document,
                static_cast<long>(box->right), static_cast<long>(box->bottom));
  return box;
}

// The frame, each side of it reaching a reader's pixel past the figure's box where that runs past it, within the
// largest frame; toTheFigure makes both sides the figure's where either runs past.
RECT FrameHolding(const RECT &frame, const std::optional<RECT> &box, bool toTheFigure = false) {
  if (!box || (box->right < frame.right && box->bottom < frame.bottom)) return frame;
  const auto side = [&toTheFigure](LONG framed, LONG figure) {
    return std::min(toTheFigure || figure >= framed ? figure + kReaderPixel : framed, kMaxPictureUnits);
  };
  return RECT{0, 0, side(frame.right, box->right), side(frame.bottom, box->bottom)};
}

}  // namespace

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
  HENHMETAFILE metafile = nullptr;
  bool drawn = false, made = true;
  const std::optional<RECT> box = RecordFitted(document, frame, [&](const RECT &room) -> std::optional<RECT> {
    if (metafile != nullptr) DeleteEnhMetaFile(metafile);
    metafile = nullptr;
    HDC emf = CreateEnhMetaFileA(screen.get(), nullptr, nullptr, description.c_str());
    if (emf == nullptr) {
      made = false;
      return std::nullopt;
    }
    std::optional<RECT> content;
    drawn = DrawOnBackground(document, *doc, emf, screen.get(), room, cropToPlot, content);
    metafile = CloseEnhMetaFile(emf);
    return drawn ? content : std::nullopt;
  });
  if (!made) {
    MessageBeep(0xFFFFFFFF);
    winport_log("kv_RecordEnhMetafile: no metafile for document %d", document);
    return nullptr;
  }
  if (metafile != nullptr && !drawn) {
    winport_log("kv_RecordEnhMetafile: document %d was not drawn", document);
    DeleteEnhMetaFile(metafile);
    return nullptr;
  }
  return metafile == nullptr ? nullptr : PatchHeader(metafile, FrameHolding(frame, box), screen.get());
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
  const bool vector = kv_MakesVectorPicture(*doc);
  RECT room = frame;  // where the drawing is laid out
  if (vector) {
    // A page of fixed size is one figure: laid out in the enhanced metafile's frame, as there, and kept in the
    // eight-inch square where that holds it. The frame grows to the box the figure covers where it runs past.
    const RECT wide = doc->UserSize != 0 ? kv_MetafileFrame(*doc, false) : frame;
    const std::optional<RECT> figure = RecordFitted(document, wide, [&](const RECT &tried) {
      room = tried;
      return FigureBox(document, screen.get(), tried, cropToPlot);
    });
    frame = FrameHolding(frame, figure, doc->UserSize != 0);
  }
  HDC wmf = CreateMetaFileA(path);
  if (wmf == nullptr) {
    winport_log("kv_RecordMetafileFile: no metafile %s for document %d", path, document);
    return false;
  }
  // The window is the placeable header's box in its units (2540 an inch), as the drawing's coordinates are.
  SetMapMode(wmf, MM_ANISOTROPIC);
  SetWindowOrgEx(wmf, frame.left, frame.top, nullptr);
  SetWindowExtEx(wmf, std::max<LONG>(frame.right - frame.left, 1), std::max<LONG>(frame.bottom - frame.top, 1),
                 nullptr);
  FillPictureBackground(wmf, *doc, frame);
  const bool drawn = vector ? Draw(document, wmf, screen.get(), room, cropToPlot, true)
                            : DrawAsBitmap(document, *doc, wmf, screen.get(), frame, cropToPlot);
  HMETAFILE metafile = CloseMetaFile(wmf);
  if (metafile == nullptr) return false;
  DeleteMetaFile(metafile);
  if (!drawn) winport_log("kv_RecordMetafileFile: document %d was not drawn", document);
  return drawn;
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
  QuietStatus quiet;
  ScreenDC screen;
  HMETAFILE metafile = nullptr;
  bool drawn = false, made = true;
  const RECT wide = kv_MetafileFrame(*doc, false);
  const std::optional<RECT> box = RecordFitted(document, wide, [&](const RECT &room) -> std::optional<RECT> {
    if (metafile != nullptr) DeleteMetaFile(metafile);
    metafile = nullptr;
    HDC wmf = CreateMetaFileA(nullptr);
    if (wmf == nullptr) {
      made = false;
      return std::nullopt;
    }
    std::optional<RECT> content;
    drawn = DrawOnBackground(document, *doc, wmf, screen.get(), room, false, content);
    metafile = CloseMetaFile(wmf);
    return drawn ? content : std::nullopt;
  });
  if (!made) {
    winport_log("kv_MakeMetafile: no metafile for document %d", document);
    return nullptr;
  }
  if (metafile != nullptr && !drawn) {
    winport_log("kv_MakeMetafile: document %d was not drawn", document);
    DeleteMetaFile(metafile);
    return nullptr;
  }
  const RECT frame = FrameHolding(wide, box);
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
