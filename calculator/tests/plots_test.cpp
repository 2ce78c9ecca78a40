// The calculator's plots as a plotting program receives them: records, values and command strings of the result
// curves, the working points and the S-parameters, and the registry entry that lets the library start the program.
#include "plots.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chain.h"
#include "fake_plotter.h"
#include "korvex_plots.h"
#include "run.h"
#include "screen.h"
#include "settings.h"
#include "status.h"
#include "temp_dir.h"
#include "touchstone.h"

using namespace tavrin;

namespace {

constexpr char kKey[] = "Software\\KORVEXONDO\\shell\\open\\command";
const std::string kFonts =
    "[TextFont(1,16,100,1,0,0,0,\"Arial\")][TextFont(2,20,500,0,0,0,255,\"Arial\")]"
    "[TextFont(3,18,100,0,0,0,0,\"Arial\")][TextFont(4,20,500,0,0,0,0,\"Arial\")]"
    "[TextFont(5,20,500,0,0,0,0,\"Arial\")][TextFont(6,12,200,0,0,0,0,\"Arial\")][LineWidth(-2,35)][WindowTile(1)]";
const std::string kLayout = "[PostponeRedraw()][SetWindowPos(0,0,960,0,960,1040,0)][Size(1,10,5,1)]";

std::string RegistryValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<none>";
  char value[300] = "";
  DWORD size = sizeof value - 1;
  RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE *>(value), &size);
  RegCloseKey(key);
  return value;
}

void SetRegistryValue(const std::string &value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

TempDir *home = nullptr;

class TavrinPlotsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home = new TempDir;
    setenv("XDG_RUNTIME_DIR", home->path().c_str(), 1);
    winport_run_headless();
  }
  static void TearDownTestSuite() {
    delete home;
    home = nullptr;
  }
  void SetUp() override {
    // The library reads the plotter's version from the program the entry names.
    SetRegistryValue(std::string("\"") + KORVEXONDO + "\"");
    plotter = std::make_unique<FakePlotter>();
    work_area = {0, 0, 1920, 1040};
    dpi = 96;
    calculator_frame = {0, 0, 0, 0};
    graphing = 1;
    wpoint = 0;
    status_text.clear();
  }
  void TearDown() override {
    plotter.reset();
    free_s2p();
    free_mem(0);
    graphing = wpoint = 1;
  }
  // The commands sent after plot p: each "[Activate(d)]" and the string that follows it.
  std::vector<std::string> CommandsOf(int document) const {
    std::vector<std::string> sent;
    const std::string activate = "[Activate(" + std::to_string(document) + ")]";
    for (size_t i = 0; i + 1 < plotter->commands.size(); ++i)
      if (plotter->commands[i] == activate) sent.push_back(plotter->commands[i + 1]);
    return sent;
  }
  // A Run of a chain of stages losing 1 dB, of those names, on a plotter of its own: the last command of the first
  // result plot, which names the stages; empty when the run sent none.
  std::string StageLabels(const std::vector<std::string> &names) {
    plotter.reset();  // one plotter at a time
    plotter = std::make_unique<FakePlotter>();
    ChainCells cells{"-30", "1", {}};
    for (const std::string &name : names) cells.stages.push_back({name, "Loss", "-1", "", "", "", ""});
    if (load_stage_list(cells) != 1 || zintu() != 1 || plotter->plots.empty()) return "";
    const std::vector<std::string> sent = CommandsOf(plotter->plots[0].document);
    return sent.size() == 4 ? sent[3] : "";
  }

  std::unique_ptr<FakePlotter> plotter;
};

