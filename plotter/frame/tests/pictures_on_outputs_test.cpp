// A background image and a placed picture at their computed places on every output of a document: its window on
// the screen, a bitmap and an enhanced metafile played back.
#include <algorithm>
#include <string>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "document_mouse_fixture.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "output/document_pictures.h"
#include "pictures/image_library.h"
#include "heldpictures/held_pictures.h"
#include "files/picture_files.h"

namespace {

constexpr uint32_t kBlue = 0x0000FF, kGreen = 0x00C800;  // 0x00RRGGBB as read back
constexpr int kWidth = 640, kHeight = 480;

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box BoxOf(const std::vector<uint32_t> &pixels, int width, uint32_t color) {
  Box b;
  for (size_t k = 0; k < pixels.size(); ++k)
    if ((pixels[k] & 0xFFFFFF) == color) {
      const int x = static_cast<int>(k % width), y = static_cast<int>(k / width);
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  return b;
}

// What a drawing routine puts on a white kWidth x kHeight canvas, row by row.
template <class Draw>
std::vector<uint32_t> Canvas(Draw draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP canvas = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, canvas);
  const RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  draw(dc, all);
  GdiFlush();
  const auto *p = static_cast<const uint32_t *>(bits);
  std::vector<uint32_t> pixels(p, p + kWidth * kHeight);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(canvas);
  ReleaseDC(nullptr, screen);
  return pixels;
}

class PicturesOnOutputsTest : public DocumentMouseTest {
 protected:
  void TearDown() override {
    kv_DeleteDocumentPictures(Doc());
    Doc().Background = BackgroundImage{};
    Doc().Background.Opacity = 255;
    Doc().Background.TransparentColor = -1;
    Doc().Settled.PlacedImages[1] = PlacedImage{};
    Doc().NumPlacedImages = 0;
    DocumentMouseTest::TearDown();
  }
  std::string PictureFile(const char *name, RGBQUAD color) const {
    const std::string path = home_ + "/" + name;
    FIBITMAP *bitmap = FreeImage_Allocate(40, 30, 24);
    FreeImage_FillBackground(bitmap, &color);
    EXPECT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str()));
    FreeImage_Unload(bitmap);
    return path;
  }
};

// The background covers the plot rectangle; the picture, anchored 0 inches from the plot rectangle's top left
// corner and two inches by one, starts at that corner with its proportions, in front of the plot.
TEST_F(PicturesOnOutputsTest, BackgroundAndPlacedPictureSitAtThePlotRectangleOnEveryOutput) {
  PlotDocument &doc = Doc();
  BackgroundImage &bg = doc.Background;
  kv_GetDIB_(nullptr, bg.ImageHandle, PictureFile("blue.png", RGBQUAD{255, 0, 0, 0}).c_str());
  ASSERT_NE(bg.ImageHandle, 0u);
  bg.ImageFlags = 1;  // the whole picture, behind the plot, the plot's size its own
  bg.Opacity = 255;
  bg.TransparentColor = -1;
  PlacedImage &placed = doc.Settled.PlacedImages[1];
  placed.ImageFlags = 0;
  placed.ImageX = placed.ImageY = 0;
  placed.ImageWidth = 2, placed.ImageHeight = 1;
  placed.Opacity = 255;
  kv_GetDIB_(nullptr, placed.ImageHandle, PictureFile("green.png", RGBQUAD{0, 200, 0, 0}).c_str());
  ASSERT_NE(placed.ImageHandle, 0u);
  doc.NumPlacedImages = 1;

  Draw();
  RECT client{};
  GetClientRect(window_, &client);
  const RECT plot{static_cast<LONG>(doc.Drawn.PlotRect[0]), static_cast<LONG>(doc.Drawn.PlotRect[3]),
                  static_cast<LONG>(doc.Drawn.PlotRect[2]), static_cast<LONG>(doc.Drawn.PlotRect[1])};
  const double inch = kv_ScreenDevice().metrics.PixelsPerInchX;  // on the screen
  PictureRequest request;
  request.document = 1;
  request.width = kWidth;
  request.height = kHeight;
  request.dc = GetDC(nullptr);
  HBITMAP bitmap = kv_CreateBitmap(request);
  ReleaseDC(nullptr, request.dc);
  ASSERT_NE(bitmap, nullptr);
  HENHMETAFILE metafile = kv_MakeEnhMetafile(request);
  ASSERT_NE(metafile, nullptr);
  struct Output {
    const char *name;
    std::vector<uint32_t> pixels;
    int width;
  } outputs[] = {
      {"screen", WindowPixels(window_), static_cast<int>(client.right)},
      {"bitmap", Canvas([&](HDC dc, const RECT &) {
         HDC source = CreateCompatibleDC(dc);
         HGDIOBJ old = SelectObject(source, bitmap);
         BitBlt(dc, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
         SelectObject(source, old);
         DeleteDC(source);
       }),
       kWidth},
      {"metafile", Canvas([&](HDC dc, const RECT &all) { PlayEnhMetaFile(dc, metafile, &all); }), kWidth},
  };
  DeleteObject(bitmap);
  DeleteEnhMetaFile(metafile);

  for (const Output &o : outputs) {
    SCOPED_TRACE(o.name);
    const Box blue = BoxOf(o.pixels, o.width, kBlue), green = BoxOf(o.pixels, o.width, kGreen);
    ASSERT_GE(blue.right, blue.left);
    ASSERT_GE(green.right, green.left);
    EXPECT_NEAR(green.left, blue.left, 2);
    EXPECT_NEAR(green.top, blue.top, 2);
    const int w = green.right - green.left + 1, h = green.bottom - green.top + 1;
    EXPECT_NEAR(w, 2 * h, 3);
    EXPECT_LT(green.right, blue.right);
    EXPECT_LT(green.bottom, blue.bottom);
  }
  // On the screen the picture is one inch high at the screen's resolution and the background fills the plot
  // rectangle the painter used.
  const Box blue = BoxOf(outputs[0].pixels, outputs[0].width, kBlue);
  const Box green = BoxOf(outputs[0].pixels, outputs[0].width, kGreen);
  EXPECT_NEAR(blue.left, plot.left, 2);
  EXPECT_NEAR(blue.top, plot.top, 2);
  EXPECT_NEAR(blue.right, plot.right, 2);
  EXPECT_NEAR(blue.bottom, plot.bottom, 2);
  EXPECT_NEAR(green.bottom - green.top + 1, inch, 2);
}

}  // namespace
