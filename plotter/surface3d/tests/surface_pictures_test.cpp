// Surfaces read back pixel by pixel: where corners, walls and shades fall is computed from the drawing rules
// (projection, fit of the box into the plot area) and compared with the canvas.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "address_limit.h"
#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "output/document_pictures.h"
#include "painter/draw_to_dc.h"
#include "pageparts/page_frame.h"
#include "pixel_canvas.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "surface_fixture.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

class SurfacePictureTest : public SurfaceTest {};

TEST_F(SurfacePictureTest, PlaneCornersLieWhereTheViewProjectsThem) {
  const struct { int azimuth, elevation; } views[] = {{30, 20}, {120, 45}, {210, 60}, {300, 10}};
  for (const auto &v : views) {
    SCOPED_TRACE(v.azimuth);
    Grid(1, 1, 10, 10, [](double x, double y) { return x + 0.5 * y; });
    doc().ContourMethod = 3;  // wireframe: the mesh lines alone
    doc().Azimuth = v.azimuth, doc().Elevation = v.elevation;
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas));
    const Fit fit = BoxFit();
    for (double x : {0.0, 10.0})
      for (double y : {0.0, 10.0}) {
        double dx, dy;
        Device(fit, x, y, x + 0.5 * y, dx, dy);
        EXPECT_EQ(canvas.at(Nearest(dx), Nearest(dy)), kMesh) << "corner " << x << ", " << y;
      }
    // Nothing is drawn far outside the box.
    double dx, dy;
    Device(fit, 0, 0, doc().Settled.ExtentZHigh, dx, dy);
    EXPECT_EQ(canvas.at(2, 2), kWhite);
  }
}

TEST_F(SurfacePictureTest, FilledPlaneCoversItsInsideOnly) {
  Grid(4, 4, 10, 10, [](double x, double) { return x; });
  doc().Azimuth = 30, doc().Elevation = 30;
  PixelCanvas canvas(320, 240);
  ASSERT_TRUE(Paint(canvas));
  const Fit fit = BoxFit();
  double cx, cy, ox, oy;
  Device(fit, 5, 5, 5, cx, cy);
  EXPECT_EQ(canvas.at(Nearest(cx), Nearest(cy)), RGB(200, 200, 200));
  Device(fit, 5, -3, 5, ox, oy);  // beside the plane
  EXPECT_EQ(canvas.at(Nearest(ox), Nearest(oy)), kWhite);
}

// Lit from the eye: seen from above, a hemisphere is brightest at its top and darkens toward its rim.
TEST_F(SurfacePictureTest, LitHemisphereDarkensTowardItsRim) {
  for (int model : {1, 2}) {
    SCOPED_TRACE(model);
    Grid(40, 40, 2, 2, [](double x, double y) {
      const double r2 = (x - 1) * (x - 1) + (y - 1) * (y - 1);
      return std::sqrt(std::max(0.0, 1 - r2));
    });
    doc().CustomColors[0] = static_cast<int32_t>(RGB(250, 250, 250));
    doc().Lighting = model;
    doc().LightingLevel = 0;
    doc().Azimuth = 0, doc().Elevation = 90;
    PixelCanvas canvas(300, 300);
    ASSERT_TRUE(Paint(canvas));
    const Fit fit = BoxFit();
    int previous = 256;
    for (double r : {0.0, 0.4, 0.7, 0.9}) {
      double dx, dy;
      Device(fit, 1 + r, 1, 0, dx, dy);
      const int red = GetRValue(canvas.at(Nearest(dx), Nearest(dy)));
      EXPECT_LT(red, previous) << "radius " << r;
      EXPECT_EQ(GetRValue(canvas.at(Nearest(dx), Nearest(dy))), GetGValue(canvas.at(Nearest(dx), Nearest(dy))));
      previous = red;
    }
  }
}

