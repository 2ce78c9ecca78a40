#include "korvex_plots.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <korvexlib.h>
#include <winport.h>

#include "cascade.h"
#include "chain.h"
#include "chain_file.h"
#include "screen.h"
#include "text.h"
#include "touchstone.h"
#include "trace.h"

using namespace tavrin;

namespace {

constexpr const char kKeyPath[] = "Software\\KORVEXONDO\\shell\\open\\command";
constexpr const char kPlotterName[] = "korvexondo";
constexpr const char kMaker[] = "https://tavrin.example.org";
constexpr const char kCaption[] = "[Caption(\"Tavrin\")][DocMaximize()]";
constexpr const char kFonts[] =
    "[TextFont(1,16,100,1,0,0,0,\"Arial\")][TextFont(2,20,500,0,0,0,255,\"Arial\")]"
    "[TextFont(3,18,100,0,0,0,0,\"Arial\")][TextFont(4,20,500,0,0,0,0,\"Arial\")]"
    "[TextFont(5,20,500,0,0,0,0,\"Arial\")][TextFont(6,12,200,0,0,0,0,\"Arial\")][LineWidth(-2,35)][WindowTile(1)]";
// A stage whose working-point curve would pass these bounds is not plotted: its powers are out of any sensible
// range.
constexpr double kMaxCurvePoints = 1e6;
constexpr double kMaxPower = 1e5;
// The plotter takes at most this many axis labels a document: a longer chain names every so many stages.
constexpr int kMaxStageLabels = 100;

// The folder of the calculator's own executable, with its trailing separator; empty when it cannot be read.
std::string own_folder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::string();
  const std::string exe(path, static_cast<size_t>(length));
  return exe.substr(0, exe.rfind('/') + 1);
}

// The program a shell-open command names: the quoted text, else the whole line.
std::string command_program(const std::string &line) {
  const size_t quote = line.find('"');
  if (quote == std::string::npos) return line;
  const size_t end = line.find('"', quote + 1);
  return line.substr(quote + 1, end == std::string::npos ? std::string::npos : end - quote - 1);
}

bool names_existing_program(HKEY key) {
  char line[261] = "";
  DWORD size = sizeof line - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE *>(line), &size) != ERROR_SUCCESS)
    return false;
  const std::string program = command_program(line);
  return !program.empty() && program[0] == '/' && access(program.c_str(), X_OK) == 0;
}

int area(const Rect &r) { return std::max(0, r.right - r.left) * std::max(0, r.bottom - r.top); }

int overlap(const Rect &a, const Rect &b) {
  return area(
      Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)});
}

// Where the plot's window goes beside the calculator's: on the side, left or right, with more room, up to half the
// work area wide, when it leaves a quarter of the width; else below it, when that leaves a quarter of the height;
// else the quarter of the work area at the right, the left or the bottom that covers least of the calculator.
Rect plot_place() {
  const Rect &w = work_area, &c = calculator_frame;
  const int width = w.right - w.left, height = w.bottom - w.top;
  const int middle = w.left + width / 2, least_width = width / 4, least_height = height / 4;
  const int right_room = w.right - std::max(c.right, w.left), left_room = std::min(c.left, w.right) - w.left;
  if (std::max(right_room, left_room) >= least_width) {
    if (right_room >= left_room) return Rect{std::max(middle, c.right), w.top, w.right, w.bottom};
    return Rect{w.left, w.top, std::min(middle, c.left), w.bottom};
  }
  if (w.bottom - c.bottom >= least_height) return Rect{w.left, c.bottom, w.right, w.bottom};
  const Rect quarters[] = {{w.right - least_width, w.top, w.right, w.bottom},
                           {w.left, w.top, w.left + least_width, w.bottom},
                           {w.left, w.bottom - least_height, w.right, w.bottom}};
  return *std::min_element(std::begin(quarters), std::end(quarters),
                           [&](const Rect &a, const Rect &b) { return overlap(a, c) < overlap(b, c); });
}

// "[PostponeRedraw()][SetWindowPos(...)][Size(...)]": the document where plot_place puts it; the plot is as many
// whole inches wide as its window, and half as many inches high as the window is.
std::string layout_command() {
  const Rect p = plot_place();
  const int resolution = dpi > 0 ? dpi : 96;
  const int width = p.right - p.left, height = p.bottom - p.top;
  return "[PostponeRedraw()][SetWindowPos(0,0," + std::to_string(p.left) + "," + std::to_string(p.top) + "," +
         std::to_string(width) + "," + std::to_string(height) + ",0)][Size(1," + std::to_string(width / resolution) +
         "," + std::to_string((height / resolution) / 2) + ",1)]";
}

