// Every number format a person picks for an axis, with a new document's date and time pictures: printed and recorded
// as an enhanced metafile, the tick labels read back by what the format writes (times of day, dates with their
// times, money, angles, names), each where its value belongs and the whole covering the data.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_labels.h"
#include "figure_outputs.h"

namespace {

// A serial day of April 2001, away from the start of the day count; 1 January 2001.
constexpr double kDay = 37000, kJanuary2001 = 36892;

struct FormatCase {
  const char *name;
  int format;
  bool onY;               // the format is the Y axis's; the other axis keeps the default format
  double low, high;       // the data of the formatted axis
  LabelReader read;       // how its labels read
  double unit;            // a label's value per unit of the data
  bool reversed = false;  // the extents set from high to low
  bool covers = true;     // the labels reach both ends of the data (month names stand between their ticks)
  const char *mark = "";  // what every label must show
  double step = 0;        // a tick interval of the user's own, 0 for automatic ticks
};

void PrintTo(const FormatCase &c, std::ostream *out) { *out << c.name; }

class AxisNumberFormatsTest : public DocumentTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AxisNumberFormatsTest, LabelsReadWhatTheFormatWrites) {
  const FormatCase &c = GetParam();
  const std::vector<double> data = EvenlySpread(c.low, c.high), other = EvenlySpread(20, 200);
  for (FigureOutput output : {FigureOutput::kPrinted, FigureOutput::kMetafile}) {
    SCOPED_TRACE(std::string(c.name) + ", " + OutputName(output));
    MakeXYFigure(1, 1, c.onY ? other : data, c.onY ? data : other);
    SetFigureSize(1, 6, 4.5);
    SetFigureFormats(1, c.onY ? 0 : c.format, c.onY ? c.format : 0);
    if (c.step > 0) SetFigureTickIntervals(1, c.onY ? 20 : c.step, c.onY ? c.step : 20);
    if (c.reversed && c.onY) SetFigureExtents(1, 20, c.high, 200, c.low);
    if (c.reversed && !c.onY) SetFigureExtents(1, c.high, 20, c.low, 200);
    const WordPage page = FigureWords(output, 1, home_);
    const AxisLabels bottom = BottomAxisLabels(page, c.onY ? LabelValue : c.read);
    const AxisLabels labels = c.onY ? LeftAxisLabels(page, bottom, c.read) : bottom;
    EXPECT_EQ(FaultLines(PlacementFaults(labels, AxisScale::kLinear)), "");
    EXPECT_EQ(FaultLines(DirectionFaults(labels, c.reversed)), "");
    EXPECT_EQ(FaultLines(CrowdingFaults(labels)), "");
    if (c.covers) {
      EXPECT_EQ(FaultLines(CoverageFaults(labels, AxisScale::kLinear, c.low * c.unit, c.high * c.unit)), "");
    }
    for (const Word &w : labels.words) EXPECT_NE(w.text.find(c.mark), std::string::npos) << w.text;
    if (HasFailure()) {
      ADD_FAILURE() << "The words read:\n" << Listed(page);
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AxisNumberFormatsTest,
    ::testing::Values(
        FormatCase{"default", 0, false, -3.7, 12.2, LabelValue, 1},
        FormatCase{"scientific", 1, true, 2e-3, 9e-3, LabelValue, 1},
        FormatCase{"fractions", 2, false, 0, 2, FractionValue, 1},
        FormatCase{"fractions without reduction", 21, true, 0, 2, FractionValue, 1},
        FormatCase{"currency with cents", 3, true, 0.5, 4.5, MoneyAmount, 1, false, true, "$"},
        FormatCase{"whole currency", 4, false, 100, 2500, MoneyAmount, 1, false, true, "$"},
        FormatCase{"time of day in hours on X", 5, false, 6.5, 18.25, TimeOfDayHours, 1},
        FormatCase{"time of day in hours on Y", 5, true, 6.5, 18.25, TimeOfDayHours, 1},
        FormatCase{"calendar dates over two years", 6, false, kDay, kDay + 730, SerialDay, 1},
        // Reversed, the axis steps by a year from its greater end, down to 1 January 2001.
        FormatCase{"calendar dates over three years, reversed", 6, false, kJanuary2001, kJanuary2001 + 3 * 365,
                   SerialDay, 1, true},
        FormatCase{"calendar dates over three years on Y, reversed", 6, true, kJanuary2001, kJanuary2001 + 3 * 365,
                   SerialDay, 1, true},
        // A calendar X axis spans whole days: its labels go beyond a quarter of a day.
        FormatCase{"calendar dates over a quarter of a day on X", 6, false, kDay + 0.25, kDay + 0.5, SerialDay, 1,
                   false, false, ":"},
        FormatCase{"calendar dates over a quarter of a day on Y", 6, true, kDay + 0.25, kDay + 0.5, SerialDay, 1, false,
                   true, ":"},
        FormatCase{"pi multiples", 7, false, 0, 6.3, PiMultiple, 1},
        FormatCase{"pi fractions", 8, true, 0, 6.3, PiMultiple, 1},
        FormatCase{"month names", 9, false, 1, 12, MonthNumber, 1, false, false, "", 1},
        FormatCase{"day names", 10, false, 1, 7, WeekdayNumber, 1, false, true, "", 1},
        FormatCase{"dates and times on X", 13, false, kDay + 0.1, kDay + 1.6, SerialDay, 1, false, true, ":"},
        FormatCase{"dates and times on Y", 13, true, kDay + 0.1, kDay + 1.6, SerialDay, 1, false, true, ":"},
        FormatCase{"powers of ten", 11, false, 10, 90000, PowerOfTen, 1},
        FormatCase{"hexadecimal", 14, false, 0, 255, HexValue, 1},
        FormatCase{"percent", 15, true, 0.05, 0.95, PercentValue, 1},
        FormatCase{"degrees and minutes", 16, false, 10.5, 14.5, AngleDegrees, 1},
        FormatCase{"degrees, minutes and seconds", 17, true, 10.2, 10.9, AngleDegrees, 1},
        FormatCase{"engineering", 18, true, 10, 90000, PowerOfTen, 1},
        FormatCase{"elapsed time", 19, false, 0, 30, ElapsedHours, 1},
        FormatCase{"time of day in days on X", 20, false, 6.5 / 24, 18.25 / 24, TimeOfDayHours, 24},
        FormatCase{"time of day in days on Y", 20, true, 6.5 / 24, 18.25 / 24, TimeOfDayHours, 24}),
    [](const ::testing::TestParamInfo<FormatCase> &info) { return CaseName(info.param.name); });

}  // namespace
