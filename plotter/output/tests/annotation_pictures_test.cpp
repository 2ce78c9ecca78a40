// Notes drawn at their places on every output: the document window, a bitmap of another size and an enhanced
// metafile played back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "output/document_pictures.h"
#include "painter/draw_to_dc.h"
#include "pixel_canvas.h"
#include "text/note_chain.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);

// The note stands centred on the data point (8, 2); its leader points at (4, 1). The point label of the curve's
// point (5, 5) has its box's left edge at (2, 7), vertically centred there; its leader points at (5, 5).
constexpr double kNoteX = 8, kNoteY = 2, kTipX = 4, kTipY = 1;
constexpr double kLabelX = 2, kLabelY = 7, kPointX = 5, kPointY = 5;

bool Near(HDC dc, int x, int y, int reach, COLORREF colour) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (GetPixel(dc, x + dx, y + dy) == colour) return true;
  return false;
}

// Checks a picture of the document: the red curve from (0, 0) to (10, 10) gives the data mapping. The note's leader
// tip must be blue at its arrow point and its green frame stand left and right of its place with blue text
// inside; the label's green leader must reach its point and its green frame begin at its place.
void CheckPicture(HDC dc, int width, int height, const char *what) {
  SCOPED_TRACE(what);
  POINT low{width, 0}, high{-1, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(dc, x, y) == kRed) {
        if (x < low.x) low = {x, y};
        if (x > high.x) high = {x, y};
      }
  ASSERT_LT(low.x, high.x) << "no curve";
  auto at = [&](double x, double y) {
    return POINT{static_cast<LONG>(std::lround(low.x + (high.x - low.x) * x / 10)),
                 static_cast<LONG>(std::lround(low.y + (high.y - low.y) * y / 10))};
  };
  const POINT tip = at(kTipX, kTipY), centre = at(kNoteX, kNoteY);
  EXPECT_TRUE(Near(dc, tip.x, tip.y, 2, kBlue)) << "tip at " << tip.x << "," << tip.y;
  int left = -1, right = -1;
  for (int x = centre.x; x > 0 && left < 0; --x)
    if (GetPixel(dc, x, centre.y) == kGreen) left = x;
  for (int x = centre.x; x < width && right < 0; ++x)
    if (GetPixel(dc, x, centre.y) == kGreen) right = x;
  ASSERT_GE(left, 0);
  ASSERT_GE(right, 0);
  EXPECT_LE(std::abs((left + right) / 2 - centre.x), 2) << left << ".." << right << " around " << centre.x;
  int ink = 0;  // text pixels: blue, or blue blended into the white fill at glyph edges
  for (int x = left + 1; x < right; ++x)
    for (int y = centre.y - 6; y <= centre.y + 6; ++y) {
      const COLORREF c = GetPixel(dc, x, y);
      ink += GetBValue(c) > 150 && GetRValue(c) == GetGValue(c) && GetRValue(c) < 200;
    }
  EXPECT_GT(ink, 5) << "text";
  const POINT point = at(kPointX, kPointY), place = at(kLabelX, kLabelY);
  EXPECT_TRUE(Near(dc, point.x, point.y, 2, kGreen)) << "label leader at " << point.x << "," << point.y;
  int edge = -1;
  for (int x = place.x - 3; x <= place.x + 3 && edge < 0; ++x)
    if (GetPixel(dc, x, place.y - 1) == kGreen && GetPixel(dc, x, place.y + 1) == kGreen) edge = x;
  EXPECT_GE(edge, 0) << "label frame near " << place.x << "," << place.y;
}

class AnnotationPicturesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    int result = 0;
    kv_AllocateCurves(1, 1, 3, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc();
    for (int i = 1; i <= 3; ++i) kv_X(d, i, 1) = kv_Y(d, i, 1) = 5 * (i - 1);
    d.ScaleType = 1;
    d.NumCurves = 1;
    d.FirstCurveShown = d.LastCurveShown = 1;
    d.NumPoints[1] = 3;
    d.DataXMax = d.Settled.YDataHigh[1] = 10;
    d.LineType[1] = 1;
    d.LineWidth[1] = 10;
    d.CurveColor[1] = static_cast<int32_t>(kRed);
    d.bkColor = static_cast<int32_t>(RGB(255, 255, 255));
    d.AxisColor = static_cast<int32_t>(kGreen);
    d.FontColor[kFontNote] = static_cast<int32_t>(kBlue);
    uint32_t handle = 0;
    int count = 0;
    ASSERT_EQ(kv_AddNote(1, handle, count), 1);
    NoteRecord &note = *kv_NoteAt(handle);
    std::strcpy(note.Text, "NOTE");
    note.Flags = kNoteHasText | kNoteFramed | kNoteDataSpace | kNoteArrow;
    note.Anchor = 1 | 4;
    note.PosX = kNoteX, note.PosY = kNoteY;
    note.ArrowX = kTipX, note.ArrowY = kTipY;
    kv_GrowPointLabels(1);
    PointLabel &label = d.LabelData[0];
    kv_InitPointLabel(label);
    label.Curve = 1, label.Point = 2;
    label.PositionX = kLabelX, label.PositionY = kLabelY;
    std::memcpy(label.Template, "($X, $Y)", 8);
    label.Flags = 0x4;
    d.NumPointLabels = 1;
  }
  PlotDocument &doc() { return *g_DocTable[1]; }
  const NoteRecord &note() { return *kv_NoteAt(doc().FirstNote); }
};