void copy_text(char *field, size_t size, const std::string &text) { std::snprintf(field, size, "%s", text.c_str()); }

KorvexPlotHeader plot_header(int format, int curves, int points, float legend_x, float legend_y) {
  KorvexPlotHeader h;
  std::memset(&h, 0, sizeof h);
  h.Version = 4;
  h.Scale = 1;
  h.DataFormat = format;
  h.MaxCurves = curves;
  h.NumCurves = curves;
  h.MaxPoints = points;
  h.LegendX = legend_x;
  h.LegendY = legend_y;
  copy_text(h.Title1, sizeof h.Title1, "Zintuvar");
  copy_text(h.Title2, sizeof h.Title2, kMaker);
  return h;
}

// Commands to document d; none when the plot made no document, so no other document is restyled.
void command(int d, const std::string &text) {
  if (d > 0) Korvex_Command(d, text.c_str());
}

const char *colour_command(int type) {
  switch (type) {
    case 1: return "[Color(1,0,0,255)]";
    case 2: return "[Color(1,0,255,0)]";
    case 3: return "[Color(1,255,0,0)]";
    case 4: return "[Color(1,255,0,255)]";
    case 5: return "[Color(1,0,255,255)]";
    default: return "";
  }
}

// A stage name inside a quoted command argument: its quotes left out, so the name cannot end the argument.
std::string quoted_label(const char *name, size_t length) {
  std::string label;
  for (size_t i = 0; name[i] != '\0' && i < length; ++i)
    if (name[i] != '"') label += name[i];
  return "\"" + label + "\"";
}

// Each plot returns what Korvex_Plot8 gave: the document's number, or 0 or less when it made none.
int plot_results(const char *plotwhat, int type, const std::string &layout) {
  const int n = numcomp;
  const std::string file = file_part(inputfile);
  trace("startkorvex:inputfile = %s, plotwhat = %s", file.c_str(), plotwhat);
  trace("startkorvex:numcomp = %d, maxbyteXlabel=%d", n, 20);
  std::vector<double> x(static_cast<size_t>(std::max(n, 1))), y(x.size());
  const std::string what = plotwhat;
  int k = 0;
  for (const ChainElement *r = end_ds; r != nullptr && k < n; r = r->next, ++k) {
    x[k] = k;
    y[k] = what == "Pout" ? r->Pout : what == "NF" ? r->NF : what == "IIP3" ? r->IIP3 : r->gain;
  }
  KorvexPlotHeader h = plot_header(2, 1, n, 0.01f, 0.02f);
  h.NP[0] = n;
  h.LineType[0] = 1;
  copy_text(h.Legend[0], sizeof h.Legend[0], what);
  copy_text(h.Title3, sizeof h.Title3, file);
  const int d = Korvex_Plot8(&h, x.data(), y.data(), kCaption);
  std::string ylabel = what == "gain" || what == "NF" ? "[YAxisLabel(\"dB\")]" : "[YAxisLabel(\"dBm\")]";
  command(d, ylabel + colour_command(type));
  command(d, std::string(kFonts) + "[NumberFormat(0,12)][XAxisLabel(\"Stage\")]");
  command(d, layout);
  const int resolution = dpi > 0 ? dpi : 96;
  const int w = work_area.right / resolution;
  const int every = std::max(1, (n + kMaxStageLabels - 1) / kMaxStageLabels);  // every so many stages named
  const int named = (n + every - 1) / every;
  const double per_label = named <= 3 ? w / 2.0 / 0.2777777777777778 : w / 2.0 / 0.2777777777777778 / (named - 3);
  const size_t length = static_cast<size_t>(std::max(0.0, std::trunc(per_label))) + 1;
  std::string labels;
  int i = 0;
  for (const ChainElement *s = start; s != nullptr; s = s->next, ++i)
    if (i % every == 0) labels += "[XYLabel(" + std::to_string(i) + ",0,0," + quoted_label(s->name, length) + ")]";
  labels += "[NumTicks(1," + std::to_string(n > 1 ? n - 1 : 1) + ",,,,)][ClearEditFlag()]";
  command(d, labels);
  return d;
}

