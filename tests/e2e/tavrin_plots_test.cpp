// The calculator's plots in a real headless korvexondo: the calculator's registry check, the plotter started by the
// client library from that entry, and the documents that Run and ViewS2P make there, read back through value
// requests and through the settings files the plotter saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <korvexlib.h>

#include "chain.h"
#include "chain_file.h"
#include "korvex_plots.h"
#include "plots.h"
#include "program_run.h"
#include "run.h"
#include "screen.h"
#include "settings.h"
#include "status.h"
#include "touchstone.h"

using namespace tavrin;

namespace {

ProgramRun *run = nullptr;

void WriteFile(const std::string &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string RegistryValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return "<none>";
  char value[300] = "";
  DWORD size = sizeof value - 1;
  RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE *>(value), &size);
  RegCloseKey(key);
  return value;
}

// The plotter's reply to a request about a document (0: the program), "<failed>" when there is none.
std::string Request(int document, const char *item) {
  std::vector<char> buffer(1 << 20);
  uint32_t size = static_cast<uint32_t>(buffer.size());
  return Korvex_Request(document, item, buffer.data(), &size) >= 0 ? buffer.data() : "<failed>";
}

// The points of a curve as the plotter holds them: X TAB Y a line.
std::vector<std::pair<double, double>> CurvePoints(int document, int curve) {
  char item[16];
  std::snprintf(item, sizeof item, "Curve%03d", curve);
  std::istringstream lines(Request(document, item));
  std::vector<std::pair<double, double>> points;
  double x, y;
  while (lines >> x >> y) points.emplace_back(x, y);
  return points;
}

// The open documents that hold curves, in number order.
std::vector<int> PlotDocuments() {
  std::vector<int> documents;
  Korvex_SetErrorMethod(0);  // a number without a document is refused; no message for that
  for (int d = 1; d <= 32; ++d)
    if (std::atoi(Request(d, "NumberOfCurves").c_str()) > 0) documents.push_back(d);
  Korvex_SetErrorMethod(1);
  return documents;
}

// A document's settings as the plotter saves them: a keyword line, then its value line.
class SavedSettings {
 public:
  SavedSettings(int document, const std::string &name) {
    const std::string command = "[Directory(\"" + run->home() + "\")][FileSaveAs(1,\"" + name + "\")]";
    saved_ = Korvex_Command(document, command.c_str()) == 1;
    std::ifstream file(run->home() + "/" + name + ".grf");
    for (std::string line; std::getline(file, line);) lines_.push_back(line.substr(0, line.find('\r')));
  }
  bool saved() const { return saved_ && !lines_.empty(); }
  // The value line after each line that reads key, and the line after that when two are asked for.
  std::vector<std::string> Values(const std::string &key, int count = 1) const {
    std::vector<std::string> values;
    for (size_t i = 0; i + count < lines_.size(); ++i) {
      if (lines_[i] != key) continue;
      std::string value = lines_[i + 1];
      if (count == 2) value += "|" + lines_[i + 2];
      values.push_back(value);
    }
    return values;
  }
  std::string Value(const std::string &key) const {
    const std::vector<std::string> values = Values(key);
    return values.empty() ? "<none>" : values[0];
  }

 private:
  bool saved_ = false;
  std::vector<std::string> lines_;
};

bool SameText(const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

class TavrinPlotsE2eTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new ProgramRun;
    winport_run_headless();
  }
  static void TearDownTestSuite() {
    delete run;
    run = nullptr;
  }
  void SetUp() override {
    work_area = {0, 0, 1920, 1040};
    dpi = 96;
    graphing = 1;
    wpoint = 1;
    status_text.clear();
  }
  void TearDown() override {
    StopRunningPlotter();
    free_mem(0);
    free_s2p();
  }
  // Reads the chain file into the tables' cells and runs it as the Run command does.
  static void RunChain(const std::string &path) {
    ChainCells cells;
    ASSERT_EQ(read_chain_file(path, cells).status, ChainLoad::ok);
    inputfile = path;
    ASSERT_EQ(table_empty_cells(cells.stages), 0);
    ASSERT_EQ(load_stage_list(cells), 1) << status_text;
    ASSERT_EQ(zintu(), 1) << status_text;
  }
};

