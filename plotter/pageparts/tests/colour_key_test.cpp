// The colour key shared by contour and 3D pages: where its bands and labels go, how its lanes wrap, and the values
// and signs of its labels.
#include "pageparts/colour_key.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pixel_canvas.h"

namespace {

struct Band {
  int band, xa, ya, xb, yb;
  bool operator==(const Band &o) const {
    return band == o.band && xa == o.xa && ya == o.ya && xb == o.xb && yb == o.yb;
  }
};

void PrintTo(const Band &b, std::ostream *os) {
  *os << "band " << b.band << " (" << b.xa << "," << b.ya << ")-(" << b.xb << "," << b.yb << ")";
}

// Bands filled and labels written, as the key draws them: a Legend character 5 wide, a line 10 high.
TEST(ColourKey, BandsAndLabelsFollowTheLanes) {
  const struct Case {
    const char *name;
    bool vertical, labelled;
    int bands, every, perLane, labelWidth, left, top, end;
    std::vector<Band> filled;
    int labels;
  } cases[] = {
      // Each band reaches from the middle of its upper label to the middle of its lower one: top + 5 + nearest of
      // (end - top - 10) x (bands so far in the lane) / (every x labels a lane).
      {"one column",
       true,
       true,
       4,
       1,
       5,
       30,
       100,
       20,
       120,
       {{3, 90, 25, 95, 43}, {2, 90, 43, 95, 61}, {1, 90, 61, 95, 79}, {0, 90, 79, 95, 97}},
       5},
      // Boundary 2 is where a label would reach below the key: it ends the first column and opens the next, a label
      // width and three characters to the right, whose bands start again from the key's top.
      {"two columns",
       true,
       true,
       4,
       1,
       2,
       30,
       100,
       20,
       75,
       {{3, 90, 25, 95, 48}, {2, 90, 48, 95, 70}, {1, 135, 25, 140, 48}, {0, 135, 48, 140, 70}},
       6},
      // Labels at boundaries 4, 2 and 0 only; every band is still drawn.
      {"a label every second boundary",
       true,
       true,
       4,
       2,
       3,
       30,
       100,
       20,
       90,
       {{3, 90, 25, 95, 35}, {2, 90, 35, 95, 45}, {1, 90, 45, 95, 55}, {0, 90, 55, 95, 65}},
       3},
      // Across: each band a label and a character wide, a line below its labels and a character high; boundary 2
      // would pass the right end, so a second row starts two lines lower at the left.
      {"two rows",
       false,
       true,
       3,
       1,
       2,
       20,
       50,
       200,
       100,
       {{0, 50, 210, 75, 215}, {1, 75, 210, 100, 215}, {2, 50, 230, 75, 235}},
       5},
      {"no labels", true, false, 2, 1, 3, 30, 100, 20, 90, {{1, 90, 25, 95, 45}, {0, 90, 45, 95, 65}}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    PixelCanvas canvas(400, 300);
    auto doc = std::make_unique<PlotDocument>();
    DrawContext context(kv_ScreenRequest(canvas.dc()), *doc);
    ColourKey key;
    key.target = key.reference = canvas.dc();
    key.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    key.charWidth = 5, key.lineHeight = 10;
    key.vertical = c.vertical;
    key.bands = c.bands, key.every = c.every, key.perLane = c.perLane, key.labelWidth = c.labelWidth;
    key.left = c.left, key.top = c.top, key.end = c.end;
    key.label = [&](int v) { return c.labelled ? std::to_string(v) : std::string(); };
    std::vector<Band> filled;
    key.fill = [&](int band, int xa, int ya, int xb, int yb) { filled.push_back({band, xa, ya, xb, yb}); };
    kv_DrawColourKey(context, key);
    EXPECT_EQ(filled, c.filled);
    EXPECT_EQ(doc->Drawn.ColorKeyEntryCount, c.labels);
    EXPECT_EQ(doc->Drawn.ColorKeyRect.left, c.left);
    EXPECT_EQ(doc->Drawn.ColorKeyRect.top, c.top);
    EXPECT_EQ(doc->Drawn.ColorKeyRect.right > c.left, c.labelled);
    EXPECT_EQ(canvas.inked() > 0, c.labelled);
  }
}

TEST(ColourKey, BoundaryValuesAndSigns) {
  auto doc = std::make_unique<PlotDocument>();
  PlotDocument &d = *doc;
  d.Settled.ContourLow = -1, d.Settled.ContourHigh = 1, d.CustomLevels = 0;
  EXPECT_DOUBLE_EQ(kv_KeyBoundaryValue(d, false, d.Settled.ContourLow, 3, 0.5), 0.5);
  // -0.3 + 3 x 0.1 is not quite 0: it is written as 0.
  d.Settled.ContourLow = -0.3;
  ASSERT_NE(d.Settled.ContourLow + 3 * 0.1, 0.0);
  EXPECT_EQ(kv_KeyBoundaryValue(d, false, d.Settled.ContourLow, 3, 0.1), 0.0);
  d.CustomLevels = 1;
  d.ContourLevelValue[1] = 2, d.ContourLevelValue[2] = 1e-9, d.ContourLevelValue[3] = 7;
  EXPECT_EQ(kv_KeyBoundaryValue(d, true, d.Settled.ContourLow, 1, 5), 1e-9);  // a custom level is written as it is
  EXPECT_EQ(kv_KeyBoundaryValue(d, true, d.Settled.ContourLow, 2, 5), 7);

  const struct {
    int greater;
    double dataMin, dataMax;
    int boundary;
    const char *prefix;
  } cases[] = {
      {1, 0, 120, 10, "{\\_>} "},   // data more than a step above the highest level
      {1, 0, 105, 10, ""},          // within a step of it
      {1, -20, 100, 0, "{\\_<} "},  // data more than a step below the lowest level
      {1, -5, 100, 0, ""},          // within a step of it
      {1, -20, 120, 5, ""},         // inner boundaries take no sign
      {0, -20, 120, 10, ""},        // the document asks for no signs
  };
  d.Settled.ContourLow = 0, d.Settled.ContourHigh = 100;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.boundary);
    d.ContourGreaterSymbol = c.greater, d.DataMin = c.dataMin, d.DataMax = c.dataMax;
    EXPECT_EQ(kv_KeyLabelPrefix(d, d.Settled.ContourLow, d.Settled.ContourHigh, c.boundary, 10, 10), c.prefix);
  }
}

