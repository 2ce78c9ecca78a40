/*
 * Checks the legend by giving a fresh document the settings of each case, building its rows and
 * comparing their texts, joined into one string, with the expected one. As the string holds the
 * texts in order, a missing, extra or misplaced one fails the case. Two further tests cover what
 * the string cannot show: the line count of a row, and the box handed back for an empty legend.
 */
#include "onedplot/stat_legend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "documents/new_document.h"

namespace {

class StatLegendTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    kv_InitNewDocument(1, 0);
  }
  PlotDocument &doc() { return *g_DocTable[1]; }

  // Every text of the legend, rows joined by "|".
  std::string Texts(double grand = 0) {
    // No bar is added while the string is still empty, so a legend without rows gives "".
    std::string all;
    for (const StatLegendRow &row : kv_StatLegendRows(doc(), grand))
      for (const std::string &text : row.texts) all += (all.empty() ? "" : "|") + text;
    return all;
  }
};

TEST_F(StatLegendTest, RowsOfBoxPlotsAndDotGraphs) {
  struct Case {
    const char *name;
    void (*set)(PlotDocument &);
    const char *texts;
  } cases[] = {
      {"defaults", [](PlotDocument &) {}, "Maximum|Minimum|75%|25%|Median|Outliers|Extremes"},
      {"percent whiskers",
       [](PlotDocument &d) {
         // Whiskers over 95 percent leave (100 - 95) / 2 = 2.5 percent at either end, hence 97.5%
         // and 2.5%.
         d.WhiskerLimitPercent = 95;
         d.OutlierFlags = 2;
       },
       "97.5%|2.5%|75%|25%|Median|Extremes"},
      {"non-outlier whiskers, no box",
       [](PlotDocument &d) {
         d.WhiskerLimitKind = 1;
         d.DrawBox = 0;
         d.OutlierFlags = 1;
       },
       "Non-outlier Max|Non-outlier Min|Median|Outliers"},
      {"mean-based, one deviation",
       [](PlotDocument &d) {
         d.BoxBasis = 1;
         // A multiple of 1 is left out of the text, while the 2 of the next case is written as
         // "2*".
         d.WhiskerLimitSD = 1;
         d.OutlierFlags = 0;
       },
       "Mean+Std Dev|Mean-Std Dev|Mean+Std Dev|Mean-Std Dev|Mean"},
      {"mean-based, multiples of errors",
       [](PlotDocument &d) {
         d.BoxBasis = 1;
         d.LimitFunction = 1;
         d.WhiskerLimitSD = 2;
         d.DrawBox = 0;
         d.OutlierFlags = 0;
       },
       "Mean+2*Std Err|Mean-2*Std Err|Mean"},
      {"mean-based, logarithmic",
       [](PlotDocument &d) {
         d.BoxBasis = 1;
         d.Settled.stat_logscale = 1;
         // With logarithmic scaling the 2 follows the deviation in braces instead of standing
         // before it as a factor.
         d.WhiskerLimitSD = 2;
         d.DrawBox = 0;
         d.OutlierFlags = 0;
       },
       "Mean+Std Dev{\\u2}|Mean-Std Dev{\\u2}|Mean"},
      {"confidence",
       [](PlotDocument &d) {
         d.BoxBasis = 1;
         d.LimitFunction = 1;
         d.stat_LimitsAsCL = 1;
         // 1.96 errors on either side cover about 95.0004 percent, shown as 95% in a single text
         // in place of the Mean+ and Mean- pair.
         d.WhiskerLimitSD = 1.96;
         d.DrawBox = 0;
         d.OutlierFlags = 0;
       },
       "95%|Mean"},
      {"dot graph", [](PlotDocument &d) { d.stat_plottype = 1; }, "Mean|68% confidence"},
      {"dot graph, two errors",
       [](PlotDocument &d) {
         d.stat_plottype = 1;
         d.DotVariability = 2;
         // Flags 3 add the figure in brackets, here the 2.5 passed to Texts; flags 1 in the next
         // case name the grand value without it.
         d.GrandMeanFlags = 3;
       },
       "Mean|95% confidence|Grand mean (2.5)"},
      {"grand median",
       [](PlotDocument &d) {
         d.GrandMeanFlags = 1;
         d.DrawWhiskers = 0;
         d.DrawBox = 0;
         d.OutlierFlags = 0;
       },
       "Median|Grand median"},
      {"reference lines: in the legend, on the plot, a blank label, a label up to its NUL",
       [](PlotDocument &d) {
         d.stat_plottype = 1;
         d.NumRefLines = 4;
         const std::pair<int32_t, const char *> lines[] = {
             {3, "Goal      "}, {7, "On plot   "}, {1, "          "}, {3, "Cut\0off   "}};
         for (int r = 1; r <= 4; ++r) {
           d.RefLines[r].RefLineFlags = lines[r - 1].first;
           std::memset(d.RefLines[r].RefLineText, ' ', sizeof d.RefLines[r].RefLineText);
           // Copying exactly 10 bytes over the blanks carries the NUL inside "Cut\0off" into the
           // field, where a string copy would stop at it.
           std::memcpy(d.RefLines[r].RefLineText, lines[r - 1].second, 10);
         }
       },
       "Mean|68% confidence|Goal|Cut"},
      {"no legend", [](PlotDocument &d) { d.stat_drawlegend = 0; }, ""},
  };
  for (const Case &c : cases) {
    // Starts each case from the defaults, so the settings of the case before do not carry over.
    kv_InitNewDocument(1, 0);
    c.set(doc());
    EXPECT_EQ(Texts(2.5), c.texts) << c.name;
  }
}

// The one confidence text stands for both the upper and the lower limit, yet its row keeps the
// height of two lines.
TEST_F(StatLegendTest, AConfidenceTakesTheRoomOfTwoLines) {
  doc().BoxBasis = 1;
  doc().LimitFunction = 1;
  doc().stat_LimitsAsCL = 1;
  const std::vector<StatLegendRow> rows = kv_StatLegendRows(doc(), 0);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].texts.size(), 1u);
  EXPECT_EQ(rows[0].lines, 2);
}

TEST_F(StatLegendTest, NoRowsNoBox) {
  RECT box{};
  DrawContext context(DrawRequest{}, doc());
  EXPECT_FALSE(kv_LayoutStatLegend(context, {}, box));
  // The box went in as zeros, so -1 shows that the layout itself marked it as empty.
  EXPECT_EQ(box.left, -1);
  EXPECT_EQ(box.bottom, -1);
}

}  // namespace
