// The number texts of 3D pages for a record set up as every new document is, not a zeroed one: its automatic
// decimals keep the fractions of levels and ticks, and no label reads "-0".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "drawing/draw_context.h"
#include "pageparts/page3d.h"
#include "pageparts/page_frame.h"
#include "pageparts/wall_frame.h"

namespace {

class NumberLabelsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    kv_InitNewDocument(1, 0);
  }
  static PlotDocument &Doc() { return *g_DocTable[1]; }
};

TEST_F(NumberLabelsTest, ANewDocumentFormatsEveryAxisWithAutomaticDecimals) {
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Doc().decimalplaces[slot], -1) << "slot " << slot;
}

// Key labels are the level boundaries low + i x step, written with as many digits as their step needs.
TEST_F(NumberLabelsTest, KeyLabelsShowEveryLevelAsItIs) {
  PlotDocument &d = Doc();
  d.ContourGreaterSymbol = 0;
  DrawContext context(kv_ScreenRequest(nullptr), d);
  Page3D page(context);
  const struct Case {
    double low, step;
    std::vector<std::string> labels;  // boundaries 0 to bands
  } cases[] = {
      {0, 1.125, {"0", "1.125", "2.25", "3.375", "4.5", "5.625", "6.75", "7.875", "9"}},
      {-1, 0.25, {"-1", "-0.75", "-0.5", "-0.25", "0", "0.25", "0.5", "0.75", "1"}},
      // -0.3 + 3 x 0.1 misses 0 by a rounding error: still "0".
      {-0.3, 0.1, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3", "0.4"}},
      // Steps no four digits write whole: the places that tell neighbours apart, and one more.
      {-1, 2.0 / 7, {"-1", "-0.71", "-0.43", "-0.14", "0.14", "0.43", "0.71", "1"}},
      {0, 200.0 / 7, {"0", "29", "57", "86", "114", "143", "171", "200"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("low " + std::to_string(c.low) + " step " + std::to_string(c.step));
    page.levelLow = c.low;
    page.levelStep = c.step;
    page.bands = static_cast<int>(c.labels.size()) - 1;
    for (int v = 0; v <= page.bands; ++v) EXPECT_EQ(kv_Key3DLabel(page, v), c.labels[static_cast<size_t>(v)]);
  }
}

TEST_F(NumberLabelsTest, AxisTicksKeepTheirFractionsAndZeroHasNoSign) {
  const PlotDocument &d = Doc();
  const struct Case {
    int slot;
    double v, step;
    const char *text;
  } cases[] = {
      {1, -0.75, 0.25, "-0.75"}, {2, -0.25, 0.25, "-0.25"}, {1, 4.5, 1.125, "4.5"},
      {2, 6.75, 1.125, "6.75"},  {1, -1e-17, 0.25, "0"},    {2, -0.0, 0.5, "0"},
  };
  for (const Case &c : cases) EXPECT_EQ(kv_TickText3D(d, c.slot, c.v, c.step), c.text) << c.v;
}

// Decimals the user fixes round the texts, but a value that rounds to zero is written without a sign.
TEST_F(NumberLabelsTest, FixedDecimalsNeverWriteMinusZero) {
  PlotDocument &d = Doc();
  d.decimalplaces[1] = 0, d.decimalplaces[2] = 1;
  const struct Case {
    int slot;
    double v;
    const char *text;
  } cases[] = {
      {1, -0.25, "0"}, {1, -0.49, "0"}, {1, -0.75, "-1"}, {1, 6.75, "7"}, {2, -0.04, "0.0"}, {2, -0.06, "-0.1"},
  };
  for (const Case &c : cases) EXPECT_EQ(kv_TickText3D(d, c.slot, c.v, 0.0), c.text) << c.v;
}

}  // namespace
