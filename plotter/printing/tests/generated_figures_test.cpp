// Figures made at random from seeds: data of any magnitude from 1e-300 to 1e300 over spans from a few units of the
// last place to the whole range, far from zero or around it, on every scale type with an X and a Y axis and the
// number formats whose labels read as values, extents automatic or set, either way round. Each is drawn to the
// window's bitmap and printed, and holds what any figure must: its curve is drawn, and each axis's labels read as
// distinct values in the order of its extents, where their values belong, none beyond a set extent, no two words
// overlapping.
//
// The suite runs a fixed range of seeds split into cases, on every scale type with the number formats (Seeds), and a
// smaller one of date axes, calendar dates and dates with times of day over ten minutes to ten years (DateSeeds).
// KORVEX_FIGURE_SEEDS="first:count" runs any other range over the same cases, and KORVEX_FIGURE_SPACE=all takes in
// the date formats in Seeds too, e.g. KORVEX_FIGURE_SPACE=all KORVEX_FIGURE_SEEDS=1000:5000
// plotter_generated_figures_tests, or KORVEX_FIGURE_SEEDS=1:800 plotter_generated_figures_tests
// --gtest_filter='Dates*' for 800 date figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document_fixture.h"
#include "documents/document_table.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_labels.h"
#include "figure_outputs.h"
#include "figure_pixels.h"

namespace {

constexpr int kCases = 16;
constexpr long kSuiteFirst = 1;
const COLORREF kCurve = RGB(0, 0, 192);

// The spaces figures are drawn from: the suite's scale types with the number formats, every scale type and format,
// or date axes on linear scales.
enum class Space { kLinear, kAll, kDates };

// The figures of the suite in each space: twenty a case on the scale types, eight a case on dates.
long SuiteCount(Space space) { return space == Space::kDates ? 128 : 320; }
// The seeds of case `index`: its share of the range the environment gives, else of the suite's.
struct SeedRange {
  long first, count;
};

SeedRange CaseSeeds(Space space, int index) {
  long first = kSuiteFirst, count = SuiteCount(space);
  if (const char *given = std::getenv("KORVEX_FIGURE_SEEDS"); given != nullptr) {
    long a = 0, b = 0;
    if (std::sscanf(given, "%ld:%ld", &a, &b) == 2 && b > 0) first = a, count = b;
  }
  const long share = (count + kCases - 1) / kCases;
  const long begin = first + index * share, end = std::min(first + count, begin + share);
  return {begin, std::max(0L, end - begin)};
}

// The whole space of figures, or the suite's: every scale type with the number formats, dates left out.
Space SeedsSpace() {
  const char *space = std::getenv("KORVEX_FIGURE_SPACE");
  return space != nullptr && std::string_view(space) == "all" ? Space::kAll : Space::kLinear;
}

// How an axis reads: its scale, its number format and the reader of its labels.
struct AxisKind {
  AxisScale scale;
  int format;
  LabelReader read;
  const char *name;
};

struct AxisPlan {
  AxisKind kind;
  double low, high;  // the data
  bool set = false;  // extents set: the data's, widened by up to a quarter of the span each way
  bool reversed = false;
  double from = 0, to = 0;  // the extents set, in the order given
};

struct FigurePlan {
  int scale;
  AxisPlan x, y;
};

class Dice {
 public:
  explicit Dice(long seed) : engine_(static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull + 1) {}
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(engine_); }
  int Pick(size_t n) { return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(engine_); }
  bool Coin(double p = 0.5) { return Uniform(0, 1) < p; }

 private:
  std::mt19937_64 engine_;
};

const AxisKind kLinearKinds[] = {
    {AxisScale::kLinear, 0, LabelValue, "default"},      {AxisScale::kLinear, 1, LabelValue, "scientific"},
    {AxisScale::kLinear, 3, MoneyAmount, "currency"},    {AxisScale::kLinear, 15, PercentValue, "percent"},
    {AxisScale::kLinear, 6, SerialDay, "calendar date"}, {AxisScale::kLinear, 13, SerialDay, "date and time"}};