TEST_F(TavrinPlotsTest, RunPlotsFourResultCurvesWithTheirCommands) {
  ASSERT_EQ(
      load_stage_list(
          {"-30", "1", {{"LNA", "Amplifier", "20", "1", "10", "15", ""}, {"Pad \"3\"", "Loss", "-3", "", "", "", ""}}}),
      1);
  ASSERT_EQ(zintu(), 1);
  ASSERT_EQ(plotter->plots.size(), 4u);
  const char *const fields[] = {"Pout", "NF", "IIP3", "gain"};
  const char *const colours[] = {"[Color(1,0,0,255)]", "[Color(1,0,255,0)]", "[Color(1,255,0,0)]",
                                 "[Color(1,255,0,255)]"};
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(fields[p]);
    const PlotRecord &r = plotter->plots[p];
    EXPECT_EQ(r.format, "KORVEX8");
    EXPECT_EQ(r.header.Version, 4);
    EXPECT_EQ(r.header.DataFormat, 2);
    EXPECT_EQ(r.header.MaxCurves, 1);
    EXPECT_EQ(r.header.NumCurves, 1);
    EXPECT_EQ(r.header.MaxPoints, 2);
    EXPECT_EQ(r.header.NP[0], 2);
    EXPECT_EQ(r.header.Scale, 1);
    EXPECT_EQ(r.header.LineType[0], 1);
    EXPECT_FLOAT_EQ(r.header.LegendX, 0.01f);
    EXPECT_FLOAT_EQ(r.header.LegendY, 0.02f);
    EXPECT_STREQ(r.header.Legend[0], fields[p]);
    EXPECT_STREQ(r.header.Title1, "Zintuvar");
    EXPECT_STREQ(r.header.Title3, "data.txt");
    EXPECT_STREQ(r.header.XAxisLabel, "");
    EXPECT_EQ(r.commands, "[Caption(\"Tavrin\")][DocMaximize()]");
    // Shared X: the stage numbers, then the stage results.
    ASSERT_EQ(r.values.size(), 4u);
    EXPECT_EQ(r.values[0], 0);
    EXPECT_EQ(r.values[1], 1);
    const ChainElement &last = *end_ds->next;
    const double want[] = {last.Pout, last.NF, last.IIP3, last.gain};
    EXPECT_DOUBLE_EQ(r.values[3], want[p]);
    const std::string ylabel = p == 1 || p == 3 ? "[YAxisLabel(\"dB\")]" : "[YAxisLabel(\"dBm\")]";
    const std::vector<std::string> expected = {
        ylabel + colours[p], kFonts + "[NumberFormat(0,12)][XAxisLabel(\"Stage\")]", kLayout,
        // A quote of a name cannot end the label's argument.
        "[XYLabel(0,0,0,\"LNA\")][XYLabel(1,0,0,\"Pad 3\")][NumTicks(1,1,,,,)][ClearEditFlag()]"};
    EXPECT_EQ(CommandsOf(r.document), expected);
  }
  EXPECT_DOUBLE_EQ(end_ds->next->gain, 17);
}

TEST_F(TavrinPlotsTest, LabelsOfManyStagesAreCutToTheirShare) {
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back("Stage_" + std::to_string(i) + "_long");
  const std::string labels = StageLabels(names);
  // 20 inches of width over 7 stages beyond three: six characters a label.
  EXPECT_EQ(labels.rfind("[XYLabel(0,0,0,\"Stage_\")][XYLabel(1,0,0,\"Stage_\")]", 0), 0u) << labels;
  EXPECT_NE(labels.find("[XYLabel(9,0,0,\"Stage_\")][NumTicks(1,9,,,,)][ClearEditFlag()]"), std::string::npos);
}

// The plotter takes at most 100 axis labels a document: a longer chain names every so many stages, from the first.
TEST_F(TavrinPlotsTest, AChainLongerThanTheLabelsThePlotterTakesNamesEverySoManyStages) {
  struct Case {
    int stages, every;
  };
  for (const Case &c : {Case{100, 1}, Case{101, 2}, Case{200, 2}, Case{250, 3}}) {
    SCOPED_TRACE(c.stages);
    std::vector<std::string> names;
    for (int i = 0; i < c.stages; ++i) names.push_back("S" + std::to_string(i));
    const std::string labels = StageLabels(names);
    std::vector<int> named;
    for (size_t at = labels.find("[XYLabel("); at != std::string::npos; at = labels.find("[XYLabel(", at + 1))
      named.push_back(std::stoi(labels.substr(at + 9)));
    EXPECT_LE(named.size(), 100u);
    std::vector<int> wanted;
    for (int i = 0; i < c.stages; i += c.every) wanted.push_back(i);
    EXPECT_EQ(named, wanted);
  }
}