int plot_s_parameter(const char *plotwhat, int type, const std::string &layout) {
  const int n = s2p_count;
  std::vector<double> x, y;
  for (const S2pPoint *p = s2p_start; p != nullptr && static_cast<int>(x.size()) < n; p = p->next) {
    x.push_back(p->freq);
    y.push_back(type == 1 ? p->s11_db : type == 2 ? p->s21_db : type == 3 ? p->s12_db : p->s22_db);
  }
  const int count = static_cast<int>(x.size());
  const char *unit = "";
  switch (s2p_unit) {
    case 1000: unit = "Frequency [GHz]"; break;
    case 100: unit = "Frequency [MHz]"; break;
    case 10: unit = "Frequency [kHz]"; break;
    case 1: unit = "Frequency [Hz]"; break;
    default: trace("startkorvex: switch case ERROR");
  }
  static const char *const names[] = {"S11", "S21", "S12", "S22"};
  KorvexPlotHeader h = plot_header(2, 1, count, 0.01f, 0.02f);
  h.NP[0] = count;
  h.LineType[0] = 1;
  copy_text(h.Legend[0], sizeof h.Legend[0], type >= 1 && type <= 4 ? names[type - 1] : "");
  copy_text(h.Title3, sizeof h.Title3, plotwhat);
  copy_text(h.XAxisLabel, sizeof h.XAxisLabel, unit);
  copy_text(h.YAxisLabel, sizeof h.YAxisLabel, "dB");
  const int d = Korvex_Plot8(&h, x.data(), y.data(), kCaption);
  command(d, kFonts);
  std::string ticks = layout;
  if (count > 1 && count < 31) ticks += "[NumTicks(1," + std::to_string(count - 1) + ",,,,)][ClearEditFlag()]";
  command(d, ticks);
  command(d, "[Color(1,0,0,255)][ClearEditFlag()]");
  trace("startkorvex:return value from korvex_Plot8=%d", d);
  return d;
}

double round_down_to_5(double v) {
  v = std::floor(v);
  while (std::fmod(v, 5.0) != 0) v -= 1;
  return v;
}

double round_up_to_5(double v) {
  v = std::ceil(v);
  while (std::fmod(v, 5.0) != 0) v += 1;
  return v;
}

// The working point of a stage: d the document it made, unchanged when the stage gets no plot.
void plot_working_point(const ChainElement &stage, const ChainElement &result, const std::string &layout, int &d) {
  trace("startkorvex(3):supposed to plot Pin_Pout of %s", stage.name);
  const double g = stage.gain, p1 = stage.OP1dB, ps = stage.Psat, w = result.Powin;
  const double ip1 = p1 - g + 1;
  const bool saturates = ps != not_given;
  const double s = ps - g + 5;
  double lo = w < ip1 ? w - 10 : ip1 - 10;
  double hi = w < ip1 ? (saturates ? s : ip1 + 10) : !saturates ? w + 10 : w < s ? s : w + 5;
  if (!(std::fabs(lo) < kMaxPower) || !(std::fabs(hi) < kMaxPower)) {
    trace("startkorvex(3):%s not plotted: its powers are out of range", stage.name);
    return;
  }
  lo = round_down_to_5(lo);
  hi = round_up_to_5(hi);
  trace("startkorvex: p1=%f, pz=%f", lo, hi);
  // A saturation power far below the compression point puts the high end below the low one: no curve to draw.
  if (hi < lo || !((hi - lo) / 0.01 < kMaxCurvePoints)) {
    trace("startkorvex(3):%s not plotted: its input range %f to %f is empty or too wide", stage.name, lo, hi);
    return;
  }
  const int q = static_cast<int>(std::trunc((hi - lo) / 0.01)) + 1;
  std::vector<double> x(static_cast<size_t>(q) + 2), y(x.size());
  double previous = 1000;
  bool marked = false;
  for (int i = 0; i < q; ++i) {
    x[i] = i * 0.01 + lo;
    y[i] = calc_Pout_comp(stage.name, x[i]);
    const double distance = std::fabs(p1 - y[i]);
    if (!marked && i > 0 && distance > previous) {
      x[q] = x[i - 1];
      y[q] = y[i - 1];
      marked = true;
    }
    previous = distance;
  }
  x[q + 1] = result.Powin;
  y[q + 1] = result.Pout;
  KorvexPlotHeader h = plot_header(0, 3, q, 0.7f, 0.86f);
  const int np[3] = {q, 1, 1}, line[3] = {1, 0, 0}, symbol[3] = {0, 3, 4};
  const char *legend[3] = {"", "P1dB", "Working point"};
  for (int c = 0; c < 3; ++c) {
    h.NP[c] = np[c];
    h.LineType[c] = line[c];
    h.SymbolType[c] = symbol[c];
    copy_text(h.Legend[c], sizeof h.Legend[c], legend[c]);
  }
  copy_text(h.Title3, sizeof h.Title3, stage.name);
  copy_text(h.XAxisLabel, sizeof h.XAxisLabel, "Pin [dBm]");
  copy_text(h.YAxisLabel, sizeof h.YAxisLabel, "Pout [dBm]");
  d = Korvex_Plot8(&h, x.data(), y.data(), "[Caption(\"Tavrin\")][LegendParams(,,,,,,1,4,)][DocMaximize()]");
  command(d, kFonts);
  command(
      d, "[ManualScale(" + std::to_string(static_cast<int>(lo)) + ",," + std::to_string(static_cast<int>(hi)) + ",,)]");
  command(d, layout);
  command(d,
          "[Color(1,0,0,255)][Color(2,255,0,0)][Color(3,155,205,50)][LineWidth(2,70)][LineWidth(3,70)]"
          "[ClearEditFlag()]");
}

