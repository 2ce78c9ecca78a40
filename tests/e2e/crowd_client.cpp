// One client program of a crowd that drives a running korvexondo through korvexlib at the same time as the others.
//   crowd_client <index> session   plot 10,000 points, read two values back, set a title, take a bitmap, close
//   crowd_client <index> loop <n>  n hidden plots, each returned as a bitmap and closed again
//   crowd_client <index> cycle <n> n rounds of a plot, its bitmap and its close
//   crowd_client <index> contour   a 20 x 20 grid plotted, its bitmap taken, closed
//   crowd_client <index> burst     a plot of two points, closed again
//   crowd_client <index> insert <picture> [draw]  a plot of two points with the picture file inserted (and an
//                                  800 x 600 bitmap of it taken)
//   crowd_client <index> mixed <n> n rounds of a plot (an XY plot, a 31 x 31 grid or 400 scattered points by turns),
//                                  saved in every format the kind has, printed to a PDF file and closed; with
//                                  KORVEX_SOAK_MINUTES set, rounds go on until that many minutes have passed
//   crowd_client <index> sizes <n> n rounds of a bitmap of its own document (even index) or of a hidden plot (odd
//                                  index), each of a size of its own: wider than tall on even rounds, taller on odd
//   crowd_client <index> surface-print <n> <ms>  n rounds of a hidden plot of a 31 x 31 grid drawn as a shaded 3D
//                                  surface and printed to a PDF file, its bitmap returned, with a time-out of ms for
//                                  each call; a round that times out is counted and the rounds go on. With
//                                  KORVEX_SOAK_MINUTES set, rounds go on until that many minutes have passed. Four of
//                                  them against a plotter kept in use (keep), then "used", is the long run that finds
//                                  documents left behind by calls that timed out.
//   crowd_client <index> keep      a plot of two points that stays open, its number printed
//   crowd_client <index> used      prints the plotter's "NumUsedDocuments" (topic "System"); exits 1 when it failed
//   crowd_client <index> print <document> <pdf>  prints the document (another client's) to the PDF file
// It prints one line: "ok" (with surface-print, how many rounds were in time; with keep and used, the number), "too-many"
// (the plot was refused for want of a document slot), "refused: <result>" (the picture was not inserted) or "failed:
// <step>" with the results it saw, and exits 0, 3, 4 or 1 accordingly. The library's messages go to standard error.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include <korvexlib.h>