// Once the plotter has all its document windows open, the working points of the stages left are not tried: one
// refusal, said once in the status line.
TEST_F(TavrinPlotsTest, WorkingPointsStopWhenThePlotterHasNoDocumentWindowLeft) {
  plotter->document_slots = 5;  // the four curves and one working point
  wpoint = 1;
  ChainCells cells{"-30", "1", {}};
  for (int i = 0; i < 6; ++i)
    cells.stages.push_back({"LNA" + std::to_string(i), "Amplifier", "10", "1", "10", "10", ""});
  ASSERT_EQ(load_stage_list(cells), 1);
  zintu();
  EXPECT_EQ(plotter->plots.size(), 6u) << "the four curves, the working point taken and the one refused";
  EXPECT_EQ(status_text,
            "ERROR: The working points not plotted: korvexondo has all its 32 document windows open; close some of "
            "them and try again");
}

TEST_F(TavrinPlotsTest, WorkingPointsOfActiveStagesOnly) {
  graphing = 0;
  wpoint = 1;
  ASSERT_EQ(load_stage_list(
                {"-30", "1", {{"Pad", "Loss", "-3", "", "", "", ""}, {"LNA", "Amplifier", "10", "1", "10", "10", ""}}}),
            1);
  ASSERT_EQ(zintu(), 1);
  ASSERT_EQ(plotter->plots.size(), 1u);
  const PlotRecord &r = plotter->plots[0];
  // Input -33 dBm below IP1 = 10 - 10 + 1: from -43 down to -45, up to IP1 + 10 = 11 raised to 15.
  const int q = static_cast<int>(std::trunc((15.0 - -45.0) / 0.01)) + 1;
  EXPECT_EQ(r.header.DataFormat, 0);
  EXPECT_EQ(r.header.MaxCurves, 3);
  EXPECT_EQ(r.header.NumCurves, 3);
  EXPECT_EQ(r.header.MaxPoints, q);
  EXPECT_EQ(r.header.NP[0], q);
  EXPECT_EQ(r.header.NP[1], 1);
  EXPECT_EQ(r.header.NP[2], 1);
  EXPECT_EQ(r.header.SymbolType[1], 3);
  EXPECT_EQ(r.header.SymbolType[2], 4);
  EXPECT_EQ(r.header.LineType[0], 1);
  EXPECT_EQ(r.header.LineType[1], 0);
  EXPECT_STREQ(r.header.Legend[1], "P1dB");
  EXPECT_STREQ(r.header.Legend[2], "Working point");
  EXPECT_STREQ(r.header.Title3, "LNA");
  EXPECT_STREQ(r.header.XAxisLabel, "Pin [dBm]");
  EXPECT_STREQ(r.header.YAxisLabel, "Pout [dBm]");
  EXPECT_FLOAT_EQ(r.header.LegendX, 0.7f);
  EXPECT_EQ(r.commands, "[Caption(\"Tavrin\")][LegendParams(,,,,,,1,4,)][DocMaximize()]");
  ASSERT_EQ(r.values.size(), 2u * (q + 2));
  EXPECT_DOUBLE_EQ(r.values[0], -45);
  EXPECT_NEAR(r.values[q - 1], 15, 1e-9);
  // The working point: the stage's input and output power; the marker lies near the compression point.
  EXPECT_DOUBLE_EQ(r.values[q + 1], -33);
  EXPECT_DOUBLE_EQ(r.values[q + 2 + q + 1], -23);
  EXPECT_NEAR(r.values[q + 2 + q], 10, 0.5);
  const std::vector<std::string> expected = {
      kFonts, "[ManualScale(-45,,15,,)]", kLayout,
      "[Color(1,0,0,255)][Color(2,255,0,0)][Color(3,155,205,50)][LineWidth(2,70)][LineWidth(3,70)][ClearEditFlag()]"};
  EXPECT_EQ(CommandsOf(r.document), expected);
}

