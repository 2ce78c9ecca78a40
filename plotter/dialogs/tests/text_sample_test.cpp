#include <gtest/gtest.h>

#include "dialogs/text_sample.h"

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
