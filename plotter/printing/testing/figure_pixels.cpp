/*
 * Renders a document to pixels on one of six outputs and measures the ink in the result. Whatever
 * the output, an image ends up as rows from the top, pixels of 0xRRGGBB and a number of pixels per
 * inch, so the same colour tests and the same measures in inches serve them all. Window bitmaps
 * and metafiles pass through a white canvas, printed pages through a PDF rendered by poppler. A
 * failure on the way gives an empty image.
 */
#include "figure_pixels.h"

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "figure_outputs.h"
#include "output/document_pictures.h"

namespace {

constexpr int kWindowWidth = 600, kWindowHeight = 450;
// Pixels per inch: the first is reported for bitmaps that aren't magnified, the second sets the
// size at which metafiles are played.
constexpr double kScreenInch = 96, kMetafileInch = 200;
constexpr double kHundredthsOfMMPerInch = 2540;

// A white 32-bit top-down bitmap to draw or play into, read back when done.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first, so pixel (x, y) is at y * width + x, as the
    // measures below expect.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, which lets Image copy the bitmap as one block.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits_), nullptr, 0);
    // Without a bitmap dc() gives nullptr and Image an empty picture; callers test dc() before
    // they draw.
    if (bitmap_ == nullptr) return;
    previous_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    // The bitmap must leave the DC before it is deleted, as GDI doesn't delete an object that is
    // still selected.
    if (bitmap_ != nullptr) SelectObject(dc_, previous_), DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  HDC dc() const { return bitmap_ != nullptr ? dc_ : nullptr; }
  FigureImage Image(double pixelsPerInch) const {
    FigureImage image{width_, height_, pixelsPerInch, {}};
    if (bits_ == nullptr) return {};
    // GDI may still hold drawing calls in a batch; they must reach the bitmap before its memory is
    // read directly.
    GdiFlush();
    image.pixels.assign(bits_, bits_ + static_cast<size_t>(width_) * height_);
    // The top byte carries no colour and GDI may leave anything in it.
    for (uint32_t &p : image.pixels) p &= 0xffffff;
    return image;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  // Points into the bitmap's own memory, so it is valid only as long as bitmap_ and is never freed
  // by itself.
  uint32_t *bits_ = nullptr;
};

FigureImage BitmapPixels(int document, int resolution, int width = kWindowWidth, int height = kWindowHeight) {
  HDC screen = GetDC(nullptr);
  PictureRequest request;
  request.document = document;
  request.dc = screen;
  request.width = width, request.height = height;
  request.resolution = resolution;
  HBITMAP bitmap = kv_CreateBitmap(request);
  ReleaseDC(nullptr, screen);
  if (bitmap == nullptr) return {};
  // The size is asked of the bitmap, since a magnified one need not have the size requested.
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  Canvas canvas(info.bmWidth, info.bmHeight);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  // Copying onto the canvas turns whatever pixel format the bitmap has into the 32-bit layout that
  // Image reads.
  if (canvas.dc() != nullptr) BitBlt(canvas.dc(), 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  // A magnified bitmap is drawn at its resolution: 100 pixels an inch times its magnification.
  return canvas.Image(resolution > 100 ? resolution : kScreenInch);
}

FigureImage PrintedPixels(int document, const std::string &folder, double dotsPerInch) {
  const std::string path = folder + "/figure-pixels.pdf";
  if (!PrintFigure(document, path)) return {};
  std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
  std::remove(path.c_str());
  if (pdf == nullptr || pdf->pages() < 1) return {};
  std::unique_ptr<poppler::page> page(pdf->create_page(0));
  poppler::page_renderer renderer;
  renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
  const poppler::image rendered = renderer.render_page(page.get(), dotsPerInch, dotsPerInch);
  // The row loop below reads whole 32-bit pixels, so any other format is refused.
  if (!rendered.is_valid() || rendered.format() != poppler::image::format_argb32) return {};
  FigureImage image{rendered.width(), rendered.height(), dotsPerInch, {}};
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    // Rows are found by their stride in bytes, which may be more than width * 4.
    const auto *row = reinterpret_cast<const uint32_t *>(rendered.const_data() + y * rendered.bytes_per_row());
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(row[x] & 0xffffff);
  }
  return image;
}

// The frame's size in pixels of the metafile images.
int Pixels(LONG hundredthsOfMM) {
  // A frame 15240 wide is 6 inches and gives 1200 pixels; the 0.5 rounds to the nearest pixel.
  return static_cast<int>(hundredthsOfMM * kMetafileInch / kHundredthsOfMMPerInch + 0.5);
}

// The enhanced metafile played onto an image of its frame, and deleted.
FigureImage PlayedPixels(HENHMETAFILE metafile) {
  // Takes ownership of the metafile, which is deleted below even when there is no canvas to play
  // it on.
  if (metafile == nullptr) return {};
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  // The frame is in hundredths of a millimetre and doesn't depend on the pixels of the device it
  // was recorded for, so the image has the picture's real size at 200 pixels an inch.
  const RECTL &f = header.rclFrame;
  const int width = Pixels(f.right - f.left), height = Pixels(f.bottom - f.top);
  Canvas canvas(width, height);
  const RECT all{0, 0, width, height};
  if (canvas.dc() != nullptr) PlayEnhMetaFile(canvas.dc(), metafile, &all);
  DeleteEnhMetaFile(metafile);
  return canvas.Image(kMetafileInch);
}

FigureImage EnhMetafilePixels(int document) { return PlayedPixels(kv_RecordEnhMetafile(document, "figure")); }

// A Windows metafile file played as readers of placeable files play it: onto an image of its header's box, at the
// window its own records set.
FigureImage MetafilePixels(int document, const std::string &folder) {
  return PlayedPixels(ReadAsPlaceableMetafile(document, folder + "/figure-pixels.wmf"));
}

}  // namespace