TEST_F(TavrinPlotsTest, WorkingPointRangeFollowsTheStagesPowers) {
  graphing = 0;
  wpoint = 1;
  struct Case {
    const char *pin, *gain, *op1db, *psat;
    const char *scale;  // the X range sent; null when no document is made
  };
  // Gain 10 and OP1dB 10: the input compression point IP1 is 1 dBm.
  const Case cases[] = {
      {"3", "10", "10", "", "[ManualScale(-10,,15,,)]"},    // above IP1, no Psat: IP1 - 10 to W + 10, widened
      {"3", "10", "10", "22", "[ManualScale(-10,,20,,)]"},  // above IP1, below S = 22 - 10 + 5: up to S
      {"8", "10", "10", "12", "[ManualScale(-10,,15,,)]"},  // at or above S = 7: W + 5
      {"-33", "10", "10", "", "[ManualScale(-45,,15,,)]"},  // below IP1: W - 10 to IP1 + 10
      {"-5", "10", "10", "-20", nullptr},                   // below IP1 with S = -25 under W - 10: no range
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.pin) + " dBm, Psat " + c.psat);
    plotter.reset();  // one plotter at a time
    plotter = std::make_unique<FakePlotter>();
    ASSERT_EQ(load_stage_list({c.pin, "1", {{"Amp", "Amplifier", c.gain, "1", "20", c.op1db, c.psat}}}), 1);
    ASSERT_EQ(zintu(), 1);
    if (c.scale == nullptr) {
      EXPECT_TRUE(plotter->plots.empty());
      continue;
    }
    ASSERT_EQ(plotter->plots.size(), 1u);
    const std::vector<std::string> sent = CommandsOf(plotter->plots[0].document);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1], c.scale);
  }
}

TEST_F(TavrinPlotsTest, LayoutSharesTheWorkAreaInWholeInches) {
  struct Case {
    int right, bottom, resolution;
    Rect calculator;
    const char *layout;
  };
  const Case cases[] = {
      {1920, 1040, 96, {0, 0, 0, 0}, "[PostponeRedraw()][SetWindowPos(0,0,960,0,960,1040,0)][Size(1,10,5,1)]"},
      {1366, 728, 120, {0, 0, 600, 500}, "[PostponeRedraw()][SetWindowPos(0,0,683,0,683,728,0)][Size(1,5,3,1)]"},
      // An odd width leaves the larger half to the plot; an unknown resolution counts as 96.
      {1921, 1080, -1, {0, 0, 0, 0}, "[PostponeRedraw()][SetWindowPos(0,0,960,0,961,1080,0)][Size(1,10,5,1)]"},
      // A calculator wider than the left half: the plot starts at its right edge, and its size follows.
      {1920, 1040, 96, {0, 0, 1013, 800}, "[PostponeRedraw()][SetWindowPos(0,0,1013,0,907,1040,0)][Size(1,9,5,1)]"},
      // More room left of the calculator than right of it: the plot goes left, up to the calculator's left edge.
      {1920, 1040, 96, {500, 100, 1514, 900}, "[PostponeRedraw()][SetWindowPos(0,0,0,0,500,1040,0)][Size(1,5,5,1)]"},
      {1920, 1040, 96, {900, 0, 1914, 800}, "[PostponeRedraw()][SetWindowPos(0,0,0,0,900,1040,0)][Size(1,9,5,1)]"},
      // At most half the width, on the left too.
      {1920, 1040, 96, {1500, 0, 1900, 800}, "[PostponeRedraw()][SetWindowPos(0,0,0,0,960,1040,0)][Size(1,10,5,1)]"},
      // No side leaves a quarter of the width: below the calculator, the whole width.
      {1920, 1040, 96, {0, 0, 1900, 700}, "[PostponeRedraw()][SetWindowPos(0,0,0,700,1920,340,0)][Size(1,20,1,1)]"},
      // Nor below: the quarter that covers least of the calculator, here the bottom one.
      {1920, 1040, 96, {100, 0, 1850, 900}, "[PostponeRedraw()][SetWindowPos(0,0,0,780,1920,260,0)][Size(1,20,1,1)]"},
      // A calculator over the whole work area: each quarter covers as much; the right one.
      {1920, 1040, 96, {0, 0, 1920, 1040}, "[PostponeRedraw()][SetWindowPos(0,0,1440,0,480,1040,0)][Size(1,5,5,1)]"},
  };
  ASSERT_EQ(load_stage_list({"-30", "1", {{"LNA", "Amplifier", "20", "1", "10", "15", ""}}}), 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.layout);
    plotter.reset();  // one plotter at a time
    plotter = std::make_unique<FakePlotter>();
    work_area = {0, 0, c.right, c.bottom};
    dpi = c.resolution;
    calculator_frame = c.calculator;
    ASSERT_EQ(zintu(), 1);
    ASSERT_FALSE(plotter->plots.empty());
    const std::vector<std::string> sent = CommandsOf(plotter->plots[0].document);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], c.layout);
  }
}