// A boundary of levels a seventh of -1..1 apart shows the places its step needs, in the default format with automatic
// decimals only: a custom level, a format or decimals of the user's keep the value as it is.
TEST(ColourKey, LabelValuesKeepThePlacesTheirStepNeeds) {
  auto doc = std::make_unique<PlotDocument>();
  PlotDocument &d = *doc;
  const double step = 2.0 / 7, exact = -1 + 2 * step;  // boundary 2: -0.428571...
  d.ContourLevelValue[3] = exact;
  const struct {
    const char *name;
    int format, decimals;
    bool custom;
    double value;
  } cases[] = {
      {"default", 0, -1, false, -0.43},
      {"scientific", 1, -1, false, exact},
      {"decimals of the user's", 0, 4, false, exact},
      {"custom level", 0, -1, true, exact},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    d.NumberFormatZ = c.format, d.decimalplaces[3] = c.decimals;
    EXPECT_DOUBLE_EQ(kv_KeyLabelValue(d, 3, c.custom, -1, 2, step), c.value);
  }
  const struct {
    double step;
    int decimals;
  } steps[] = {{1.125, 3}, {0.25, 2}, {20, 0}, {2.0 / 7, 2}, {200.0 / 7, 0}, {1.0 / 3000, 5}, {0, -1}};
  for (const auto &s : steps) EXPECT_EQ(kv_KeyStepDecimals(s.step), s.decimals) << s.step;
}

TEST(ColourKey, LabelsInALane) {
  EXPECT_EQ(kv_KeyLabelsPerLane(11, 1, 1, 10), 11);
  EXPECT_EQ(kv_KeyLabelsPerLane(11, 2, 1, 10), 6);
  // Four labels in two lanes of two, one every third boundary of 13 bands: 3 x 2 x 2 < 13 adds one to each lane.
  EXPECT_EQ(kv_KeyLabelsPerLane(4, 2, 3, 13), 3);
}

}  // namespace
