// A plot record whose own commands set some extents and leave others empty, taken by the frame started in this
// process: the empty ones are the data's, as when the same command follows the plot, and the figure shows its curve
// and its labels at their values on every output.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/active_document.h"
#include "commands/conversation_slots.h"
#include "dde/plot_intake.h"
#include "documents/document_table.h"
#include "documents/scale_type_names.h"
#include "figure_checks.h"
#include "figure_documents.h"
#include "figure_labels.h"
#include "figure_outputs.h"
#include "figure_pixels.h"
#include "frame_fixture.h"
#include "plot_record_builder.h"

namespace {

const COLORREF kCurve = RGB(0, 0, 192);
constexpr double kCurveReach = 1.5;  // inches: a curve across the plot, more than the legend's sample
constexpr double kPrintedDots = 100;

// An extent the record's commands set; without it the axis is the data's.
struct SetEnds {
  double low, high;
};

struct RecordCase {
  const char *name;
  int scale;
  double xLow, xHigh, yLow, yHigh;  // the data, a straight run from the low corner to the high one
  const char *commands;
  std::optional<SetEnds> x, y;
  AxisScale xScale = AxisScale::kLinear, yScale = AxisScale::kLinear;
  LabelReader xReader = LabelValue;
};

void PrintTo(const RecordCase &c, std::ostream *out) { *out << c.name; }

constexpr uint32_t kConversation = 0x77;

class RecordExtentsTest : public FrameTest, public ::testing::WithParamInterface<RecordCase> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    kv_StartConversationSlot(g_ConversationSlots[1], kConversation, 1);
  }
  void TearDown() override {
    kv_StartConversationSlot(g_ConversationSlots[1], 0, 0);
    FrameTest::TearDown();
  }
  // The record taken into document 1, emptied first so that the record fills it again.
  void TakeRecord() {
    const RecordCase &c = GetParam();
    kv_Document(1)->NumCurves = 0;
    g_ActiveDocument = 1;
    PlotRecordShape shape;
    shape.scale = c.scale;
    const std::vector<double> x = EvenlySpread(c.xLow, c.xHigh), y = EvenlySpread(c.yLow, c.yHigh);
    shape.np = {static_cast<int32_t>(x.size())};
    shape.values = x;
    shape.values.insert(shape.values.end(), y.begin(), y.end());
    shape.texts = {{TestLayout(shape.version).line_type, std::string("\x01\0\0\0", 4)}};  // a solid line
    shape.commands = std::string("[Color(1,0,0,192)][LegendShow(0)]") + c.commands;
    const std::vector<uint8_t> bytes = BuildPlotRecord(shape);
    ASSERT_EQ(kv_TakePlotRecord(kConversation, bytes.data(), bytes.size(), 1, shape.version), kResultDone) << Logged();
    ASSERT_EQ(g_ActiveDocument, 1);
    SetFigureSize(1, 6, 4.5);
  }
  std::string Logged() const {
    std::string text;
    for (const std::string &box : boxes_) text += box + "\n";
    return text;
  }
};

// The labels of an axis at their values: within set extents, or covering the data.
void CheckAxis(const AxisLabels &labels, AxisScale scale, const std::optional<SetEnds> &set, double low, double high) {
  EXPECT_EQ(FaultLines(DirectionFaults(labels, false)), "");
  EXPECT_EQ(FaultLines(PlacementFaults(labels, scale)), "");
  if (set)
    EXPECT_EQ(FaultLines(BeyondFaults(labels, set->low, set->high)), "");
  else
    EXPECT_EQ(FaultLines(CoverageFaults(labels, scale, low, high)), "");
}

TEST_P(RecordExtentsTest, EmptyValuesTakeTheDataExtents) {
  const RecordCase &c = GetParam();
  EXPECT_EQ(OutputsWithoutCurve([this] { TakeRecord(); }, 1, kCurve, kCurveReach, home_, kPrintedDots),
            std::vector<std::string>{});
  TakeRecord();
  const WordPage page = FigureWords(FigureOutput::kPrinted, 1, home_);
  const AxisLabels bottom = BottomAxisLabels(page, c.xReader);
  {
    SCOPED_TRACE("X");
    CheckAxis(bottom, c.xScale, c.x, c.xLow, c.xHigh);
  }
  {
    SCOPED_TRACE("Y");
    CheckAxis(LeftAxisLabels(page, bottom), c.yScale, c.y, c.yLow, c.yHigh);
  }
  if (HasFailure()) ADD_FAILURE() << "The words read:\n" << Listed(page);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordExtentsTest,
    ::testing::Values(
        RecordCase{"X set", kLinearScale, 0, 10, 20, 80, "[ManualScale(2,,8,)]", SetEnds{2, 8}, std::nullopt},
        RecordCase{"Y set", kLinearScale, 0, 10, 20, 80, "[ManualScale(,30,,70)]", std::nullopt, SetEnds{30, 70}},
        RecordCase{"dates and times set", kLinearScale, 45000.2, 45003.7, 20, 80,
                   "[NumberFormat(0,13)][ManualScale(45000.2,,45003.7,)]", SetEnds{45000.2, 45003.7}, std::nullopt,
                   AxisScale::kLinear, AxisScale::kLinear, SerialDay},
        RecordCase{"logarithmic Y of the data", kLinearLogScale, 0, 10, 1, 1000, "[ManualScale(2,,8,)]", SetEnds{2, 8},
                   std::nullopt, AxisScale::kLinear, AxisScale::kLog},
        RecordCase{"logarithmic X of the data", kLogLogScale, 1, 1000, 2, 500, "[ManualScale(,5,,200)]", std::nullopt,
                   SetEnds{5, 200}, AxisScale::kLog, AxisScale::kLog}),
    [](const ::testing::TestParamInfo<RecordCase> &info) { return CaseName(info.param.name); });

}  // namespace