const AxisKind kLogKinds[] = {{AxisScale::kLog, 0, LabelValue, "log default"},
                              {AxisScale::kLog, 1, LabelValue, "log scientific"}};
const AxisKind kProbability{AxisScale::kProbability, 0, LabelValue, "probability"};
const AxisKind kPower{AxisScale::kPower185, 0, LabelValue, "N1.85"};
const AxisKind kMercator{AxisScale::kMercator, 0, LabelValue, "Mercator"};
const AxisKind kLongitude{AxisScale::kLinear, 0, LabelValue, "longitude"};

// A value of magnitude 10^-300 .. 10^300, either sign.
double AnyValue(Dice &dice) { return (dice.Coin() ? -1 : 1) * std::pow(10.0, dice.Uniform(-300, 300)); }

// A span of a linear axis's data at `base`: a few units of its last place, or 10^-15 .. 1 of its size.
double SpanAt(Dice &dice, double base) {
  const double unit =
      std::max(std::fabs(base) * std::numeric_limits<double>::epsilon(), std::numeric_limits<double>::min());
  if (dice.Coin(0.2)) return unit * (1 + dice.Pick(64));
  return std::fabs(base) * std::pow(10.0, dice.Uniform(-15, 0));
}

// Data of a linear axis: a span of any size and the data offset from zero by up to 10^12 spans, or a value of any
// size and a span relative to it.
void LinearData(Dice &dice, AxisPlan &a) {
  const int format = a.kind.format;
  if (std::string_view(a.kind.name) == kLongitude.name) {  // in degrees
    a.low = dice.Uniform(-180, 170);
    a.high = std::min(180.0, a.low + std::pow(10.0, dice.Uniform(-10, 2.5)));
    return;
  }
  // Dates from 1950 to 2049, whose years read alike in two digits, over ten minutes to ten years.
  if (format == 6 || format == 13) {
    a.low = dice.Uniform(18264, 50000);
    a.high = a.low + std::pow(10.0, dice.Uniform(std::log10(1.0 / 144), std::log10(3650)));
    return;
  }
  // Money and percentages: spans of ten cents or a tenth of a percent and more.
  if (format == 3 || format == 15) {
    const double span = std::pow(10.0, dice.Uniform(-1, 9)) * (format == 15 ? 0.01 : 1);
    a.low = (dice.Coin() ? -1 : 1) * span * std::pow(10.0, dice.Uniform(-3, 3));
    a.high = a.low + span;
    return;
  }
  if (dice.Coin()) {
    const double span = std::pow(10.0, dice.Uniform(-300, 288));
    a.low = (dice.Coin() ? -1 : 1) * span * std::pow(10.0, dice.Uniform(-3, 12));
    a.high = a.low + span;
  } else {
    a.low = AnyValue(dice);
    a.high = a.low + SpanAt(dice, a.low);
  }
}

void AxisData(Dice &dice, AxisPlan &a) {
  switch (a.kind.scale) {
    case AxisScale::kLinear: LinearData(dice, a); break;
    case AxisScale::kLog:
      a.low = std::pow(10.0, dice.Uniform(-300, 280));
      a.high = a.low * (dice.Coin(0.3) ? 1 + SpanAt(dice, 1) : std::pow(10.0, dice.Uniform(0, 20)));
      break;
    case AxisScale::kProbability:
      a.low = dice.Uniform(0.01, 90);
      a.high = std::min(99.99, a.low + std::pow(10.0, dice.Uniform(-10, 2)));
      break;
    case AxisScale::kPower185:
      a.low = std::pow(10.0, dice.Uniform(-10, 10));
      a.high = a.low + SpanAt(dice, a.low);
      break;
    case AxisScale::kMercator:  // latitudes
      a.low = dice.Uniform(-80, 70);
      a.high = std::min(80.0, a.low + std::pow(10.0, dice.Uniform(-10, 2)));
      break;
  }
  if (!dice.Coin()) return;
  // Set extents keep the data inside; a linear axis's may also reach beyond it.
  a.set = true;
  a.reversed = dice.Coin();
  double low = a.low, high = a.high;
  if (a.kind.scale == AxisScale::kLinear && a.kind.format != 6 && a.kind.format != 13) {
    const double span = high - low;
    low -= span * dice.Uniform(0, 0.25), high += span * dice.Uniform(0, 0.25);
  }
  a.from = a.reversed ? high : low, a.to = a.reversed ? low : high;
}

