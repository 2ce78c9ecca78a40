/*
 * Checks three small helpers of the plot document: the lookup of a line width by index, the
 * conversion of handles to 32-bit ids and back, and the number of values per point for a document
 * kind.
 */
#include <gtest/gtest.h>

#include "documents/plot_document.h"

namespace {

TEST(PlotDocumentTest, LineWidthTableReachesNamedWidthsAndCurves) {
  static PlotDocument doc;
  struct Case {
    int index;
    double *field;
  };
  // Indexes -3 to 0 reach the named widths and 1 to 100 the curves; just outside, -4 and 101 give
  // null.
  const Case cases[] = {{-3, &doc.ContourWFPenWidth}, {-2, &doc.MinorGridLineWidth}, {-1, &doc.AxisLineWidth},
                        {0, &doc.MajorGridLineWidth}, {1, &doc.LineWidth[1]},        {100, &doc.LineWidth[100]}};
  for (const Case &c : cases) EXPECT_EQ(kv_LineWidthSlot(doc, c.index), c.field) << c.index;
  EXPECT_EQ(kv_LineWidthSlot(doc, -4), nullptr);
  EXPECT_EQ(kv_LineWidthSlot(doc, 101), nullptr);
}

TEST(PlotDocumentTest, HandleIdsRoundTrip) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(block, nullptr);
  // Documents store handles as 32-bit ids, so the conversion back must yield the very same handle.
  uint32_t id = kv_HandleId(block);
  EXPECT_EQ(kv_HandleFrom<HGLOBAL>(id), block);
  EXPECT_EQ(GlobalSize(kv_HandleFrom<HGLOBAL>(id)), 16u);
  GlobalFree(block);
}

TEST(PlotDocumentTest, ValuesPerPointOfEachKind) {
  static PlotDocument doc;
  const int kinds[][2] = {{0, 2}, {3, 3}, {4, 3}, {6, 1}, {7, 3}, {8, 4}, {9, 4}, {5, 2}};
  for (const auto &k : kinds) {
    doc.DocumentKind = k[0];
    EXPECT_EQ(kv_ValuesPerPoint(doc), k[1]) << k[0];
  }
}

}  // namespace
