// The diagonal labels of a tripartite grid, printed and recorded as an enhanced metafile: where a line of each family
// is labelled at the same crossing, the two labels stand apart.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "document_fixture.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_labels.h"
#include "figure_outputs.h"

namespace {

// Y over four decades below `top`, X over 0.1 .. 100.
struct GridCase {
  const char *name;
  double top;
};

void PrintTo(const GridCase &c, std::ostream *out) { *out << c.name; }

class TripartiteLabelsTest : public DocumentTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TripartiteLabelsTest, KeepApartWhereTheirLinesCross) {
  for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(OutputName(output));
    MakeXYFigure(1, 5, EvenlySpread(0.1, 100), {GetParam().top / 1e4, GetParam().top});
    SetFigureSize(1, 6, 4.5);
    const WordPage page = FigureWords(output, 1, home_);
    EXPECT_EQ(FaultLines(OverlapFaults(page)), "") << "The words read:\n" << Listed(page);
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, TripartiteLabelsTest,
                         ::testing::Values(GridCase{"Y up to 10,000", 1e4}, GridCase{"Y up to 1e10", 1e10},
                                           GridCase{"Y up to 1e35", 1e35}),
                         [](const ::testing::TestParamInfo<GridCase> &info) { return CaseName(info.param.name); });

}  // namespace