std::vector<std::pair<std::string, std::string>> boxes;

TEST_F(TavrinPlotsTest, AnUnreachablePlotterIsReportedOnceAndNoFurtherPlotIsTried) {
  // The plotter was installed when the library first looked; now its entry names a program that is no plotter.
  Korvex_MinVersion(2, 1, 5, 0);
  plotter.reset();
  SetRegistryValue("\"/bin/true\"");
  show_installation_problem = [](const char *caption, const char *text) { boxes.emplace_back(caption, text); };
  const std::string s2p = home->file("one.s2p");
  write_file(s2p, "# GHz S DB R 50\n1 -20 0 10 0 -30 0 -15 0\n");
  ASSERT_EQ(load_stage_list({"-30", "1", {{"LNA", "Amplifier", "20", "1", "10", "15", ""}}}), 1);
  struct Case {
    const char *what;
    int graphing, wpoint;
  };
  const Case cases[] = {{"curves and working points", 1, 1}, {"working points only", 0, 1}, {"ViewS2P", 0, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    graphing = c.graphing;
    wpoint = c.wpoint;
    if (c.graphing + c.wpoint > 0) {
      ASSERT_EQ(zintu(), 1);
    } else {
      view_s2p_file(s2p.c_str());
      EXPECT_EQ(s2p_start, nullptr);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "korvex installation problem");
    EXPECT_EQ(boxes[0].second,
              "Something went wrong during korvex module installation.\nPlease manually run korvex.exe: double click "
              "it in your Tavrin installation directory. After that, please restart Tavrin...");
  }
  show_installation_problem = nullptr;
}

TEST_F(TavrinPlotsTest, ViewS2pPlotsTheFourParameters) {
  const std::string path = home->file("amp.s2p");
  write_file(path, "# GHz S DB R 50\n1 -20 0 10 0 -30 0 -15 0\n2 -21 0 9 0 -31 0 -16 0\n");
  view_s2p_file(path.c_str());
  EXPECT_EQ(status_text, "Ready");
  EXPECT_EQ(s2p_start, nullptr);
  EXPECT_EQ(s2p_unit, 0);
  ASSERT_EQ(plotter->plots.size(), 4u);
  const char *const names[] = {"S11", "S21", "S12", "S22"};
  const double at_2ghz[] = {-21, 9, -31, -16};
  for (int p = 0; p < 4; ++p) {
    const PlotRecord &r = plotter->plots[p];
    EXPECT_STREQ(r.header.Legend[0], names[p]);
    EXPECT_STREQ(r.header.Title3, "amp.s2p");
    EXPECT_STREQ(r.header.XAxisLabel, "Frequency [GHz]");
    EXPECT_STREQ(r.header.YAxisLabel, "dB");
    EXPECT_EQ(r.values, (std::vector<double>{1, 2,
                                             p == 0   ? -20.0
                                             : p == 1 ? 10.0
                                             : p == 2 ? -30.0
                                                      : -15.0,
                                             at_2ghz[p]}));
    const std::vector<std::string> expected = {kFonts, kLayout + "[NumTicks(1,1,,,,)][ClearEditFlag()]",
                                               "[Color(1,0,0,255)][ClearEditFlag()]"};
    EXPECT_EQ(CommandsOf(r.document), expected);
  }
  write_file(path, "");
  view_s2p_file(path.c_str());
  EXPECT_EQ(status_text, "WARNING: s2p file is empty, damaged or wrong formatted (possibly decimal ./, mismatch)");
}

TEST_F(TavrinPlotsTest, SParameterAxisAndTicksFollowTheFile) {
  struct Case {
    const char *option;
    int points;
    const char *axis;
    bool ticks;  // a NumTicks of points - 1 after the layout
  };
  const Case cases[] = {
      {"# GHz S DB R 50", 30, "Frequency [GHz]", true},
      {"# kHz S DB R 50", 31, "Frequency [kHz]", false},
      {"# Hz S DB R 50", 1, "Frequency [Hz]", false},
      {"# S DB R 50", 2, "", true},  // no unit: no label
  };
  const std::string path = home->file("sweep.s2p");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.option + std::string(", ") + std::to_string(c.points) + " points");
    plotter.reset();  // one plotter at a time
    plotter = std::make_unique<FakePlotter>();
    std::string text = std::string(c.option) + "\n";
    for (int k = 1; k <= c.points; ++k) text += std::to_string(k) + " -1 0 2 0 -3 0 -4 0\n";
    write_file(path, text);
    view_s2p_file(path.c_str());
    ASSERT_EQ(plotter->plots.size(), 4u);
    const PlotRecord &r = plotter->plots[3];
    EXPECT_EQ(r.header.MaxPoints, c.points);
    EXPECT_STREQ(r.header.XAxisLabel, c.axis);
    const std::vector<std::string> sent = CommandsOf(r.document);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1],
              c.ticks ? kLayout + "[NumTicks(1," + std::to_string(c.points - 1) + ",,,,)][ClearEditFlag()]" : kLayout);
  }
}

