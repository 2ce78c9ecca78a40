#include <gtest/gtest.h>

#include <cmath>

#include "documents/document_table.h"
#include "stage_fixture.h"
#include "xyplot/xy_appended.h"

namespace {

class AppendedTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "AppendedTestWindow";
    RegisterClassA(&wc);
    for (HWND &w : windows_) {
      w = CreateWindowExA(0, "AppendedTestWindow", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(w, nullptr);
      HDC dc = GetDC(w);
      const RECT all{0, 0, 400, 300};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      ReleaseDC(w, dc);
    }
    g_DocumentWindows[1] = windows_[0];
    MakeCurve(1, {{1, 1}, {2, 2}});
    doc().CurveColor[1] = static_cast<int32_t>(kRed);
    doc().bkColor = static_cast<int32_t>(kWhite);
  }
  void TearDown() override {
    g_DocumentWindows[1] = nullptr;
    for (HWND w : windows_) DestroyWindow(w);
    StageTest::TearDown();
  }
  COLORREF Pixel(int window, POINT p) {
    HDC dc = GetDC(windows_[window]);
    const COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(windows_[window], dc);
    return c;
  }
  HWND windows_[2] = {};
};

// The new segment is drawn at once on the document's window, solid although the curve is dashed (the appended
// drawing sits below the painter, so it cannot redraw the whole document).
TEST_F(AppendedTest, TheNewSegmentAppearsOnTheWindowWithoutARedraw) {
  doc().LineType[1] = 5;
  ASSERT_TRUE(kv_DrawAppendedLines(1, 1, 2, 2, 8, 6));
  for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    const POINT p = At(2 + 6 * t, 2 + 4 * t);
    EXPECT_TRUE(Pixel(0, p) == kRed || Pixel(0, {p.x, p.y + 1}) == kRed || Pixel(0, {p.x, p.y - 1}) == kRed) << t;
  }
  EXPECT_EQ(Pixel(0, At(8, 2)), kWhite);
}

// Reversed axes place the appended point where the full drawing puts it.
TEST_F(AppendedTest, ReversedAxesAreHonoured) {
  doc().InvertAxis = 3;
  ASSERT_TRUE(kv_DrawAppendedLines(1, 1, 2, 2, 2, 8));
  const POINT mid = At(2, 5);  // the transforms of the full drawing, reversed
  EXPECT_EQ(Pixel(0, mid), kRed);
  EXPECT_EQ(Pixel(0, {400 - mid.x, mid.y}), kWhite);
}

// An automatic symbol size is a fortieth of the plot height (240 units: 6); a document drawn into another window
// gets its points there; a curve without line or symbol draws nothing.
TEST_F(AppendedTest, SymbolsOutputWindowsAndNothingToDraw) {
  doc().LineType[1] = 0;
  doc().SymbolType[1] = 261;
  doc().OutputWindow = kv_HandleId(windows_[1]);
  ASSERT_TRUE(kv_DrawAppendedLines(1, 1, 2, 2, 5, 5));
  const POINT p = At(5, 5);
  EXPECT_EQ(Pixel(1, p), kRed);
  EXPECT_EQ(Pixel(1, {p.x + 2, p.y - 2}), kRed);
  EXPECT_EQ(Pixel(1, {p.x + 5, p.y}), kWhite);
  EXPECT_EQ(Pixel(0, p), kWhite);

  doc().SymbolType[1] = 0;
  EXPECT_TRUE(kv_DrawAppendedLines(1, 1, 5, 5, 8, 8));
  EXPECT_EQ(Pixel(1, At(8, 8)), kWhite);
  EXPECT_EQ(Pixel(1, At(6.5, 6.5)), kWhite);
}

// A vector at 90 degrees with both lengths 500 thousandths of an inch points straight up from its point with an
// arrowhead at its head (150 thousandths long when the setting is 0); with both lengths 0 it is one pixel.
TEST_F(AppendedTest, VectorsPointAlongTheirAngleWithAnArrowhead) {
  MakeCurve(2, {{0, 0}, {0, 90}});
  MakeCurve(3, {{0, 1}, {0, 1}});
  PlotDocument &d = doc();
  d.HoldsVectorAngles[2] = d.HoldsVectorMagnitudes[3] = 1;
  VectorSettings &v = d.Vectors[1];
  v.AngleCurve = 2, v.MagnitudeCurve = 3;
  v.Colors[0] = v.Colors[1] = static_cast<int32_t>(kBlue);
  v.LengthLow = v.LengthHigh = 500;
  d.VectorPlotOptions = 1;
  HDC dc = GetDC(windows_[0]);
  const double perMil = GetDeviceCaps(dc, HORZRES) / (GetDeviceCaps(dc, HORZSIZE) * 39.37);
  ReleaseDC(windows_[0], dc);
  ASSERT_TRUE(kv_DrawAppendedVector(1, 1, 2));
  const POINT tail = At(2, 2);
  const int length = static_cast<int>(std::lround(500 * perMil)), head = static_cast<int>(150 * perMil);
  ASSERT_GT(length, 2 * head);
  EXPECT_EQ(Pixel(0, {tail.x, tail.y - 2}), kBlue);
  EXPECT_EQ(Pixel(0, {tail.x, tail.y - length / 2}), kBlue);
  EXPECT_EQ(Pixel(0, {tail.x, tail.y - length + 1}), kBlue);
  EXPECT_EQ(Pixel(0, {tail.x, tail.y - length - 3}), kWhite);
  EXPECT_EQ(Pixel(0, {tail.x + head / 5, tail.y - length + head - 2}), kBlue);  // the head is wider than the shaft
  EXPECT_EQ(Pixel(0, {tail.x + head / 5, tail.y - length / 2}), kWhite);
  EXPECT_EQ(Pixel(0, {tail.x + 3, tail.y}), kWhite);

  v.LengthLow = v.LengthHigh = 0;
  ASSERT_TRUE(kv_DrawAppendedVector(1, 1, 1));
  const POINT dot = At(1, 1);
  EXPECT_EQ(Pixel(0, dot), kBlue);
  EXPECT_EQ(Pixel(0, {dot.x + 1, dot.y}), kWhite);
  EXPECT_EQ(Pixel(0, {dot.x, dot.y - 1}), kWhite);

  EXPECT_FALSE(kv_DrawAppendedVector(1, 1, 3));  // no such point
  v.AngleCurve = 0;
  EXPECT_FALSE(kv_DrawAppendedVector(1, 1, 1));
}

TEST_F(AppendedTest, AMissingDocumentOrWindowFails) {
  EXPECT_FALSE(kv_DrawAppendedLines(5, 1, 0, 0, 1, 1));
  EXPECT_FALSE(kv_DrawAppendedLines(1, 0, 0, 0, 1, 1));
  g_DocumentWindows[1] = nullptr;
  EXPECT_FALSE(kv_DrawAppendedLines(1, 1, 0, 0, 1, 1));
}

}  // namespace
