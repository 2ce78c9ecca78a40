#include <gtest/gtest.h>

#include <set>

#include "documents/document_kinds.h"

namespace {

// Every listed code and some that are not: an unlisted code holds XY curves.
const int32_t kCodes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1000};

// Checks a yes-or-no trait against the kinds that have it.
template <typename Trait>
void ExpectKinds(Trait trait, const std::set<int32_t> &kinds) {
  for (int32_t code : kCodes) EXPECT_EQ(trait(kv_KindTraits(code)), kinds.count(code) == 1) << "kind " << code;
}

TEST(DocumentKindsTest, ValuesPerPoint) {
  // One group value for one-dimensional documents, three for grids, scattered points and XYZ sets, four for XYZV
  // points and sets, X and Y for every other code.
  for (int32_t code : kCodes) {
    const int expected = code == 6 ? 1 : (code == 3 || code == 4 || code == 7) ? 3 : (code == 8 || code == 9) ? 4 : 2;
    EXPECT_EQ(kv_KindTraits(code).valuesPerPoint, expected) << "kind " << code;
    EXPECT_EQ(kv_HoldsZValues(code), expected >= 3) << "kind " << code;
    EXPECT_EQ(kv_HoldsCurves(code), expected <= 2) << "kind " << code;
    EXPECT_EQ(kv_ValuesPerNode(code), expected == 4 ? 4 : 3) << "kind " << code;
  }
}

TEST(DocumentKindsTest, MenuBar) {
  const std::pair<int32_t, MenuIndex> bars[] = {{6, kMenuOneD},    {3, kMenuContour}, {4, kMenuContour},
                                                {7, kMenuScatter}, {8, kMenuFourD},   {9, kMenuScatter4D},
                                                {0, kMenuXY},      {5, kMenuXY},      {-1, kMenuXY}};
  for (const auto &[code, bar] : bars) EXPECT_EQ(kv_KindTraits(code).menuBar, bar) << "kind " << code;
}

// The legend, symbol and options dialogs of data sets, and their colour basis.
TEST(DocumentKindsTest, DataSets) {
  ExpectKinds([](const DocumentKindTraits &t) { return t.dataSets; }, {7, 9});
}

// The colour-key legend, statistics in a dragged box, lighting and contour symbols in the files, 3D point labels.
TEST(DocumentKindsTest, ContourMap) {
  ExpectKinds([](const DocumentKindTraits &t) { return t.contourMap; }, {3, 4, 8});
}

// The contour menu with its 3D styles, the contour-label menu of the Z axis in 2D, Z read at the pointer, the
// reference-line dialog of three axes.
TEST(DocumentKindsTest, ZSurface) {
  ExpectKinds([](const DocumentKindTraits &t) { return t.zSurface; }, {3, 4});
}

// Overlaying nodes merged before triangulation, and the border polygon.
TEST(DocumentKindsTest, Triangulated) {
  ExpectKinds([](const DocumentKindTraits &t) { return t.triangulated; }, {4, 8});
}

}  // namespace
