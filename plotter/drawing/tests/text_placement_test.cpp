#include <gtest/gtest.h>

#include "drawing/text_placement.h"

namespace {

struct AlignCase {
  POINT anchor;
  SIZE size;
  int flags, mode;
  RECT expected;
};

TEST(TextPlacementTest, AlignTextRectPlacesLevelTurnedAndDiagonalBoxes) {
  const AlignCase cases[] = {
      {{50, 50}, {100, 20}, 0, 0, {50, 50, 150, 70}},      // left, top
      {{50, 50}, {100, 20}, 6, 0, {0, 50, 100, 70}},       // centred
      {{50, 50}, {100, 20}, 2 + 8, 0, {-50, 30, 50, 50}},  // right, bottom
      {{50, 50}, {100, 20}, 4, 0, {50, 50, 150, 70}},      // 4 alone counts as left
      {{50, 50}, {100, 20}, 0, 2, {50, -50, 70, 50}},      // turned: the length runs upward from the anchor
      {{50, 50}, {100, 20}, 6, 2, {50, 0, 70, 100}},
      {{50, 50}, {100, 20}, 2, 2, {50, 50, 70, 150}},
      {{50, 50}, {100, 20}, 8, 2, {30, -50, 50, 50}},
      {{0, 0}, {100, 20}, 0, 1, {0, -14, 85, 71}},            // side round(120 x 0.707), moved up by round(14.14)
      {{0, 0}, {100, 20}, 6, 1, {-42 + 14, 0, 43 + 14, 85}},  // centred: moved right instead
  };
  for (const AlignCase &c : cases) {
    RECT r{};
    kv_AlignTextRect(c.anchor, c.size, c.flags, c.mode, r);
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " mode " << c.mode);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST(TextPlacementTest, BoundingRectIncludesItsEdgePoints) {
  const POINT points[] = {{5, 7}, {1, 9}, {3, 2}};
  RECT r{};
  kv_BoundingRectOfPoints(3, points, r);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, 9);
  kv_BoundingRectOfPoints(1, points, r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.bottom, 7);
}

}  // namespace

namespace {

// A window with a hidden (so that it paints nothing of its own) centred static control of id 100 at (10, 10)-(190,
// 40), whose text preview is read back from the
// window's own pixels.
class TextSampleTest : public testing::Test {
 protected:
  void SetUp() override {
    parent_ =
        CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    control_ = CreateWindowExA(0, "STATIC", "Sample", WS_CHILD | SS_CENTER, 10, 10, 180, 30, parent_,
                               reinterpret_cast<HMENU>(100), nullptr, nullptr);
    ASSERT_NE(control_, nullptr);
  }
  void TearDown() override { DestroyWindow(parent_); }
  // Pixels of the control's rectangle that are not the button face.
  int Ink() {
    HDC dc = GetDC(parent_);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int n = 0;
    for (int x = 10; x < 190; ++x)
      for (int y = 10; y < 40; ++y) n += GetPixel(dc, x, y) != face;
    ReleaseDC(parent_, dc);
    return n;
  }
  HWND parent_ = nullptr, control_ = nullptr;
  PlotDocument doc_{};
};

TEST_F(TextSampleTest, AnEnabledControlShowsItsTextOnTheFaceAndADisabledOneOnlyTheFace) {
  kv_DrawTextSample(doc_, parent_, 100);
  EXPECT_GT(Ink(), 10);
  EnableWindow(control_, FALSE);
  kv_DrawTextSample(doc_, parent_, 100);
  EXPECT_EQ(Ink(), 0);
}

}  // namespace
