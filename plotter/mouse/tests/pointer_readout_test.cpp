// What the status bar says under the mouse: element hints, hyperlinks and the coordinate read-outs of each kind.
#include <cstring>
#include <string>

#include "mouse/pointer_readout.h"
#include "mouse_fixture.h"
#include "support/status_bar.h"

namespace {

// Two curves are needed because the read-out of an independent second Y axis appears only with
// more than one curve shown. Of the element boxes only the legend lies inside the plot rectangle,
// so hiding it uncovers a coordinate read-out, while the others sit in the margins.
class PointerReadoutTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Curve(1, {0, 80}, {0, 40});
    Curve(2, {0, 80}, {0, 40});
    PlotDocument &d = Doc();
    d.Drawn.LegendBox = {700, 120, 850, 160};
    d.Drawn.LayoutRect[1] = {300, 20, 600, 40};
    d.Drawn.LayoutRect[5] = {400, 540, 600, 560};
    d.Drawn.LayoutRect[6] = {20, 200, 40, 400};
    d.Drawn.LayoutRect[9] = {950, 200, 970, 400};
    d.Drawn.TickLabelRectCount[1] = 1;
    d.Drawn.TickLabelRects[1][1] = {90, 505, 110, 520};
    d.NumYAxes = 1;
    d.NumberFormatX = d.NumberFormatY = d.NumberFormatY2 = 0;
    d.decimalplaces[1] = d.decimalplaces[2] = d.decimalplaces[4] = -1;
  }
  // The status for p and the text prepared for it.
  std::string Status(POINT p, int &id) {
    bool link = false;
    // Cleared first, so that text left by an earlier call cannot pass for the result of this one.
    std::memset(kv_StatusBar().StatusText, 0, sizeof kv_StatusBar().StatusText);
    id = kv_PointerStatus(1, p, link);
    // A negative result means that the text was prepared in the status bar state; zero or a
    // positive hint number comes without text, which the cases expect as an empty string.
    return id < 0 ? std::string(kv_StatusBar().StatusText) : std::string();
  }
};

TEST_F(PointerReadoutTest, HintsAndReadouts) {
  // Pixel (300, 400) is X = (300 - 100) / 10 = 20 and Y = (500 - 400) / 10 = 10. The linked axis
  // then reads 5 + 2 * 10 = 25. The independent one takes the same share of its own range: 10 is a
  // quarter of 0..40, and a quarter of the way from 100 to 300 is 150.
  struct Case {
    const char *what;
    POINT at;
    int id;
    const char *text;
    void (*prepare)(PlotDocument &);
  } cases[] = {
      {"title", {400, 30}, 12288, "", nullptr},
      {"X axis label", {500, 550}, 12289, "", nullptr},
      {"Y axis label", {30, 300}, 12290, "", nullptr},
      {"legend", {750, 130}, 12291, "", nullptr},
      {"legend of a 1D plot", {750, 130}, 12296, "", [](PlotDocument &d) { d.DocumentKind = kKindOneD; }},
      {"hidden legend: the read-out", {750, 130}, -2, "X=65, Y=37", [](PlotDocument &d) { d.LegendFlags = 4; }},
      {"tick label", {100, 510}, 12300, "", nullptr},
      {"second Y axis label", {960, 300}, 12299, "", [](PlotDocument &d) { d.NumYAxes = 2; }},
      {"plot point", {300, 400}, -2, "X=20, Y=10", nullptr},
      {"outside everything", {50, 50}, 0, "", nullptr},
      {"no curves", {300, 400}, 0, "", [](PlotDocument &d) { d.NumCurves = 0; }},
      {"linked secondary Y",
       {300, 400},
       -2,
       "X=20, Y=10, Y2=25",
       [](PlotDocument &d) { d.YAxisType = 1, d.YPoly1 = 5, d.YPoly2 = 2; }},
      {"independent Y2 with two curves",
       {300, 400},
       -2,
       "X=20, Y=10, Y2=150",
       [](PlotDocument &d) { d.YAxisType = 2, d.Settled.ExtentYLow[2] = 100, d.Settled.ExtentYHigh[2] = 300; }},
      {"independent Y2 with one visible curve",
       {300, 400},
       -2,
       "X=20, Y=10",
       [](PlotDocument &d) { d.YAxisType = 2, d.LastCurveShown = 1; }},
      {"XYZ sets", {300, 400}, 0, "", [](PlotDocument &d) { d.DocumentKind = kKindXYZSets; }},
      {"1D values along Y", {300, 400}, -1, "Y=10", [](PlotDocument &d) { d.DocumentKind = kKindOneD; }},
      {"grid viewed in 3D",
       {300, 400},
       0,
       "",
       [](PlotDocument &d) { d.DocumentKind = kKindGrid, d.Settled.View3D = 1; }},
      {"link",
       {10, 10},
       -1,
       "Click to visit http://example.invalid/a",
       [](PlotDocument &d) {
         // Link entries count from 1. The box lies outside the plot rectangle, so a link answers
         // there too.
         d.Drawn.LinkCount = 1;
         d.Drawn.LinkTargets[1].Rect = {0, 0, 20, 20};
         std::strcpy(d.Drawn.LinkTargets[1].Target, "http://example.invalid/a");
       }},
      {"help link",
       {10, 10},
       -1,
       "Click to see Help on Zoom",
       [](PlotDocument &d) {
         d.Drawn.LinkCount = 1;
         d.Drawn.LinkTargets[1].Rect = {0, 0, 20, 20};
         // The prefix selects the help wording, and only what follows it is shown.
         std::strcpy(d.Drawn.LinkTargets[1].Target, "helpkey:Zoom");
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh document, since the prepare functions change settings that would
    // carry over into the next one.
    SetUp();
    if (c.prepare != nullptr) c.prepare(Doc());
    int id = 0;
    const std::string text = Status(c.at, id);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(text, c.text);
    TearDown();
  }
  // The loop ends with a TearDown, and the framework runs another after the test, so a document
  // has to be set up again.
  SetUp();
}

}  // namespace