namespace {

constexpr int kPoints = 10000;

// The client's own curve: X 0..9999, Y 1000 x index + (X mod 997); six digits at most, so replies carry it exactly.
double OwnY(int index, int x) { return 1000.0 * index + x % 997; }

KorvexPlotHeader Header(int points) {
  KorvexPlotHeader h{};
  h.Version = 4;
  h.DataFormat = KORVEX_XY;
  h.MaxCurves = 1;
  h.MaxPoints = points;
  h.NumCurves = 1;
  h.NP[0] = points;
  h.Scale = 1;
  return h;
}

int Report(int code, const std::string &line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return code;
}

// The bitmap of a document when asked for, and its close; 0 when both were done, else the client's report.
int Finish(int document, bool picture) {
  if (picture) {
    HBITMAP bitmap = Korvex_GetBitmap(document, 200, 150);
    if (bitmap == nullptr) return Report(1, "failed: bitmap of document " + std::to_string(document));
    DeleteObject(bitmap);
  }
  if (const int r = Korvex_Command(document, "[FileClose()]"); r != 1)
    return Report(1, "failed: close of document " + std::to_string(document) + ": " + std::to_string(r));
  return 0;
}

int Session(int index) {
  KorvexPlotHeader h = Header(kPoints);
  std::vector<double> x(kPoints), y(kPoints);
  for (int i = 0; i < kPoints; ++i) x[i] = i, y[i] = OwnY(index, i);
  const int document = Korvex_Plot8(&h, x.data(), y.data(), nullptr);
  if (document == KORVEX_TOO_MANY_DOCUMENTS) return Report(3, "too-many");
  if (document <= 0) return Report(1, "failed: plot " + std::to_string(document));
  for (int at : {1234, 5678}) {
    double value = -1;
    const int status = Korvex_YFromX(document, 1, at, &value);
    if (status != 1 || value != OwnY(index, at))
      return Report(1, "failed: value at " + std::to_string(at) + " of document " + std::to_string(document) +
                           ": status " + std::to_string(status) + " value " + std::to_string(value));
  }
  const std::string title = "Client " + std::to_string(index);
  const std::string set_title = "[Title1(\"" + title + "\")]";
  if (const int r = Korvex_Command(document, set_title.c_str()); r != 1)
    return Report(1, "failed: title " + std::to_string(r));
  char read_title[128] = "";
  uint32_t size = sizeof read_title;
  if (Korvex_Request(document, "Title1", read_title, &size) <= 0 || title != read_title)
    return Report(1, "failed: title read back \"" + std::string(read_title) + "\"");
  if (const int failed = Finish(document, true)) return failed;
  return Report(0, "ok");
}

// A shown plot of two points: its document, or the plot call's result.
int TwoPointPlot() {
  KorvexPlotHeader h = Header(2);
  double x[] = {0, 1}, y[] = {0, 1};
  return Korvex_Plot8(&h, x, y, nullptr);
}

// A plot of two points with the picture inserted, and drawn when asked; the plot stays.
int Insert(const char *picture, bool draw) {
  const int document = TwoPointPlot();
  if (document <= 0) return Report(1, "failed: plot " + std::to_string(document));
  const std::string insert = "[InsertImage(\"" + std::string(picture) + "\")]";
  const int r = Korvex_Command(document, insert.c_str());
  if (r != 1) return Report(4, "refused: " + std::to_string(r));
  if (draw) {
    HBITMAP bitmap = Korvex_GetBitmap(document, 800, 600);
    if (bitmap == nullptr) return Report(1, "failed: bitmap of the picture");
    DeleteObject(bitmap);
  }
  return Report(0, "ok");
}

// Rounds of a plot of the client's own curve, its bitmap when asked for, and its close.
int Cycle(int index, int points, int rounds, bool picture) {
  KorvexPlotHeader h = Header(points);
  std::vector<double> x(points), y(points);
  for (int i = 0; i < points; ++i) x[i] = i, y[i] = OwnY(index, i);
  for (int round = 0; round < rounds; ++round) {
    const int document = Korvex_Plot8(&h, x.data(), y.data(), nullptr);
    if (document == KORVEX_TOO_MANY_DOCUMENTS) return Report(3, "too-many");
    if (document <= 0)
      return Report(1, "failed: plot in round " + std::to_string(round) + ": " + std::to_string(document));
    if (const int failed = Finish(document, picture)) return failed;
  }
  return Report(0, "ok");
}

// A grid of 20 x 20 values over 0..1 x 0..1, a hill whose height follows the client's index.
int Contour(int index) {
  constexpr int kSide = 20;
  KorvexPlotHeader h = Header(0);
  h.DataFormat = KORVEX_GRID;
  h.MaxCurves = h.MaxPoints = kSide - 1;
  h.NumCurves = 1;
  h.NP[0] = 0;
  std::vector<double> extents = {0, 0, 1, 1}, z;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      z.push_back(index + (i - kSide / 2) * (i - kSide / 2) + (j - kSide / 2) * (j - kSide / 2));
  const int document = Korvex_Plot8(&h, extents.data(), z.data(), nullptr);
  if (document == KORVEX_TOO_MANY_DOCUMENTS) return Report(3, "too-many");
  if (document <= 0) return Report(1, "failed: plot " + std::to_string(document));
  if (const int failed = Finish(document, true)) return failed;
  return Report(0, "ok");
}

int Loop(int index, int rounds) {
  KorvexPlotHeader h = Header(100);
  std::vector<double> x(100), y(100);
  for (int i = 0; i < 100; ++i) x[i] = i, y[i] = OwnY(index, i);
  for (int round = 0; round < rounds; ++round) {
    HBITMAP bitmap = Korvex_PlotBitmap8(&h, x.data(), y.data(), nullptr, 120, 90);
    if (bitmap == nullptr) return Report(1, "failed: round " + std::to_string(round));
    DeleteObject(bitmap);
  }
  return Report(0, "ok");
}

// A 31 x 31 grid over 0..10 x 0..10 of waves raised by the client's index: its header, extents and values.
KorvexPlotHeader Grid31(int index, std::vector<double> &extents, std::vector<double> &z) {
  KorvexPlotHeader h = Header(0);
  h.DataFormat = KORVEX_GRID;
  h.MaxCurves = h.MaxPoints = 30;
  h.NP[0] = 0;
  extents = {0, 0, 10, 10};
  z.clear();
  for (int j = 0; j <= 30; ++j)
    for (int i = 0; i <= 30; ++i) z.push_back(index + std::sin(i / 3.0) * std::cos(j / 3.0));
  return h;
}

// The plot of round `round`: an XY plot of 100 points, a 31 x 31 grid or 400 scattered points, by turns.
int MixedPlot(int index, int round) {
  std::vector<double> x, y;
  KorvexPlotHeader h = Header(0);
  switch ((index + round) % 3) {
    case 0:
      h = Header(100);
      for (int i = 0; i < 100; ++i) x.push_back(i), y.push_back(OwnY(index, i));
      break;
    case 1: h = Grid31(index, x, y); break;
    default:
      h.DataFormat = KORVEX_SCATTERED;
      h.MaxPoints = h.NP[0] = 400;
      x = {0};
      for (int k = 0; k < 400; ++k) {
        const double px = (k * 37 % 400) / 40.0, py = (k * 91 % 400) / 40.0;
        y.insert(y.end(), {px, py, index + std::sin(px) * std::cos(py)});
      }
      break;
  }
  return Korvex_Plot8(&h, x.data(), y.data(), nullptr);
}

// Minutes of a soak from KORVEX_SOAK_MINUTES in milliseconds; 0 when it is not set.
DWORD SoakMilliseconds() {
  const char *minutes = std::getenv("KORVEX_SOAK_MINUTES");
  return minutes != nullptr ? static_cast<DWORD>(std::atof(minutes) * 60000) : 0;
}

// Rounds of a plot saved in every format its kind offers, printed to PDF and closed; every file is removed again.
int Mixed(int index, int rounds) {
  const char *home = std::getenv("HOME");
  const DWORD soak = SoakMilliseconds(), start = GetTickCount();
  struct Format {
    int code;
    const char *extension;
    bool xy_only;
  };
  const Format formats[] = {{1, "grf", false}, {15, "grfz", false}, {4, "csv", true},
                            {14, "txt", true}, {4096, "wmf", true}, {4097, "emf", true},
                            {2, "asc", true},  {5, "bin", true},    {16, "bin8", true}};
  for (int round = 0; soak != 0 ? GetTickCount() - start < soak : round < rounds; ++round) {
    const int document = MixedPlot(index, round);
    if (document <= 0)
      return Report(1, "failed: plot in round " + std::to_string(round) + ": " + std::to_string(document));
    const std::string stem = std::string(home) + "/mixed" + std::to_string(index) + "_" + std::to_string(round);
    std::vector<std::string> files;
    for (const Format &f : formats) {
      if (f.xy_only && (index + round) % 3 != 0) continue;
      files.push_back(stem + "." + f.extension);
      const std::string save = "[FileSaveAs(" + std::to_string(f.code) + ",\"" + files.back() + "\")]";
      if (const int r = Korvex_Command(document, save.c_str()); r != 1)
        return Report(1, "failed: save " + std::to_string(f.code) + " in round " + std::to_string(round) + ": " +
                             std::to_string(r));
    }
    files.push_back(stem + ".pdf");
    const std::string print = "[FilePrint(\"PDF\",\"" + files.back() + "\")]";
    if (const int r = Korvex_Command(document, print.c_str()); r != 1)
      return Report(1, "failed: print in round " + std::to_string(round) + ": " + std::to_string(r));
    if (const int failed = Finish(document, false)) return failed;
    for (const std::string &file : files) std::remove(file.c_str());
  }
  return Report(0, "ok");
}

// Rounds of a hidden shaded surface printed to PDF; the calls that failed (at their time-out) are counted, not ended
// on. Every PDF file is removed again.
int SurfacePrint(int index, int rounds) {
  std::vector<double> extents, z;
  KorvexPlotHeader h = Grid31(index, extents, z);
  const std::string file = std::string(std::getenv("HOME")) + "/surface" + std::to_string(index) + ".pdf";
  const std::string commands = "[ContourMethod(0)][Contour3D(1)][FilePrint(\"PDF\",\"" + file + "\")]";
  const DWORD soak = SoakMilliseconds(), start = GetTickCount();
  int round = 0, failed = 0;
  for (; soak != 0 ? GetTickCount() - start < soak : round < rounds; ++round) {
    HBITMAP bitmap = Korvex_PlotBitmap8(&h, extents.data(), z.data(), commands.c_str(), 200, 150);
    failed += bitmap == nullptr;
    DeleteObject(bitmap);
    std::remove(file.c_str());
  }
  return Report(0, "ok: " + std::to_string(round - failed) + " of " + std::to_string(round) + " rounds in time");
}

// A plot that stays, keeping the plotter in use while the hidden plots of other clients come and go.
int Keep() {
  const int document = TwoPointPlot();
  return document > 0 ? Report(0, std::to_string(document)) : Report(1, "failed: plot " + std::to_string(document));
}

int UsedDocuments() {
  char used[16] = "";
  uint32_t size = sizeof used;
  return Korvex_Request(0, "NumUsedDocuments", used, &size) > 0 ? Report(0, used) : Report(1, "failed: request");
}

int Print(int document, const char *pdf) {
  Korvex_SetTimeout(300000);
  const std::string commands = std::string("[FilePrint(\"PDF\",\"") + pdf + "\")]";
  const int result = Korvex_Command(document, commands.c_str());
  return result == 1 ? Report(0, "ok") : Report(1, "failed: print " + std::to_string(result));
}

// "" when the bitmap is width x height, else what it is.
std::string SizeFault(HBITMAP bitmap, int width, int height) {
  BITMAP b{};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof b, &b) == 0) return "no bitmap";
  DeleteObject(bitmap);
  if (b.bmWidth == width && b.bmHeight == height) return "";
  return std::to_string(b.bmWidth) + " x " + std::to_string(b.bmHeight) + " for " + std::to_string(width) + " x " +
         std::to_string(height);
}