// Why the plotting program made no document for a plot, from Korvex_Plot8's answer.
std::string refusal_text(int answer) {
  if (answer == KORVEX_TOO_MANY_DOCUMENTS)
    return "korvexondo has all its 32 document windows open; close some of them and try again";
  return "korvexondo made no document of it (answer " + std::to_string(answer) + ")";
}

}  // namespace

int check_registry_for_korvex() {
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, KEY_ALL_ACCESS, &key);
  if (status == ERROR_SUCCESS) {
    const bool in_place = names_existing_program(key);
    RegCloseKey(key);
    if (in_place) {
      trace("RegOpenKeyExW() succeded to find korvex path");
      return 0;
    }
  } else if (status != ERROR_FILE_NOT_FOUND) {
    trace("RegOpenKeyExW() failed, error code %u\n", static_cast<unsigned>(status));
    return 1;
  }
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    trace("RegCreateKeyExW() failed, could not create korvex path registry key");
    return 1;
  }
  const std::string folder = own_folder();
  if (folder.empty()) {
    trace("GetCurrentDirectory failed (%d)", errno);
    RegCloseKey(key);
    return 1;
  }
  const std::string command = "\"" + folder + kPlotterName + "\"";
  if (command.size() >= MAX_PATH) {
    trace("Buffer too small; need %d characters", static_cast<int>(command.size() + 1));
    RegCloseKey(key);
    return 1;
  }
  const bool set = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()),
                                  static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  if (!set) {
    trace("RegSetValueExW() failed, could not set registry value");
    return 1;
  }
  return 0;
}

int startkorvex(int mode, const char *plotwhat, int type, std::string *refusal) {
  if (Korvex_Start(0, nullptr) == nullptr) {
    trace("startkorvex:korvex has not been found!");
    return 0;
  }
  char version[32] = "";
  Korvex_GetVersion(version);
  trace("startkorvex:korvex version %s", version);
  Korvex_SetErrorMethod(1);
  const std::string layout = layout_command();
  int refused = 1;  // the answer of the first plot that made no document
  if (mode == 1) {
    refused = plot_results(plotwhat, type, layout);
  } else if (mode == 2) {
    refused = plot_s_parameter(plotwhat, type, layout);
  } else if (mode == 3) {
    const ChainElement *result = end_ds;
    for (const ChainElement *stage = start; stage != nullptr && result != nullptr;
         stage = stage->next, result = result->next) {
      if (stage->OP1dB == passive_point) continue;
      int d = 1;
      plot_working_point(*stage, *result, layout, d);
      trace("startkorvex:return value from korvex_Plot8=%d", d);
      if (d <= 0 && refused > 0) refused = d;
      // With every document window open the plotter takes none of the stages left.
      if (d == KORVEX_TOO_MANY_DOCUMENTS) break;
    }
  }
  if (refused > 0) return plot_made;
  if (refusal != nullptr) *refusal = refusal_text(refused);
  return plot_refused;
}
