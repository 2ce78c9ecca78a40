// A new document's options of one-dimensional plots, whatever the record held before.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "documents/new_document.h"
#include "documents/plot_document.h"

namespace {

TEST(OneDimensionalOptions, ANewDocumentStartsWithTheDefaults) {
  auto doc = std::make_unique<PlotDocument>();
  // The fill makes each 32-bit option start as 0x5A5A5A5A, or 1515870810. Many defaults are 0, and
  // in a zeroed record an option that the call forgot to set would pass unnoticed.
  std::memset(doc.get(), 0x5A, sizeof *doc);
  kv_SetOneDimensionalOptions(*doc);
  const PlotDocument &d = *doc;
  // The table copies the values when it is initialised, so it has to come after the call that sets
  // the options; built earlier it would hold the fill pattern.
  const struct {
    const char *name;
    double value, expected;
  } reals[] = {
      {"box percent", d.BoxLimitPercent, 50},          {"box multiple", d.BoxLimitSE, 1},
      {"whisker percent", d.WhiskerLimitPercent, 100}, {"whisker multiple", d.WhiskerLimitSD, 1.5},
      {"outlier limit", d.OutlierLimit, 1.5},          {"extreme limit", d.ExtremeLimit, 3},
      {"dot variability", d.DotVariability, 1},
  };
  // Exact comparison works here because the expected values, such as 1.5 and 50, have exact binary
  // forms and are assigned, not computed.
  for (const auto &r : reals) EXPECT_EQ(r.value, r.expected) << r.name;
  // Whole-number options have a table of their own, so they are compared and printed as integers.
  // A new option needs a row here or among the reals to be covered, as nothing else in the test
  // looks at the record.
  const struct {
    const char *name;
    int32_t value, expected;
  } words[] = {
      {"plot type", d.stat_plottype, 0},
      {"based on", d.BoxBasis, 0},
      {"mean as line", d.MeanAsLine, 0},
      {"draw whiskers", d.DrawWhiskers, 1},
      {"group info", d.GroupInfo, 0},
      {"group info digits", d.GroupInfoDigits, 4},
      {"limits basis", d.LimitFunction, 0},
      {"grand mean", d.GrandMeanFlags, 0},
      {"draw legend", d.stat_drawlegend, 1},
      {"grand mean width", d.GrandMeanWidth, 30},
      {"grand mean colour", d.stat_grandmeancolor, 0},
      {"outlier flags", d.OutlierFlags, 3},
      {"rotated", d.stat_rotated, 0},
      {"dot grouping", d.DotGrouping, 1},
      {"whisker type", d.WhiskerLimitKind, 0},
      {"limits as confidence", d.stat_LimitsAsCL, 0},
      {"box drawn", d.DrawBox, 1},
      {"box colour", d.BoxColor, 0xC0C0C0},
      {"box width", d.BoxWidth, 250},
      {"box border width", d.BoxBorderWidth, 0},
      {"box border colour", d.BoxBorderColor, 0},
      {"whisker line type", d.WhiskerStyle, 1},
      {"whisker colour", d.WhiskerColor, 0},
      {"whisker width", d.WhiskerWidth, 10},
      {"mean line type", d.MeanLineType, 1},
      {"mean line width", d.MeanLineWidth, 10},
      {"mean symbol", d.MeanSymbol, 261},
      {"mean symbol size", d.MeanSymbolSize, 125},
      {"mean colour", d.MeanColor, 0},
      {"outlier symbol", d.OutlierSymbol, 266},
      {"outlier colour", d.OutlierColor, 0xFF00FF},
      {"extreme symbol", d.ExtremeSymbol, 3},
      {"extreme colour", d.ExtremeColor, 0xFF0000},
      {"dot symbol", d.DotSymbol, 261},
      {"dot symbol size", d.DotSymbolSize, 50},
      {"dot colour", d.DotColor, 0},
      {"confidence line type", d.CLLineType, 1},
      {"confidence line width", d.CLLineWidth, 0},
      {"confidence symbol", d.CLSymbol, 0},
      {"confidence symbol size", d.CLSymbolSize, 125},
      {"confidence colour", d.CLColor, 0},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run names all the options that differ.
  for (const auto &w : words) EXPECT_EQ(w.value, w.expected) << w.name;
}

}  // namespace