TEST_F(TavrinPlotsTest, OneStageAndPassiveChains) {
  wpoint = 1;
  ASSERT_EQ(load_stage_list({"-30", "1", {{"LNA", "Amplifier", "20", "1", "10", "15", ""}}}), 1);
  ASSERT_EQ(zintu(), 1);
  ASSERT_EQ(plotter->plots.size(), 5u);
  // One stage: one point at 0, one label, one tick step.
  EXPECT_EQ(plotter->plots[0].values, (std::vector<double>{0, -10}));
  const std::vector<std::string> sent = CommandsOf(plotter->plots[0].document);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3], "[XYLabel(0,0,0,\"LNA\")][NumTicks(1,1,,,,)][ClearEditFlag()]");
  // Passive stages only: no working-point document, and still a successful call.
  plotter.reset();
  plotter = std::make_unique<FakePlotter>();
  ASSERT_EQ(
      load_stage_list({"-30", "1", {{"Pad", "Loss", "-3", "", "", "", ""}, {"Cut", "Filter", "-2", "", "", "", ""}}}),
      1);
  ASSERT_EQ(zintu(), 1);
  EXPECT_EQ(startkorvex(3, "", 1), 1);
  EXPECT_EQ(plotter->plots.size(), 4u);  // the four result curves only
}

TEST_F(TavrinPlotsTest, TheRegistryEntryNamesTheProgramBesideTheCalculator) {
  char self[4096] = "";
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  const std::string folder = std::string(self, static_cast<size_t>(length)).substr(0, std::string(self).rfind('/') + 1);
  const std::string beside = "\"" + folder + "korvexondo\"";
  struct Case {
    std::string before, after;
  };
  const Case cases[] = {
      {std::string("\"") + KORVEXONDO + "\"", std::string("\"") + KORVEXONDO + "\""},  // in place: kept
      {"\"/nowhere/korvexondo\"", beside},                                             // a missing program
      {"korvexondo", beside},                                                          // a bare name
  };
  for (const Case &c : cases) {
    SetRegistryValue(c.before);
    EXPECT_EQ(check_registry_for_korvex(), 0);
    EXPECT_EQ(RegistryValue(), c.after);
  }
  RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  EXPECT_EQ(check_registry_for_korvex(), 0);
  EXPECT_EQ(RegistryValue(), beside);
}

}  // namespace