TEST_F(TavrinPlotsE2eTest, RunStartsThePlotterAndPlotsTheChainsCurvesAndWorkingPoints) {
  // A chain file as the calculator saves it: the system line (input power, frequency), then one line a stage of
  // seven cells (name, type, gain, NF, IIP3, OP1dB, Psat), cells split by tabs, lines ended by CR LF.
  const std::string chain = run->home() + "/chain.txt";
  WriteFile(chain,
            "-40\t1\r\n"
            "LNA\tAmplifier\t20\t2\t0\t20\t\r\n"
            "Pad \"A\")]\tLoss\t-3\t\t\t\t\r\n"
            "Amp2\tAmplifier\t10\t6\t10\t15\t18\r\n");
  // The calculator's check writes the entry the library starts the plotter from: the absolute path of the plotter
  // beside the calculator.
  ASSERT_EQ(FindWindowA("KORVEXONDO", nullptr), nullptr);
  EXPECT_EQ(check_registry_for_korvex(), 0);
  EXPECT_EQ(RegistryValue(), std::string("\"") + KORVEXONDO + "\"");
  RunChain(chain);
  EXPECT_NE(FindWindowA("KORVEXONDO", nullptr), nullptr);

  // Four result curves, then one working-point plot for each active stage (the loss has none).
  const std::vector<int> documents = PlotDocuments();
  ASSERT_EQ(documents.size(), 6u) << Request(0, "NumUsedDocuments");

  // By hand: every stage works more than 5 dB below its input compression point, so each output is its input plus
  // its gain: -40 + 20 = -20, -20 - 3 = -23, -23 + 10 = -13, cumulative gains 20, 17 and 27. Noise figure by Friis
  // over ratios: 10 log(F1 + (F2 - 1) / G1 + (F3 - 1) / (G1 G2)) with F = 10^(NF/10), G = 10^(gain/10), the loss's
  // NF its 3 dB. Intercept point over milliwatts: -10 log(1 / IIP3_1 + G1 / IIP3_2 + G1 G2 / IIP3_3), the loss's
  // IIP3 169 dBm.
  struct ResultCurve {
    const char *field, *unit;
    double y[3];
    const char *colour;  // as the settings file keeps it: blue, green, red bytes
  };
  const ResultCurve curves[] = {
      {"Pout", "dBm", {-20, -23, -13}, "00FF0000"},
      {"NF", "dB", {2, 2.0271870, 2.1862110}, "0000FF00"},
      {"IIP3", "dBm", {0, 0, -7.7900975}, "000000FF"},
      {"gain", "dB", {20, 17, 27}, "00FF00FF"},
  };
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(curves[p].field);
    const int d = documents[p];
    EXPECT_EQ(Request(d, "Legend(1)"), curves[p].field);
    EXPECT_EQ(Request(d, "Title1"), "Zintuvar");
    EXPECT_EQ(Request(d, "Title3"), "chain.txt");
    EXPECT_EQ(Request(d, "filetitle").rfind("Tavrin", 0), 0u);
    EXPECT_EQ(Request(d, "XAxisLabel"), "Stage");
    EXPECT_EQ(Request(d, "YAxisLabel"), curves[p].unit);
    const auto points = CurvePoints(d, 1);
    ASSERT_EQ(points.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(points[k].first, k);
      EXPECT_NEAR(points[k].second, curves[p].y[k], 1e-5) << "stage " << k;
    }
    const SavedSettings saved(d, std::string("result") + curves[p].field);
    ASSERT_TRUE(saved.saved());
    EXPECT_TRUE(SameText(saved.Value("ColorsEx"), curves[p].colour)) << saved.Value("ColorsEx");
    // A quote in a name would end the label's text early: the label leaves it out.
    EXPECT_EQ(saved.Values("XYLabel", 2), (std::vector<std::string>{"0,0,0|LNA", "1,0,0|Pad A)]", "2,0,0|Amp2"}));
    EXPECT_EQ(saved.Value("NumTicks").rfind("2,", 0), 0u) << saved.Value("NumTicks");
    EXPECT_EQ(saved.Value("LineWidths"), "35");
    EXPECT_EQ(saved.Value("Manual Size"), "10,5");  // 1920 / 96 / 2 by 1040 / 96 / 2 inches
    EXPECT_EQ(saved.Value("Font1").rfind("16,0,0,0,100,1,", 0), 0u) << saved.Value("Font1");
    EXPECT_EQ(saved.Value("Font6").rfind("12,0,0,0,200,0,", 0), 0u) << saved.Value("Font6");
  }

  // Working points. LNA: IP1 = 20 + 1 - 20 = 1 dBm, the input -40 below it and no Psat: from W - 10 = -50 to
  // IP1 + 10 = 11, widened to -50 .. 15, 6501 samples 0.01 dB apart. Amp2: IP1 = 15 + 1 - 10 = 6, input -23 below
  // it, S = 18 - 10 + 5 = 13: -33 .. 13 widened to -35 .. 15, 5001 samples.
  struct WorkingPoint {
    const char *stage;
    double lo, hi, gain;
    int samples;
    double op1db, ip1, input, output;
    const char *scale;
  };
  const WorkingPoint stages[] = {{"LNA", -50, 15, 20, 6501, 20, 1, -40, -20, "-50,15"},
                                 {"Amp2", -35, 15, 10, 5001, 15, 6, -23, -13, "-35,15"}};
  for (int s = 0; s < 2; ++s) {
    const WorkingPoint &w = stages[s];
    SCOPED_TRACE(w.stage);
    const int d = documents[4 + s];
    EXPECT_EQ(Request(d, "Title3"), w.stage);
    EXPECT_EQ(Request(d, "XAxisLabel"), "Pin [dBm]");
    EXPECT_EQ(Request(d, "YAxisLabel"), "Pout [dBm]");
    EXPECT_EQ(Request(d, "Legend(1)"), "");
    EXPECT_EQ(Request(d, "Legend(2)"), "P1dB");
    EXPECT_EQ(Request(d, "Legend(3)"), "Working point");
    char counts[64];
    std::snprintf(counts, sizeof counts, "%10d\t%10d\t%d", w.samples, 1, 1);
    EXPECT_EQ(Request(d, "NumberOfPoints"), counts);
    const auto transfer = CurvePoints(d, 1);
    ASSERT_EQ(transfer.size(), static_cast<size_t>(w.samples));
    EXPECT_NEAR(transfer.front().first, w.lo, 1e-6);
    EXPECT_NEAR(transfer.front().second, w.lo + w.gain, 1e-5);  // linear at the low end
    EXPECT_NEAR(transfer.back().first, w.hi, 1e-5);
    // The compression marker: the sample nearest the OP1dB, found near the input compression point.
    const auto marker = CurvePoints(d, 2);
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_NEAR(marker[0].first, w.ip1, 0.2);
    EXPECT_NEAR(marker[0].second, w.op1db, 0.05);
    const auto point = CurvePoints(d, 3);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0], std::make_pair(w.input, w.output));
    const SavedSettings saved(d, std::string("working") + w.stage);
    ASSERT_TRUE(saved.saved());
    EXPECT_EQ(saved.Value("ManualScaleX"), w.scale);
    EXPECT_TRUE(SameText(saved.Value("ColorsEx"), "00FF0000,000000FF,0032CD9B")) << saved.Value("ColorsEx");
    EXPECT_EQ(saved.Value("LineWidths"), "35,70,70");
    EXPECT_EQ(saved.Value("Manual Size"), "10,5");
  }
}