const char *PixelOutputName(PixelOutput output) {
  switch (output) {
    case PixelOutput::kWindow: return "window bitmap";
    case PixelOutput::kExport101: return "export at 101 %";
    case PixelOutput::kExport300: return "export at 300 %";
    case PixelOutput::kPrinted: return "printed page";
    case PixelOutput::kEnhMetafile: return "enhanced metafile";
    case PixelOutput::kMetafile: return "Windows metafile";
  }
  return "?";
}

// The printed resolution matters to kPrinted alone. A magnification of 0 reports 96 pixels an
// inch, while 101 is the least that BitmapPixels reports as its own resolution.
FigureImage FigurePixels(PixelOutput output, int document, const std::string &folder, double printedDotsPerInch) {
  switch (output) {
    case PixelOutput::kWindow: return BitmapPixels(document, 0);
    case PixelOutput::kExport101: return BitmapPixels(document, 101);
    case PixelOutput::kExport300: return BitmapPixels(document, 300);
    case PixelOutput::kPrinted: return PrintedPixels(document, folder, printedDotsPerInch);
    case PixelOutput::kEnhMetafile: return EnhMetafilePixels(document);
    case PixelOutput::kMetafile: return MetafilePixels(document, folder);
  }
  return {};
}

FigureImage FigureBitmap(int document, int width, int height, int percentage) {
  return BitmapPixels(document, percentage, width, height);
}

// Counts a pixel as ink when it is nearer to the colour than to white, which splits soft edges
// about halfway. For black, grey 127 is ink and 128 is not. Other dark colours can pass too, so it
// suits figures where the curve's colour needn't be told from black.
InkTest NearColour(COLORREF colour) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  return [r, g, b](uint32_t p) {
    const int pr = static_cast<int>(p >> 16 & 0xff), pg = static_cast<int>(p >> 8 & 0xff),
              pb = static_cast<int>(p & 0xff);
    const int toInk = (pr - r) * (pr - r) + (pg - g) * (pg - g) + (pb - b) * (pb - b);
    const int toWhite = (255 - pr) * (255 - pr) + (255 - pg) * (255 - pg) + (255 - pb) * (255 - pb);
    return toInk < toWhite;
  };
}