// Even clients ask bitmaps of their own document, odd ones bitmaps of hidden plots.
int Sizes(int index, int rounds) {
  KorvexPlotHeader h = Header(100);
  std::vector<double> x(100), y(100);
  for (int i = 0; i < 100; ++i) x[i] = i, y[i] = OwnY(index, i);
  const bool own = index % 2 == 0;
  const int document = own ? Korvex_Plot8(&h, x.data(), y.data(), nullptr) : 0;
  if (own && document <= 0) return Report(1, "failed: plot " + std::to_string(document));
  for (int round = 0; round < rounds; ++round) {
    const int a = 200 + 4 * index + round, b = 120 + 2 * index;
    const int width = round % 2 == 0 ? a : b, height = round % 2 == 0 ? b : a;
    HBITMAP bitmap = own ? Korvex_GetBitmap(document, width, height)
                         : Korvex_PlotBitmap8(&h, x.data(), y.data(), nullptr, width, height);
    if (const std::string fault = SizeFault(bitmap, width, height); !fault.empty())
      return Report(1, "failed: bitmap in round " + std::to_string(round) + ": " + fault);
  }
  return own && Finish(document, false) != 0 ? 1 : Report(0, "ok");
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return Report(2, "usage: crowd_client <index> session | loop <rounds>");
  const int index = std::atoi(argv[1]);
  // The soak's clients keep the library's own time-out.
  if (std::strcmp(argv[2], "mixed") == 0 && argc > 3) return Mixed(index, std::atoi(argv[3]));
  Korvex_SetTimeout(30000);
  if (std::strcmp(argv[2], "session") == 0) return Session(index);
  if (std::strcmp(argv[2], "loop") == 0 && argc > 3) return Loop(index, std::atoi(argv[3]));
  if (std::strcmp(argv[2], "cycle") == 0 && argc > 3) return Cycle(index, 100, std::atoi(argv[3]), true);
  if (std::strcmp(argv[2], "contour") == 0) return Contour(index);
  if (std::strcmp(argv[2], "burst") == 0) return Cycle(index, 2, 1, false);
  if (std::strcmp(argv[2], "insert") == 0 && argc > 3)
    return Insert(argv[3], argc > 4 && std::strcmp(argv[4], "draw") == 0);
  if (std::strcmp(argv[2], "sizes") == 0 && argc > 3) return Sizes(index, std::atoi(argv[3]));
  if (std::strcmp(argv[2], "keep") == 0) return Keep();
  if (std::strcmp(argv[2], "used") == 0) return UsedDocuments();
  if (std::strcmp(argv[2], "print") == 0 && argc > 4) return Print(std::atoi(argv[3]), argv[4]);
  if (std::strcmp(argv[2], "surface-print") == 0 && argc > 4) {
    Korvex_SetTimeout(static_cast<uint32_t>(std::atoi(argv[4])));
    return SurfacePrint(index, std::atoi(argv[3]));
  }
  return Report(2, "unknown mode");
}