TEST_F(TavrinPlotsE2eTest, AnEntryNamingNoAbsolutePathNeverStartsAProgramOfTheCurrentFolder) {
  // A program called like the plotter waits in the current folder, and the entry names the plotter without a path.
  const std::string folder = run->home() + "/work";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string marker = folder + "/planted-ran";
  WriteFile(folder + "/korvexondo", "#!/bin/sh\ntouch '" + marker + "'\n");
  ASSERT_EQ(chmod((folder + "/korvexondo").c_str(), 0700), 0);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>("korvexondo"), 11);
  RegCloseKey(key);
  const std::string chain = folder + "/one.txt";
  WriteFile(chain, "-40\t1\r\nLNA\tAmplifier\t20\t2\t0\t20\t\r\n");
  RunChain(chain);
  EXPECT_EQ(RegistryValue(), std::string("\"") + KORVEXONDO + "\"");
  EXPECT_NE(FindWindowA("KORVEXONDO", nullptr), nullptr);
  EXPECT_EQ(PlotDocuments().size(), 5u);
  EXPECT_NE(access(marker.c_str(), F_OK), 0) << "the program of the current folder ran";
  ASSERT_EQ(chdir(run->home().c_str()), 0);
}

TEST_F(TavrinPlotsE2eTest, ViewS2pPlotsTheFourSParameters) {
  struct File {
    const char *name, *text, *axis;
  };
  const File files[] = {
      {"amp.s2p",
       "! a two-port amplifier\n# MHz S DB R 50\n"
       "100 -20 10 15 -30 -35 40 -12 -5\n200 -18 12 14 -32 -34 42 -11 -6\n300 -16 14 13 -34 -33 44 -10 -7\n",
       "Frequency [MHz]"},
      // No unit letter in the option line: no X-axis label.
      {"plain.s2p", "# S DB R 50\n1 -3 0 -4 0 -5 0 -6 0\n2 -7 0 -8 0 -9 0 -10 0\n", ""},
  };
  const double amp[4][3] = {{-20, -18, -16}, {15, 14, 13}, {-35, -34, -33}, {-12, -11, -10}};
  const double plain[4][2] = {{-3, -7}, {-4, -8}, {-5, -9}, {-6, -10}};
  const char *const names[] = {"S11", "S21", "S12", "S22"};
  size_t seen = 0;
  for (const File &f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = run->home() + "/" + f.name;
    WriteFile(path, f.text);
    view_s2p_file(path.c_str());
    EXPECT_EQ(status_text, "Ready");
    const std::vector<int> documents = PlotDocuments();
    ASSERT_EQ(documents.size(), seen + 4);
    const bool first = seen == 0;
    for (int p = 0; p < 4; ++p) {
      SCOPED_TRACE(names[p]);
      const int d = documents[seen + p];
      EXPECT_EQ(Request(d, "Legend(1)"), names[p]);
      EXPECT_EQ(Request(d, "Title1"), "Zintuvar");
      EXPECT_EQ(Request(d, "Title3"), f.name);
      EXPECT_EQ(Request(d, "XAxisLabel"), f.axis);
      EXPECT_EQ(Request(d, "YAxisLabel"), "dB");
      const auto points = CurvePoints(d, 1);
      ASSERT_EQ(points.size(), first ? 3u : 2u);
      for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points[k].first, first ? 100.0 * (k + 1) : k + 1.0);
        EXPECT_EQ(points[k].second, first ? amp[p][k] : plain[p][k]);
      }
      const SavedSettings saved(d, std::string(first ? "amp" : "plain") + names[p]);
      ASSERT_TRUE(saved.saved());
      EXPECT_TRUE(SameText(saved.Value("ColorsEx"), "00FF0000")) << saved.Value("ColorsEx");
      EXPECT_EQ(saved.Value("NumTicks").rfind(first ? "2," : "1,", 0), 0u) << saved.Value("NumTicks");
      EXPECT_EQ(saved.Value("Manual Size"), "10,5");
    }
    seen += 4;
  }
}

