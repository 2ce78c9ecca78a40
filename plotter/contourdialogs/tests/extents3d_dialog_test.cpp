// The 3D extents dialog driven headless: the units of tick intervals, the text of the extent fields, the checks of
// OK and what it stores.
#include <cstring>
#include <string>
#include <vector>

#include "contourdialogs/contour_dialog_ids.h"
#include "contourdialogs/extents3d_dialog.h"
#include "contourdialogs/tick_units.h"
#include "options_dialog_fixture.h"

namespace {

constexpr int kCalendarDate = 6, kDateTime = 13, kTimeDays = 20;

class Extents3DTest : public OptionsDialogTest {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    Doc().DocumentKind = kKindGrid;
    Doc().Settled.View3D = 1;
    // High extents of 10 give the axes a range to open with. The Y extents are an array whose
    // first Y axis is in slot 1.
    Doc().Settled.ExtentXHigh = Doc().Settled.ExtentYHigh[1] = Doc().Settled.ExtentZHigh = 10;
  }
  static INT_PTR Run(const std::function<void(DialogControls &)> &steps) {
    return Open("MSCALE3D", kv_Extents3DDlgProc, steps);
  }
};

TEST_F(Extents3DTest, IntervalsOpenInTheirBestUnit) {
  struct Case {
    int code;
    double interval;
    std::string unit, shown;
  };
  // The stored intervals are in days and the shown number is the count of the chosen unit: 730 /
  // 365 = 2 years, 60 / 30 = 2 months, 0.25 * 24 = 6 hours. For 0.015625 the result is 1350
  // seconds, since 22.5 minutes would not be a whole number. Format code 0 has no unit and shows
  // the plain number.
  const std::vector<Case> cases = {
      {kDateTime, 730, "Years", "2"},
      {kDateTime, 60, "Months", "2"},
      {kDateTime, 0.25, "Hours", "6"},
      {kDateTime, 0.015625, "Seconds", "1350"},
      {kCalendarDate, 365, "Years", "1"},
      {kDateTime, 365, "Days", "365"},
      {kTimeDays, 0.25, "Hours", "6"},
      {kTimeDays, 1.0 / 86400, "Seconds", "1"},
      {0, 2.5, "", "2.5"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.interval));
    Doc().NumberFormatX = c.code;
    // Tick method 2 makes the tick field show the interval and not a count. Slot 1 of the
    // intervals belongs to the X axis, whose format is set above.
    Doc().TickMethod = 2;
    Doc().Settled.TickInterval[1] = c.interval;
    std::string unit, shown;
    bool visible = false;
    Run([&](DialogControls &d) {
      const int chosen = d.Chosen(IDC_EXT_UNITS);
      // A negative choice means that no entry is selected, so unit stays empty instead of being
      // read from an invalid index.
      if (chosen >= 0) unit = d.Entries(IDC_EXT_UNITS)[static_cast<size_t>(chosen)];
      visible = d.Visible(IDC_EXT_UNITS);
      shown = d.Text(IDC_EXT_TICKS);
      d.Press(IDCANCEL);
    });
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(visible, !c.unit.empty());
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(ExtentFieldCode, ShortDateAxesOffMidnightShowTimes) {
  struct Case {
    double low, high;
    int code;
  };
  // Times appear when the ends are off midnight and the span is short: 40000.25 to 40003.75 is 3.5
  // days. Whole days keep the date format, and so does a span of 20 days even though its ends are
  // at a quarter day.
  for (const Case &c : {Case{40000.25, 40003.75, kDateTime}, Case{40000, 40003, kCalendarDate},
                        Case{40000.25, 40020.25, kCalendarDate}})
    EXPECT_EQ(kv_ExtentFieldCode(kCalendarDate, c.low, c.high), c.code) << c.low << ".." << c.high;
  EXPECT_EQ(kv_ExtentFieldCode(0, 0.5, 1.5), 0);
}

TEST_F(Extents3DTest, IntervalsAreStoredInDaysAndKeptAcrossModes) {
  Doc().NumberFormatX = kDateTime;
  Doc().TickMethod = 2;
  Doc().Settled.TickInterval[1] = 730;
  // The other two axes need intervals above 0, or OK would refuse the dialog for them.
  Doc().Settled.TickInterval[2] = Doc().Settled.TickInterval[3] = 1;
  std::string back;
  const INT_PTR result = Run([&](DialogControls &d) {
    // The interval of 730 days opens as 2 years, so the typed 3 means 3 years and is stored as
    // 1095 days. Going to the count and back must return the typed 3, not the stored 2.
    d.SetText(IDC_EXT_TICKS, "3");
    d.Press(IDC_EXT_TICK_COUNT);
    d.Press(IDC_EXT_TICK_STEP);
    back = d.Text(IDC_EXT_TICKS);
    d.Press(IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(back, "3");
  EXPECT_DOUBLE_EQ(Doc().Settled.TickInterval[1], 3 * 365.0);
}

TEST_F(Extents3DTest, OkRefusesWhatCannotBeDrawn) {
  struct Case {
    const char *name;
    std::function<void(DialogControls &)> steps;
    std::string box;
    int focused;
  };
  const std::vector<Case> cases = {
      {"equal Y extents",
       [](DialogControls &d) {
         d.Check(IDC_EXT_SPECIFY, true);
         // The extent fields run in pairs of low and high from IDC_EXT_LOW, so offsets 2 and 3 are
         // the Y axis.
         d.SetText(IDC_EXT_LOW + 2, "5");
         d.SetText(IDC_EXT_LOW + 3, "5");
       },
       "High value must be greater than low value. If your goal is to reverse the normal drawing direction, use "
       "negative scale factors on the Contour Options dialog.",
       IDC_EXT_LOW + 2},
      {"no tick count",
       [](DialogControls &d) {
         d.Press(IDC_EXT_TICK_COUNT);
         d.SetText(IDC_EXT_TICKS + 1, "0");
       },
       "Number of tick marks must be > 0.", IDC_EXT_TICKS + 1},
      {"a negative interval",
       [](DialogControls &d) {
         d.Press(IDC_EXT_TICK_STEP);
         d.SetText(IDC_EXT_TICKS + 2, "-1");
       },
       "Tick mark interval must be > 0.", IDC_EXT_TICKS + 2},
      {"an empty width",
       [](DialogControls &d) {
         d.Check(IDC_EXT_SIZE, true);
         d.SetText(IDC_EXT_WIDTH, "");
         d.SetText(IDC_EXT_HEIGHT, "3");
       },
       "Plot dimensions must be > 0.", IDC_EXT_WIDTH},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Valid counts and intervals on the three axes make sure that the refusal comes from the
    // case's own step.
    Doc().Settled.NumTicks[1] = Doc().Settled.NumTicks[2] = Doc().Settled.NumTicks[3] = 4;
    Doc().Settled.TickInterval[1] = Doc().Settled.TickInterval[2] = Doc().Settled.TickInterval[3] = 1;
    const PlotDocument before = Doc();
    boxes_.clear();
    bool stayed = false, focused = false;
    Run([&](DialogControls &d) {
      c.steps(d);
      d.Press(IDOK);
      stayed = !d.Ended();
      // Focus is read before Cancel, while the dialog still exists; a refused OK must put it on
      // the field to be corrected.
      focused = d.HasFocus(c.focused);
      if (stayed) d.Press(IDCANCEL);
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focused);
    EXPECT_EQ(boxes_, std::vector<std::string>{c.box});
    // Neither the refused OK nor the Cancel after it may change a byte of the document.
    EXPECT_EQ(std::memcmp(&Doc(), &before, sizeof before), 0);
  }
}

TEST_F(Extents3DTest, SpecifiedExtentsBecomeTheManualOnesAndEndTheZoom) {
  struct Case {
    bool specify;
    int32_t flags;
    double x_low, manual_x_low;
    int32_t zoomed;
  };
  // With the box checked, the typed 2 goes to both the current and the manual low, the flags stay
  // at 255 and the zoom ends. Unchecked, the flags are cleared, but the manual low of -7 and the
  // zoom are kept.
  for (const Case &c : {Case{true, 255, 2, 2, 0}, Case{false, 0, 0, -7, 1}}) {
    SCOPED_TRACE(c.specify);
    // Set again for both cases, because OK in the first one overwrites these values.
    Doc().ManualScaleFlags = 255;
    Doc().Settled.ExtentXLow = 0;
    Doc().ManualXLow = -7;
    Doc().Zoomed = 1;
    const INT_PTR result = Run([&](DialogControls &d) {
      d.Check(IDC_EXT_SPECIFY, c.specify);
      if (c.specify) d.SetText(IDC_EXT_LOW, "2");
      d.Press(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Doc().ManualScaleFlags, c.flags);
    EXPECT_DOUBLE_EQ(Doc().Settled.ExtentXLow, c.x_low);
    EXPECT_DOUBLE_EQ(Doc().ManualXLow, c.manual_x_low);
    EXPECT_EQ(Doc().Zoomed, c.zoomed);
  }
}

}  // namespace