TEST_F(SurfacePictureTest, WallsAndTheirGridLines) {
  Grid(2, 2, 10, 10, [](double, double) { return 0; });  // flat: the box runs from -1 to 1
  PlotDocument &d = doc();
  d.Contour3DAxes = 1;
  d.bkPlotColor = static_cast<int32_t>(kWall);
  d.AxisLineWidth = 0;
  d.MajorGridLineWidth = 0;
  d.TickMethod = 2;
  d.Settled.TickInterval[1] = d.Settled.TickInterval[2] = 5;
  d.Settled.TickInterval[3] = 0.5;
  d.Azimuth = 30, d.Elevation = 25;
  PixelCanvas canvas(400, 300);
  ASSERT_TRUE(Paint(canvas));
  ASSERT_DOUBLE_EQ(d.Settled.ExtentZLow, -1);
  const Fit fit = BoxFit();
  // Back wall (X-Z) at Y 10 for this azimuth: a Z grid line at 0.5, wall colour between 0.5 and 1.
  double gx, gy, wx, wy;
  Device(fit, 2.5, 10, 0.5, gx, gy);
  // The slanted one-pixel line passes within a pixel of the point.
  const int column = static_cast<int>(gx), row = static_cast<int>(gy);
  EXPECT_TRUE(canvas.at(column, row - 1) == kAxis || canvas.at(column, row) == kAxis ||
              canvas.at(column, row + 1) == kAxis);
  Device(fit, 2.5, 10, 0.75, wx, wy);
  EXPECT_EQ(canvas.at(static_cast<int>(wx), static_cast<int>(wy)), kWall);
  // Side wall (Y-Z) at X 10: an X-free grid line at Y 5.
  Device(fit, 10, 5, 0.8, gx, gy);
  EXPECT_EQ(canvas.at(static_cast<int>(gx), static_cast<int>(gy)), kAxis);
  Device(fit, 10, 2.5, 0.8, wx, wy);
  EXPECT_EQ(canvas.at(static_cast<int>(wx), static_cast<int>(wy)), kWall);
}

// A preserved view keeps the fit of its first drawing while the view turns; clearing the saved scale refits.
TEST_F(SurfacePictureTest, PreservedFitSurvivesARotation) {
  Grid(4, 4, 10, 10, [](double x, double) { return x; });
  doc().PreserveScale = 1, doc().Settled.PreservedScale = 0;
  doc().Azimuth = 30, doc().Elevation = 30;
  PixelCanvas canvas(320, 240);
  ASSERT_TRUE(Paint(canvas));
  const double kept = doc().Settled.PreservedScale;
  ASSERT_GT(kept, 0);
  const RECT area = doc().Drawn.PlotArea;
  doc().Azimuth = 75;
  ASSERT_TRUE(Paint(canvas));
  EXPECT_EQ(doc().Settled.PreservedScale, kept);
  EXPECT_EQ(doc().Drawn.PlotArea.left, area.left);
  EXPECT_EQ(doc().Drawn.PlotArea.bottom, area.bottom);
  doc().Settled.PreservedScale = 0;
  ASSERT_TRUE(Paint(canvas));
  EXPECT_NE(doc().Settled.PreservedScale, kept) << "a new fit for the turned view";
}

TEST_F(SurfacePictureTest, NoValidPointsIsReported) {
  Grid(3, 3, 3, 3, [](double, double) { return -1e38; });
  doc().DataMin = 0, doc().DataMax = 1;
  PixelCanvas canvas(200, 200);
  std::string failure;
  EXPECT_FALSE(PaintDocument(canvas, &failure));
  EXPECT_EQ(failure, "No valid points to plot!");
  EXPECT_TRUE(boxes_.empty()) << "the caller says it, not the drawing";
  EXPECT_EQ(canvas.inked(), 0);
}

