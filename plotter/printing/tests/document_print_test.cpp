// A document printed through a bitmap, onto a memory page read back.
#include <gtest/gtest.h>

#include <algorithm>

#include <winport.h>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "pictures/placed_pictures.h"
#include "printing/document_print.h"

namespace {

class DocumentPrintTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(PlotLine(0, 0, 10, 10));
    PlotDocument &d = *g_DocTable[1];
    d.LineWidth[1] = 10;
    d.CurveColor[1] = static_cast<int32_t>(RGB(255, 0, 0));
    d.bkColor = static_cast<int32_t>(RGB(255, 255, 255));
  }
};

// The bounding box of the reddish pixels of the page.
RECT RedBox(HDC page, int w, int h) {
  RECT box{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(page, x, y);
      if (GetRValue(c) < 150 || GetGValue(c) > 80 || GetBValue(c) > 80) continue;
      box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                 std::max<LONG>(box.bottom, y)};
    }
  return box;
}

// A document with placed pictures is drawn into a bitmap half as large again as the target: the whole of it is
// stretched onto the target, so the plot stands in the middle of the page as it does without pictures.
TEST_F(DocumentPrintTest, ABitmapHalfAsLargeAgainIsStretchedWholeOntoTheTarget) {
  constexpr int kW = 600, kH = 400;
  HDC screen = GetDC(nullptr);
  HDC page = CreateCompatibleDC(screen);
  HBITMAP sheet = CreateCompatibleBitmap(screen, kW, kH);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(page, sheet);
  for (int pictures : {0, 1}) {
    SCOPED_TRACE(pictures);
    g_DocTable[1]->NumPlacedImages = pictures;
    const RECT all{0, 0, kW, kH};
    FillRect(page, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT target{0, 0, kW - 1, kH - 1};
    kv_PrintDocumentBitmap(page, 1, target);
    const RECT red = RedBox(page, kW, kH);
    ASSERT_LT(red.left, red.right);
    EXPECT_NEAR((red.left + red.right) / 2, kW / 2, 30);
    EXPECT_NEAR((red.top + red.bottom) / 2, kH / 2, 30);
    EXPECT_LT(red.right, kW - 10);
    EXPECT_LT(red.bottom, kH - 10);
  }
  SelectObject(page, old);
  DeleteObject(sheet);
  DeleteDC(page);
}

}  // namespace