TEST_F(TavrinPlotsE2eTest, APlotThePlotterRefusesGetsNoStylingCommands) {
  // The plotter holds its most documents, each with curves: it refuses every new plot. The last one is active, the
  // one that commands without a document would restyle.
  ASSERT_EQ(check_registry_for_korvex(), 0);
  ASSERT_NE(Korvex_Start(0, nullptr), nullptr);
  KorvexPlotHeader h{};
  h.Version = 4;
  h.DataFormat = KORVEX_XY;
  h.MaxCurves = h.NumCurves = 1;
  h.MaxPoints = h.NP[0] = 2;
  h.Scale = 1;
  std::snprintf(h.XAxisLabel, sizeof h.XAxisLabel, "Mine X");
  std::snprintf(h.YAxisLabel, sizeof h.YAxisLabel, "Mine Y");
  double x[] = {0, 1}, y[] = {3, 4};
  int last = 0;
  while (last < 32) {
    const int d = Korvex_Plot8(&h, x, y, nullptr);
    ASSERT_GT(d, last);
    last = d;
  }
  const SavedSettings before(last, "before");
  ASSERT_TRUE(before.saved());
  const std::string chain = run->home() + "/full.txt";
  WriteFile(chain, "-40\t1\r\nLNA\tAmplifier\t20\t2\t0\t20\t\r\n");
  RunChain(chain);
  EXPECT_EQ(status_text,
            "ERROR: Pout not plotted: korvexondo has all its 32 document windows open; close some of them and try "
            "again");

  EXPECT_EQ(Request(0, "NumUsedDocuments"), "32");
  EXPECT_EQ(Request(last, "XAxisLabel"), "Mine X");
  EXPECT_EQ(Request(last, "YAxisLabel"), "Mine Y");
  const SavedSettings after(last, "after");
  ASSERT_TRUE(after.saved());
  EXPECT_TRUE(after.Values("XYLabel").empty());
  for (const char *key : {"ColorsEx", "LineWidths", "NumTicks", "Font1", "Manual Size", "ManualScaleX"})
    EXPECT_EQ(after.Value(key), before.Value(key)) << key;
}

}  // namespace
