// The diagonal labels of a tripartite grid, printed and recorded as an enhanced metafile: where a line of each family
// is labelled at the same crossing, the two labels stand apart, and over many decades the labels of neighbouring
// lines are thinned to the room between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "document_fixture.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_labels.h"
#include "figure_outputs.h"

namespace {

// Y over low .. high, X over 0.1 .. 100.
struct GridCase {
  const char *name;
  double low, high;
};

void PrintTo(const GridCase &c, std::ostream *out) { *out << c.name; }

class TripartiteLabelsTest : public DocumentTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TripartiteLabelsTest, KeepApartWhereTheirLinesCross) {
  for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(OutputName(output));
    MakeXYFigure(1, 5, EvenlySpread(0.1, 100), {GetParam().low, GetParam().high});
    SetFigureSize(1, 6, 4.5);
    const WordPage page = FigureWords(output, 1, home_);
    EXPECT_EQ(FaultLines(OverlapFaults(page)), "") << "The words read:\n" << Listed(page);
    // Each family keeps labels: its unit ("g" along the 45-degree lines, "in." along the others) after each number,
    // read whole from the metafile's text records (the printed page's slanted letters read apart).
    if (output != FigureOutput::kMetafile) continue;
    for (const std::string unit : {" g", " in."}) {
      const auto labelled = [&unit](const Word &w) { return w.text.ends_with(unit); };
      EXPECT_GE(std::count_if(page.words.begin(), page.words.end(), labelled), 2) << unit << "\n" << Listed(page);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, TripartiteLabelsTest,
                         ::testing::Values(GridCase{"Y up to 10,000", 1, 1e4}, GridCase{"Y up to 1e10", 1e6, 1e10},
                                           GridCase{"Y up to 1e35", 1e31, 1e35},
                                           GridCase{"Y over 30 decades", 1e-15, 1e15},
                                           GridCase{"Y over 40 decades", 1e-20, 1e20},
                                           GridCase{"Y over 50 decades", 1e-25, 1e25}),
                         [](const ::testing::TestParamInfo<GridCase> &info) { return CaseName(info.param.name); });

}  // namespace