AxisKind LinearKind(Dice &dice, Space space) {
  if (space == Space::kDates) return dice.Coin(0.75) ? kLinearKinds[4 + dice.Pick(2)] : kLinearKinds[0];
  return kLinearKinds[dice.Pick(space == Space::kAll ? std::size(kLinearKinds) : 4)];
}
AxisKind Log(Dice &dice) { return kLogKinds[dice.Pick(std::size(kLogKinds))]; }

FigurePlan Plan(long seed, Space space) {
  Dice dice(seed);
  static const int kScales[] = {1, 2, 3, 4, 6, 10, 11, 12, 13, 15, 16};
  FigurePlan f{space == Space::kDates ? 1 : kScales[dice.Pick(std::size(kScales))], {}, {}};
  const auto Linear = [&dice, space] { return LinearKind(dice, space); };
  switch (f.scale) {
    case 1: f.x.kind = Linear(), f.y.kind = Linear(); break;
    case 2: f.x.kind = Linear(), f.y.kind = Log(dice); break;
    case 3: f.x.kind = Log(dice), f.y.kind = Linear(); break;
    case 4: f.x.kind = Log(dice), f.y.kind = Log(dice); break;
    case 6: f.x.kind = Linear(), f.y.kind = kProbability; break;
    case 10: f.x.kind = Log(dice), f.y.kind = kProbability; break;
    case 11: f.x.kind = kProbability, f.y.kind = Linear(); break;
    case 12: f.x.kind = kProbability, f.y.kind = Log(dice); break;
    case 13: f.x.kind = kProbability, f.y.kind = kProbability; break;
    case 15: f.x.kind = kPower, f.y.kind = Linear(); break;
    default: f.x.kind = kLongitude, f.y.kind = kMercator; break;
  }
  AxisData(dice, f.x);
  AxisData(dice, f.y);
  return f;
}

std::string Described(const AxisPlan &a) {
  char text[200];
  std::snprintf(text, sizeof text, "%s data %.17g .. %.17g", a.kind.name, a.low, a.high);
  std::string s = text;
  if (a.set) {
    std::snprintf(text, sizeof text, ", set %.17g .. %.17g", a.from, a.to);
    s += text;
  }
  return s;
}

std::string Described(long seed, const FigurePlan &f) {
  return "seed " + std::to_string(seed) + ", scale " + std::to_string(f.scale) + ": X " + Described(f.x) + "; Y " +
         Described(f.y);
}

void MakeFigure(const FigurePlan &f) {
  MakeXYFigure(1, f.scale, EvenlySpread(f.x.low, f.x.high), EvenlySpread(f.y.low, f.y.high));
  SetFigureSize(1, 6, 4.5);
  SetFigureFormats(1, f.x.kind.format, f.y.kind.format);
  PlotDocument &doc = *g_DocTable[1];
  doc.HideLegendEntry[1] = 1;  // the curve's colour then shows the curve alone
  if (!f.x.set && !f.y.set) return;
  doc.ManualScaleFlags = 255;
  // An axis without extents of its own has equal ones: it takes its data's.
  doc.Settled.ExtentXLow = doc.ManualXLow = f.x.set ? f.x.from : 0;
  doc.Settled.ExtentXHigh = doc.ManualXHigh = f.x.set ? f.x.to : 0;
  doc.Settled.ExtentYLow[1] = doc.ManualYLow[1] = f.y.set ? f.y.from : 0;
  doc.Settled.ExtentYHigh[1] = doc.ManualYHigh[1] = f.y.set ? f.y.to : 0;
}