// Compares the distance to the colour with the distance to the pixel's own grey, so black, white
// and grey never count. For pure red, (255, 60, 60) passes with 7200 against 25350, but the paler
// (255, 128, 128) fails with 32768 against 10753.
InkTest OfHue(COLORREF colour) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  return [r, g, b](uint32_t p) {
    const int pr = static_cast<int>(p >> 16 & 0xff), pg = static_cast<int>(p >> 8 & 0xff),
              pb = static_cast<int>(p & 0xff);
    const int grey = (pr + pg + pb) / 3;
    const int toInk = (pr - r) * (pr - r) + (pg - g) * (pg - g) + (pb - b) * (pb - b);
    const int toGrey = (pr - grey) * (pr - grey) + (pg - grey) * (pg - grey) + (pb - grey) * (pb - grey);
    return toInk < toGrey;
  };
}

// The reach is the diagonal of the ink's bounding box: 300 by 400 pixels at 100 an inch is 5
// inches. It says how far the ink spreads, not how much there is, so two specks in opposite
// corners reach as far as a full curve.
double InkReachInches(const FigureImage &image, const InkTest &ink) {
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (ink(image.at(x, y)))
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  if (right < 0 || image.pixelsPerInch <= 0) return 0;
  return std::hypot(right - left + 1, bottom - top + 1) / image.pixelsPerInch;
}

std::vector<std::string> OutputsWithoutCurve(const std::function<void()> &make, int document, COLORREF colour,
                                             double least, const std::string &folder, double printedDotsPerInch) {
  std::vector<std::string> missing;
  for (PixelOutput output : {PixelOutput::kWindow, PixelOutput::kPrinted, PixelOutput::kEnhMetafile}) {
    // The document is made anew for each output, so nothing that one drawing changes in it carries
    // over to the next.
    make();
    const FigureImage image = FigurePixels(output, document, folder, printedDotsPerInch);
    if (image.empty())
      missing.push_back(std::string(PixelOutputName(output)) + " (no picture)");
    else if (!(InkReachInches(image, OfHue(colour)) >= least))
      missing.push_back(PixelOutputName(output));
  }
  return missing;
}

double LineWidthInches(const FigureImage &image, const InkTest &ink) {
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || image.pixelsPerInch <= 0) return 0;
  std::vector<uint8_t> inked(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < inked.size(); ++i) inked[i] = ink(image.pixels[i]) ? 1 : 0;
  std::vector<int> across(inked.size(), 0);  // horizontal run through each ink pixel
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w;) {
      const size_t at = static_cast<size_t>(y) * w;
      if (inked[at + x] == 0) {
        ++x;
        continue;
      }
      int end = x;
      while (end < w && inked[at + end] != 0) ++end;
      // Every pixel of a run gets the run's full length, so the pass down the columns can look it
      // up at any pixel; this pass must be complete first.
      for (int k = x; k < end; ++k) across[at + k] = end - x;
      x = end;
    }
  std::vector<int> runs;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h;) {
      if (inked[static_cast<size_t>(y) * w + x] == 0) {
        ++y;
        continue;
      }
      int end = y;
      while (end < h && inked[static_cast<size_t>(end) * w + x] != 0) ++end;
      for (int k = y; k < end; ++k) runs.push_back(std::min(end - y, across[static_cast<size_t>(k) * w + x]));
      y = end;
    }
  if (runs.empty()) return 0;
  // Only the middle element needs its sorted place. The median keeps a few crossings or line ends
  // from moving the result; with an even count it is the upper of the two middle values.
  std::nth_element(runs.begin(), runs.begin() + static_cast<long>(runs.size() / 2), runs.end());
  return runs[runs.size() / 2] / image.pixelsPerInch;
}