// On the document window the record's store of boxes keeps the note's rectangle: centred on its data point, its
// leader reaching the arrow point.
TEST_F(AnnotationPicturesTest, OnTheDocumentWindow) {
  PixelCanvas canvas(560, 400);
  HDC dc = canvas.dc();
  ASSERT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 559, 399}, DrawPurpose::Window)));
  const PlotDocument &d = doc();
  auto map = [&d](double x, double y) {
    const double fx = (x - d.Settled.ExtentXLow) / (d.Settled.ExtentXHigh - d.Settled.ExtentXLow);
    const double fy = (y - d.Settled.ExtentYLow[1]) / (d.Settled.ExtentYHigh[1] - d.Settled.ExtentYLow[1]);
    return POINT{static_cast<LONG>(d.Drawn.PlotRect[0] + fx * (d.Drawn.PlotRect[2] - d.Drawn.PlotRect[0])),
                 static_cast<LONG>(d.Drawn.PlotRect[1] + fy * (d.Drawn.PlotRect[3] - d.Drawn.PlotRect[1]))};
  };
  const POINT centre = map(kNoteX, kNoteY), tip = map(kTipX, kTipY);
  const RECT n = kv_DrawnNoteBox(d, d.FirstNote);
  EXPECT_LE(std::abs((n.left + n.right) / 2 - centre.x), 1);
  EXPECT_LE(std::abs((n.top + n.bottom) / 2 - centre.y), 1);
  EXPECT_EQ(GetPixel(dc, (n.left + n.right) / 2, n.top), kGreen);
  EXPECT_EQ(GetPixel(dc, n.left, (n.top + n.bottom) / 2), kGreen);
  EXPECT_TRUE(Near(dc, tip.x, tip.y, 1, kBlue));
  const RECT l = kv_DrawnLabelBox(d, 0);
  const POINT place = map(kLabelX, kLabelY);
  EXPECT_LE(std::abs(l.left - place.x), 1);
  EXPECT_LE(std::abs((l.top + l.bottom) / 2 - place.y), 1);
  CheckPicture(dc, 560, 400, "window");
}

TEST_F(AnnotationPicturesTest, InABitmapOfAnotherSize) {
  PictureRequest request;
  request.document = 1;
  request.dc = GetDC(nullptr);
  request.width = 420, request.height = 300;
  HBITMAP bitmap = kv_CreateBitmap(request);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(request.dc);
  HGDIOBJ old = SelectObject(dc, bitmap);
  CheckPicture(dc, 420, 300, "bitmap");
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, request.dc);
}

TEST_F(AnnotationPicturesTest, InAnEnhancedMetafilePlayedBack) {
  const int32_t w = kv_PictureSizes().PictureW, h = kv_PictureSizes().PictureH;
  kv_PictureSizes().PictureW = 12000, kv_PictureSizes().PictureH = 9000;
  HENHMETAFILE picture = kv_RecordEnhMetafile(1, "notes");
  kv_PictureSizes().PictureW = w, kv_PictureSizes().PictureH = h;
  ASSERT_NE(picture, nullptr);
  PixelCanvas played(480, 360);
  RECT all{0, 0, 480, 360};
  PlayEnhMetaFile(played.dc(), picture, &all);
  DeleteEnhMetaFile(picture);
  CheckPicture(played.dc(), 480, 360, "metafile");
}

// A picture leaves the note's rectangle of the document window as it was.
TEST_F(AnnotationPicturesTest, PicturesKeepTheWindowsNoteRectangle) {
  PixelCanvas canvas(240, 180);
  HDC dc = canvas.dc();
  ASSERT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 239, 179}, DrawPurpose::Window)));
  const NoteRecord before = note();
  PixelCanvas big(500, 400);
  ASSERT_TRUE(
      kv_DrawDocumentToDC(kv_MakeDrawRequest(1, big.dc(), big.dc(), RECT{0, 0, 499, 399}, DrawPurpose::Picture)));
  EXPECT_EQ(std::memcmp(&before, &note(), sizeof before), 0);
}

}  // namespace