// The least share of its axis the data take: a linear axis widens its data's span by at most some steps of a tenth,
// a logarithmic axis rounds its ends out to 1, 2 or 5 of their decades, a probability axis to its table's ticks.
double DataShare(const AxisPlan &a) {
  if (a.kind.scale == AxisScale::kLinear) return 0.02;
  const double d = std::fabs(ScaledValue(a.kind.scale, a.high) - ScaledValue(a.kind.scale, a.low));
  return d / (d + 1);
}

std::vector<std::string> AxisFaults(const char *axis, const AxisLabels &labels, const AxisPlan &a) {
  std::vector<std::string> faults;
  // Dates keep set extents as they were set; other axes may round them outward.
  const bool kept = a.set && (a.kind.format == 6 || a.kind.format == 13);
  const double low = a.set ? std::min(a.from, a.to) : a.low, high = a.set ? std::max(a.from, a.to) : a.high;
  // Labels of a linear axis reach its data; other scales' end labels may be rounded beyond them.
  const bool covers = a.kind.scale == AxisScale::kLinear && a.kind.format != 6 && a.kind.format != 13;
  for (auto &&more : {DirectionFaults(labels, a.reversed), RepeatFaults(labels), PlacementFaults(labels, a.kind.scale),
                      kept ? BeyondFaults(labels, a.from, a.to) : std::vector<std::string>{},
                      covers ? CoverageFaults(labels, a.kind.scale, low, high) : std::vector<std::string>{}})
    for (const std::string &fault : more) faults.push_back(std::string(axis) + ": " + fault);
  return faults;
}

// What a figure breaks, empty when it holds. A curve whose data take less than a few pixels of the window's plot
// may leave no ink.
std::string FigureFaults(const FigurePlan &f, const std::string &folder) {
  std::vector<std::string> faults;
  MakeFigure(f);
  const WordPage page = FigureWords(FigureOutput::kPrinted, 1, folder);
  const AxisLabels bottom = BottomAxisLabels(page, f.x.kind.read), left = LeftAxisLabels(page, bottom, f.y.kind.read);
  MakeFigure(f);
  const FigureImage window = FigurePixels(PixelOutput::kWindow, 1, folder);
  const double reach = std::hypot(DataShare(f.x) * window.width, DataShare(f.y) * window.height) / 2;
  if (reach >= 3 && !(InkReachInches(window, OfHue(kCurve)) > 0)) faults.push_back("no curve on the window's bitmap");
  for (auto &&more : {AxisFaults("X", bottom, f.x), AxisFaults("Y", left, f.y), OverlapFaults(page)})
    faults.insert(faults.end(), more.begin(), more.end());
  if (faults.empty()) return "";
  return FaultLines(faults) + "The words read:\n" + Listed(page);
}

// A case of a space: its share of the seeds.
struct SeedCase {
  Space space;
  int index;
};

void PrintTo(const SeedCase &c, std::ostream *out) { *out << c.index; }

class GeneratedFiguresTest : public DocumentTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(GeneratedFiguresTest, HoldWhatEveryFigureHolds) {
  const Space space = GetParam().space;
  const SeedRange seeds = CaseSeeds(space, GetParam().index);
  int failed = 0;
  for (long seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
    const FigurePlan plan = Plan(seed, space);
    const std::string faults = FigureFaults(plan, home_);
    if (faults.empty()) continue;
    ++failed;
    ADD_FAILURE() << Described(seed, plan) << "\n" << faults;
  }
  std::printf("%ld figures from seed %ld, %d failing\n", seeds.count, seeds.first, failed);
}

std::vector<SeedCase> Cases(Space space) {
  std::vector<SeedCase> cases;
  for (int index = 0; index < kCases; ++index) cases.push_back({space, index});
  return cases;
}

std::string CaseNumber(const ::testing::TestParamInfo<SeedCase> &info) { return std::to_string(info.param.index); }

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedFiguresTest, ::testing::ValuesIn(Cases(SeedsSpace())), CaseNumber);
INSTANTIATE_TEST_SUITE_P(Dates, GeneratedFiguresTest, ::testing::ValuesIn(Cases(Space::kDates)), CaseNumber);

}  // namespace