TEST_F(SurfacePictureTest, MissingNodeLeavesAHole) {
  Grid(4, 4, 4, 4, [](double x, double y) { return x == 2 && y == 2 ? -1e38 : 1 + 0 * x; });
  doc().Azimuth = 0, doc().Elevation = 90;
  PixelCanvas canvas(300, 300);
  ASSERT_TRUE(Paint(canvas));
  const Fit fit = BoxFit();
  double hx, hy, fx, fy;
  Device(fit, 2, 2, 1, hx, hy);
  Device(fit, 0.5, 0.5, 1, fx, fy);
  EXPECT_EQ(canvas.at(Nearest(hx), Nearest(hy)), kWhite);
  EXPECT_EQ(canvas.at(Nearest(fx), Nearest(fy)), RGB(200, 200, 200));
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A grid whose working storage does not fit the memory at hand is refused with a message, not a crash.
TEST_F(SurfacePictureTest, TooLargeAGridIsRefused) {
  Grid(1500, 1500, 10, 10, [](double x, double y) { return x * y; });
  PixelCanvas canvas(100, 100);
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child runs this test alone, without the others' threads
  EXPECT_EXIT(
      {
        // Room for what is mapped now and a little more, far less than the 90 MB the node projections need.
        if (!LimitAddressSpace(32)) std::_Exit(3);
        std::string failure;
        const bool drawn = PaintDocument(canvas, &failure);
        std::_Exit(!drawn && failure == "Insufficient memory!" && boxes_.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

// Floor numbers are as wide as their text: each X and Y tick label's recorded rectangle is a few characters wide
// and holds the label's ink.
TEST_F(SurfacePictureTest, FloorTickLabelsAreAsWideAsTheirNumbers) {
  Grid(4, 4, 10, 10, [](double x, double y) { return x + y; });
  PlotDocument &d = doc();
  d.Contour3DAxes = 1;
  d.Azimuth = 30, d.Elevation = 30;
  PixelCanvas canvas(600, 450);
  ASSERT_TRUE(Paint(canvas));
  const int cw = d.Drawn.FontCharWidth[1];
  ASSERT_GT(cw, 0);
  for (int slot = 1; slot <= 2; ++slot) {
    ASSERT_GT(d.Drawn.TickLabelRectCount[slot], 1) << slot;
    for (int k = 1; k <= d.Drawn.TickLabelRectCount[slot]; ++k) {
      const RECT &r = d.Drawn.TickLabelRects[slot][k];
      EXPECT_LE(r.right - r.left, 4 * cw) << slot << " " << k;
      int ink = 0;
      for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(canvas.height(), static_cast<int>(r.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(canvas.width(), static_cast<int>(r.right));
             ++x)
          ink += canvas.at(x, y) != kWhite ? 1 : 0;
      EXPECT_GT(ink, 0) << slot << " " << k;
    }
  }
}

// The colour key right of the box: one label per level boundary and, just left of the labels, a stepped bar whose
// bands are stacked from the highest level at the top, each in its level's colour, within the key's rows.
TEST_F(SurfacePictureTest, TheColourKeyStacksTheLevelColoursFromTheTop) {
  const COLORREF colours[4] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(160, 0, 160)};
  Grid(4, 4, 10, 10, [](double x, double) { return x; });
  PlotDocument &d = doc();
  d.NumUserColors = 4;
  for (int k = 0; k < 4; ++k) d.CustomColors[k] = static_cast<int32_t>(colours[k]);
  d.NumLevels = 4;
  d.Settled.ContourLow = 0, d.Settled.ContourHigh = 10;
  d.ShowLegend = 1;
  d.LegendSide = 1;
  d.Azimuth = 30, d.Elevation = 30;
  PixelCanvas canvas(600, 450);
  ASSERT_TRUE(Paint(canvas));
  EXPECT_EQ(d.Drawn.ColorKeyEntryCount, 5);
  const RECT key = d.Drawn.ColorKeyRect;
  ASSERT_GT(key.right, key.left);
  const int cw = d.Drawn.FontCharWidth[6];  // the Legend font
  ASSERT_GT(cw, 0);
  double previous_top = -1;
  for (int band = 3; band >= 0; --band) {
    int top = 1 << 30, count = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = std::max(0, static_cast<int>(key.left) - 3 * cw); x < key.left; ++x)
        if (canvas.at(x, y) == colours[band]) top = std::min(top, y), ++count;
    ASSERT_GT(count, 0) << band;
    EXPECT_GT(top, previous_top) << band;
    EXPECT_GE(top, key.top) << band;
    EXPECT_LE(top, key.bottom) << band;
    previous_top = top;
  }
}

// The date stamp in the top right corner and the caption in the bottom right one, each only when the document
// asks for it; on the display the caption's rectangle holds its ink.
TEST_F(SurfacePictureTest, DateStampAndCaptionSitInTheRightCorners) {
  struct Case {
    int32_t date, caption;
    bool date_ink, caption_ink;
  };
  for (const Case &c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{0, 1, false, true}}) {
    SCOPED_TRACE(std::to_string(c.date) + " " + std::to_string(c.caption));
    Grid(2, 2, 10, 10, [](double, double) { return 0; });
    PlotDocument &d = doc();
    d.Date = c.date;
    d.Caption = c.caption;
    d.Azimuth = 30, d.Elevation = 30;
    std::snprintf(d.FileTitle, sizeof d.FileTitle, "Caption");
    PixelCanvas canvas(600, 450);
    ASSERT_TRUE(Paint(canvas));
    const int lh = d.Drawn.FontLineHeight[1], band = canvas.width() / 4;
    auto ink = [&](int y0, int y1) {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = canvas.width() - band; x < canvas.width(); ++x) n += canvas.at(x, y) != kWhite ? 1 : 0;
      return n;
    };
    EXPECT_EQ(ink(0, lh) > 0, c.date_ink);
    EXPECT_EQ(ink(canvas.height() - lh, canvas.height()) > 0, c.caption_ink);
    const RECT &r = d.Drawn.LayoutRect[0];
    EXPECT_EQ(r.right, c.caption_ink ? canvas.width() - d.Drawn.FontCharWidth[1] : canvas.width());
    EXPECT_EQ(r.bottom, canvas.height());
  }
}

}  // namespace

namespace {

// The key labels show the level values in the number format and decimals of the key's axis.
TEST_F(SurfacePictureTest, KeyLabelsShowTheLevelsToTheirStep) {
  const struct {
    double low, high;
    int bands, entry, axis;
    const char *expected;
  } cases[] = {
      {-1, 1, 20, 19, 3, "0.9"}, {-1, 1, 20, 5, 3, "-0.5"}, {0, 100, 4, 3, 3, "75"},
      {0, 1, 4, 1, 3, "0.25"},   {0, 1, 4, 1, 4, "0.250"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    PlotDocument &d = *g_DocTable[1];
    d.Settled.ContourLow = c.low, d.Settled.ContourHigh = c.high, d.CustomLevels = 0, d.ContourGreaterSymbol = 0;
    d.NumberFormatZ = d.NumberFormatY2 = 0;
    d.decimalplaces[3] = -1, d.decimalplaces[4] = 3;  // the fourth value's axis shows three decimals
    DrawContext context(DrawRequest{}, d);
    Page3D page(context);
    page.bands = c.bands, page.keyAxis = c.axis;
    kv_SettleLevelRange(page);
    EXPECT_EQ(kv_Key3DLabel(page, c.entry), c.expected);
  }
}

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
// The pixels of a text in a colour, its smoothed edges included.
Ink InkOf(const PixelCanvas &canvas, const std::function<bool(int r, int g, int b)> &tinted) {
  Ink k;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (const COLORREF c = canvas.at(x, y); tinted(GetRValue(c), GetGValue(c), GetBValue(c)))
        k.left = std::min(k.left, x), k.top = std::min(k.top, y), k.right = std::max(k.right, x),
        k.bottom = std::max(k.bottom, y), ++k.count;
  return k;
}

// Seen from azimuth 90: the X title lies flat under the middle of the front X edge, below the X tick labels; the Z
// title stands upright right of the Z tick labels; a custom Z label stands at its value's height.
TEST_F(SurfacePictureTest, TitlesStandBeyondTheirTickLabels) {
  constexpr COLORREF kXTitle = RGB(0, 150, 0), kZTitle = RGB(150, 0, 150);
  Grid(4, 4, 10, 10, [](double x, double y) { return x + y; });
  PlotDocument &d = doc();
  d.Contour3DAxes = 1;
  d.Azimuth = 90, d.Elevation = 30;
  std::snprintf(d.XAxis, sizeof d.XAxis, "Distance");
  std::snprintf(d.YAxis[2], sizeof d.YAxis[2], "Height");
  d.FontColor[4] = static_cast<int32_t>(kXTitle);
  d.FontColor[8] = static_cast<int32_t>(kZTitle);
  d.FontColor[2] = static_cast<int32_t>(RGB(200, 100, 0));
  std::snprintf(d.Title1, sizeof d.Title1, "View");
  PixelCanvas canvas(700, 500);
  ASSERT_TRUE(Paint(canvas));
  const Ink x = InkOf(canvas, [](int r, int g, int b) { return g - std::max(r, b) > 30; });
  const Ink z = InkOf(canvas, [](int r, int g, int b) { return std::min(r, b) - g > 30; });
  ASSERT_GT(x.count, 0);
  ASSERT_GT(z.count, 0);
  EXPECT_GT(x.right - x.left, x.bottom - x.top);  // flat
  EXPECT_GT(z.bottom - z.top, z.right - z.left);  // upright
  int xLabelsBottom = -1, zLabelsRight = -1;
  for (int k = 1; k <= d.Drawn.TickLabelRectCount[1]; ++k)
    xLabelsBottom = std::max<int>(xLabelsBottom, d.Drawn.TickLabelRects[1][k].bottom);
  for (int k = 1; k <= d.Drawn.TickLabelRectCount[3]; ++k)
    zLabelsRight = std::max<int>(zLabelsRight, d.Drawn.TickLabelRects[3][k].right);
  ASSERT_GT(d.Drawn.TickLabelRectCount[1], 0);
  ASSERT_GT(d.Drawn.TickLabelRectCount[3], 0);
  EXPECT_GE(x.top, xLabelsBottom);
  EXPECT_GE(z.left, zLabelsRight);
  const Fit f = BoxFit();
  double mx, my;
  Device(f, (d.Settled.ExtentXLow + d.Settled.ExtentXHigh) / 2, d.Settled.ExtentYLow[1], d.Settled.ExtentZLow, mx, my);
  EXPECT_NEAR((x.left + x.right) / 2.0, mx, (x.right - x.left) / 6.0);  // centred, up to the glyphs' side bearings
  EXPECT_GT(x.top, my);
  // The title is its own blank-padded text only, centred over the plot area.
  const Ink title = InkOf(canvas, [](int r, int g, int b) { return r - b > 80 && g > 40 && g < 180; });
  ASSERT_GT(title.count, 0);
  EXPECT_NEAR((title.left + title.right) / 2.0, (d.Drawn.PlotRect[kX0] + d.Drawn.PlotRect[kX1]) / 2, 4);
  EXPECT_LT(title.right - title.left, 8 * d.Drawn.FontCharWidth[2]);
}

}  // namespace

namespace {

// A cropped copy records the extents of the whole page before drawing: the box, its labels, the key and the title
// lie inside them.
TEST_F(SurfacePictureTest, TheCropRectangleHoldsTheWholePage) {
  Grid(4, 4, 10, 10, [](double x, double y) { return x + y; });
  PlotDocument &d = doc();
  d.Contour3DAxes = 1, d.ShowLegend = 1, d.LegendSide = 1;
  d.Azimuth = 30, d.Elevation = 30;
  d.CropPicture = 1;
  std::snprintf(d.Title1, sizeof d.Title1, "Cropped");
  PixelCanvas canvas(900, 500);
  ASSERT_TRUE(Paint(canvas));
  const RECT e = WindowCropRect(canvas);  // the extents widened by 10 on every side
  const Ink ink = InkOf(canvas, [](int r, int g, int b) { return r != 255 || g != 255 || b != 255; });
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, e.left + 10);
  EXPECT_GE(ink.top, e.top + 10);
  EXPECT_LE(ink.right, e.right - 10);
  EXPECT_LE(ink.bottom, e.bottom - 10);
}

}  // namespace

namespace {

constexpr COLORREF kNoteInk = RGB(0, 160, 0);

bool Near(const PixelCanvas &canvas, int x, int y, int reach, COLORREF colour) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (canvas.at(x + dx, y + dy) == colour) return true;
  return false;
}

NoteRecord &AddNote(const char *text, int32_t flags) {
  uint32_t handle = 0;
  int count = 0;
  kv_AddNote(1, handle, count);
  NoteRecord &note = *kv_NoteAt(handle);
  std::snprintf(note.Text, sizeof note.Text, "%s", text);
  note.Flags = kNoteHasText | flags;
  return note;
}

// The box the window's last drawing of document 1 laid out for the note.
RECT DrawnBox(const NoteRecord &note) {
  uint32_t handle = 0;
  kv_ForEachNote(*g_DocTable[1], [&](const NoteRecord &each, uint32_t h) {
    if (&each == &note) handle = h;
  });
  return kv_DrawnNoteBox(*g_DocTable[1], handle);
}

class SurfaceNoteTest : public SurfacePictureTest {
 protected:
  void TearDown() override {
    kv_DeleteAllNotes(1);
    SurfacePictureTest::TearDown();
  }
};

enum class Output { kWindow, kBitmap, kMetafile };

// Document 1 drawn on the output, the picture copied (or played back) into the canvas.
bool DrawOn(Output output, PixelCanvas &canvas) {
  const int w = canvas.width(), h = canvas.height();
  if (output == Output::kWindow)
    return kv_DrawDocumentToDC(kv_MakeDrawRequest(1, canvas.dc(), canvas.dc(), RECT{0, 0, w, h}, DrawPurpose::Window));
  if (output == Output::kBitmap) {
    PictureRequest request;
    request.document = 1, request.dc = canvas.dc(), request.width = w, request.height = h;
    HBITMAP bitmap = kv_CreateBitmap(request);
    if (bitmap == nullptr) return false;
    HDC dc = CreateCompatibleDC(canvas.dc());
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(canvas.dc(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return true;
  }
  const int32_t pw = kv_PictureSizes().PictureW, ph = kv_PictureSizes().PictureH;
  kv_PictureSizes().PictureW = 12000, kv_PictureSizes().PictureH = 9000;
  HENHMETAFILE picture = kv_RecordEnhMetafile(1, "notes");
  kv_PictureSizes().PictureW = pw, kv_PictureSizes().PictureH = ph;
  if (picture == nullptr) return false;
  const RECT all{0, 0, w, h};
  PlayEnhMetaFile(canvas.dc(), picture, &all);
  DeleteEnhMetaFile(picture);
  return true;
}

// A framed note centred on a point of the plane z = x + y / 2, its leader pointing at another point of it: on every
// output both stand where the view projects them, placed by the plane's drawn corners (a parallel view maps the
// plane's projected bounds onto its drawn bounds). On the window the note's rectangle is centred on the device
// point the fit of the box gives.
TEST_F(SurfaceNoteTest, NoteAtADataPointStandsWhereTheViewProjectsIt) {
  const double note[3] = {7, 3, 8.5}, tip[3] = {2, 8, 6};
  struct Case {
    Output output;
    int width, height;
  };
  for (const Case &c :
       {Case{Output::kWindow, 560, 400}, Case{Output::kBitmap, 420, 300}, Case{Output::kMetafile, 480, 360}}) {
    SCOPED_TRACE(c.width);
    Grid(1, 1, 10, 10, [](double x, double y) { return x + 0.5 * y; });
    PlotDocument &d = doc();
    d.NumCurves = 1;  // what a picture needs of a document that holds data
    d.ContourMethod = 3;
    d.Azimuth = 30, d.Elevation = 20;
    d.FontColor[kFontNote] = static_cast<int32_t>(kNoteInk);
    NoteRecord &n = AddNote("N", kNoteFramed | kNoteDataSpace | kNoteArrow);
    n.Anchor = 1 | 4;
    n.PosX = note[0], n.PosY = note[1], n.PosZ = note[2];
    n.ArrowX = tip[0], n.ArrowY = tip[1], n.ArrowZ = tip[2];
    PixelCanvas canvas(c.width, c.height);
    ASSERT_TRUE(DrawOn(c.output, canvas));

    double pxMin = 1e300, pxMax = -1e300, pyMin = 1e300, pyMax = -1e300;
    for (double x : {0.0, 10.0})
      for (double y : {0.0, 10.0}) {
        double px, py;
        Project(x, y, x + 0.5 * y, px, py);
        pxMin = std::min(pxMin, px), pxMax = std::max(pxMax, px);
        pyMin = std::min(pyMin, py), pyMax = std::max(pyMax, py);
      }
    const RECT plane = canvas.boundsOf(kMesh);
    ASSERT_LT(plane.left, plane.right);
    auto at = [&](const double p[3]) {
      double px, py;
      Project(p[0], p[1], p[2], px, py);
      return POINT{Nearest(plane.left + (px - pxMin) / (pxMax - pxMin) * (plane.right - plane.left)),
                   Nearest(plane.top + (pyMax - py) / (pyMax - pyMin) * (plane.bottom - plane.top))};
    };
    const POINT centre = at(note), target = at(tip);
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = centre.x; x > 0 && left < 0; --x) left = canvas.at(x, centre.y) == kAxis ? x : -1;
    for (int x = centre.x; x < c.width && right < 0; ++x) right = canvas.at(x, centre.y) == kAxis ? x : -1;
    for (int y = centre.y; y > 0 && top < 0; --y) top = canvas.at(centre.x, y) == kAxis ? y : -1;
    for (int y = centre.y; y < c.height && bottom < 0; ++y) bottom = canvas.at(centre.x, y) == kAxis ? y : -1;
    ASSERT_TRUE(left >= 0 && right >= 0 && top >= 0 && bottom >= 0)
        << "no frame around " << centre.x << "," << centre.y;
    EXPECT_LE(std::abs((left + right) / 2 - centre.x), 2) << left << ".." << right;
    EXPECT_LE(std::abs((top + bottom) / 2 - centre.y), 2) << top << ".." << bottom;
    EXPECT_TRUE(Near(canvas, target.x, target.y, 2, kNoteInk)) << "leader tip at " << target.x << "," << target.y;
    if (c.output == Output::kWindow) {
      double x, y;
      Device(BoxFit(), note[0], note[1], note[2], x, y);
      const RECT box = DrawnBox(n);
      EXPECT_LE(std::abs((box.left + box.right) / 2 - static_cast<int>(x)), 1);
      EXPECT_LE(std::abs((box.top + box.bottom) / 2 - static_cast<int>(y)), 1);
    }
    kv_DeleteAllNotes(1);
  }
}

// Every page kind of gridded data draws its notes over the data: an opaque framed note centred in the plot area
// hides the data under it but for its text; a note outside the extents in data space and a hidden one are not
// drawn.
TEST_F(SurfaceNoteTest, EveryGridPageKindDrawsItsNotesOverTheData) {
  auto greenish = [](COLORREF c) { return GetGValue(c) > GetRValue(c) && GetGValue(c) > GetBValue(c); };
  for (int style : {0, 2, 3, 4}) {
    SCOPED_TRACE(style);
    Grid(3, 3, 10, 10, [](double x, double y) { return x + y; });
    PlotDocument &d = doc();
    d.ContourMethod = style;
    d.ContourBarWidth[1] = d.ContourBarWidth[2] = 0.6;
    d.Azimuth = 30, d.Elevation = 30;
    d.FontColor[kFontNote] = static_cast<int32_t>(kNoteInk);
    PixelCanvas bare(400, 300);
    ASSERT_TRUE(Paint(bare));
    NoteRecord &shown = AddNote("Shown over the data", kNoteFramed | kNoteOpaque);
    shown.PosX = shown.PosY = 0.5;
    shown.Anchor = 1 | 4;
    NoteRecord &outside = AddNote("Outside", kNoteDataSpace);
    outside.PosX = 20, outside.PosY = 5, outside.PosZ = 5;
    NoteRecord &hidden = AddNote("Hidden", kNoteHidden);
    hidden.PosX = 0.1, hidden.PosY = 0.1;
    PixelCanvas canvas(400, 300);
    ASSERT_TRUE(Paint(canvas));
    const RECT box = DrawnBox(shown);
    EXPECT_LE(std::abs((box.left + box.right) / 2 - Nearest((d.Drawn.PlotRect[kX0] + d.Drawn.PlotRect[kX1]) / 2)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) / 2 - Nearest((d.Drawn.PlotRect[kY0] + d.Drawn.PlotRect[kY1]) / 2)), 1);
    EXPECT_TRUE(Near(canvas, box.left, (box.top + box.bottom) / 2, 1, kAxis));
    int under = 0, through = 0;
    for (int y = box.top + 2; y < box.bottom - 1; ++y)
      for (int x = box.left + 2; x < box.right - 1; ++x) {
        under += bare.at(x, y) != kWhite;
        through += canvas.at(x, y) != kWhite && !greenish(canvas.at(x, y));
      }
    EXPECT_GT(under, 0);
    EXPECT_EQ(through, 0);
    const Ink ink = InkOf(canvas, [&](int r, int g, int b) { return greenish(RGB(r, g, b)); });
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, box.left);
    EXPECT_GE(ink.top, box.top);
    EXPECT_LE(ink.right, box.right);
    EXPECT_LE(ink.bottom, box.bottom);
    kv_DeleteAllNotes(1);
  }
}

}  // namespace
