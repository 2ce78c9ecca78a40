// Figures of every kind drawn to every output a person looks at and read back as pixels: lengths in inches that
// the figure gives its lines and keys hold on each output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_documents.h"
#include "figure_pixels.h"

namespace {

constexpr PixelOutput kPixelOutputs[] = {PixelOutput::kWindow,  PixelOutput::kExport101,   PixelOutput::kExport300,
                                         PixelOutput::kPrinted, PixelOutput::kEnhMetafile, PixelOutput::kMetafile};

std::vector<double> Evenly(double from, double to) {
  std::vector<double> v;
  for (int i = 0; i < 40; ++i) v.push_back(from + (to - from) * i / 39);
  return v;
}

// Coloured ink: the curves and contour lines, not the black texts and axes or the grey grid.
bool Coloured(uint32_t p) {
  const int r = static_cast<int>(p >> 16 & 0xff), g = static_cast<int>(p >> 8 & 0xff), b = static_cast<int>(p & 0xff);
  return std::max({r, g, b}) - std::min({r, g, b}) > 96;
}

class FigureLinesTest : public DocumentTest {};

// The lines of a figure keep their inches on every output: the coloured lines of each kind as wide, within a
// quarter, as on the window's bitmap. The polar curve and the contour lines are of the least width; the XY curve of
// 30 mils is the measure's own check.
TEST_F(FigureLinesTest, LinesKeepTheirInchesOnEveryOutput) {
  struct Case {
    const char *name;
    void (*make)();
  };
  const Case cases[] = {
      {"XY curve of 30 mils",
       [] {
         MakeXYFigure(1, 1, Evenly(0, 10), Evenly(200, 20));
         g_DocTable[1]->LineWidth[1] = 30;
       }},
      {"polar curve", [] { MakeXYFigure(1, 8, Evenly(0, 350), Evenly(1, 10)); }},
      {"contour lines", [] { MakeKindFigure(1, FigureKind::kContour); }},
      {"triangulated contour lines", [] { MakeKindFigure(1, FigureKind::kMeshContour); }},
  };
  for (const Case &c : cases) {
    double window = 0;
    for (PixelOutput output : kPixelOutputs) {
      SCOPED_TRACE(std::string(c.name) + ", " + PixelOutputName(output));
      c.make();
      const FigureImage image = FigurePixels(output, 1, home_);
      ASSERT_FALSE(image.empty());
      const double width = LineWidthInches(image, Coloured);
      ASSERT_GT(width, 0);
      if (output == PixelOutput::kWindow) window = width;
      EXPECT_NEAR(width / window, 1.0, 0.25) << width * 1000 << " mils against " << window * 1000 << " mils";
    }
  }
}

}  // namespace
