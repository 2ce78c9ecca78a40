// Print jobs on the PDF printer rendered back: a data-processing document in two curve groups prints each group
// on its own page, or in the cell of its list entry, and keeps the group it showed; the page is drawn on a thread of
// its own from a copy of the document while the loop serves others, and a cancelled job writes no file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <winport.h>

#include "document_fixture.h"
#include "documents/curve_visibility.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "printing/print_job.h"
#include "printing/print_state.h"
#include "support/loop_hold.h"
#include "support/number_utils.h"

namespace {

std::string Output(const std::string &command) {
  std::string out;
  FILE *p = popen(("timeout 60 " + command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  pclose(p);
  return out;
}

// Where the red and the blue pixels of a rendered page lie: the lowest and highest row of each, -1 when none; and
// how many pixels are near black.
struct Colours {
  int redTop = -1, redBottom = -1, blueTop = -1, blueBottom = -1;
  int dark = 0;
};

Colours PageColours(const std::string &pdf, int page) {
  const std::string prefix = pdf + ".page";
  Output("pdftoppm -r 50 -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" + pdf + "' '" +
         prefix + "'");
  std::ifstream in(prefix + ".ppm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  in.get();
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  in.read(reinterpret_cast<char *>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  std::remove((prefix + ".ppm").c_str());
  Colours c;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char *p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const bool red = p[0] > 180 && p[1] < 90 && p[2]<90, blue = p[2]> 180 && p[0] < 90 && p[1] < 90;
      if (red) c.redBottom = y, c.redTop = c.redTop < 0 ? y : c.redTop;
      if (blue) c.blueBottom = y, c.blueTop = c.blueTop < 0 ? y : c.blueTop;
      if (p[0] < 60 && p[1] < 60 && p[2] < 60) ++c.dark;
    }
  return c;
}

class PrintJobTest : public DocumentTest {
 protected:
  // Document 1 holds an acceleration record (curve 1, red) and its two integrals (curves 2 and 3, blue): the
  // first group is curve 1, the second curves 2 and 3.
  void SetUp() override {
    DocumentTest::SetUp();
    int result = 0;
    kv_AllocateCurves(1, 3, 2, result);
    ASSERT_EQ(result, 1);
    PlotDocument &d = *g_DocTable[1];
    d.ScaleType = 1;
    d.NumCurves = 3;
    for (int k = 1; k <= 3; ++k) {
      d.NumPoints[k] = 2;
      kv_X(d, 1, k) = 0, kv_Y(d, 1, k) = k == 1 ? 0 : 10;
      kv_X(d, 2, k) = 10, kv_Y(d, 2, k) = k == 1 ? 10 : 0;
      d.XSorted[k] = 1;  // a record must run forward in time
      d.LineType[k] = 1;
      d.LineWidth[k] = 30;
      d.CurveColor[k] = static_cast<int32_t>(k == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    }
    d.DataXMax = 10;
    d.Settled.YDataHigh[1] = 10;
    d.bkColor = static_cast<int32_t>(RGB(255, 255, 255));
    d.DataProcessMode = 1;
    d.DataProcessParam2 = 3;
    d.IntegrationCount = 2;
    d.DataProcessViewMask = 1;
    d.DataProcessViewCurve = 2;
    std::memset(d.DataProcessLabel1, ' ', sizeof d.DataProcessLabel1);
    std::memset(d.DataProcessLabel2, ' ', sizeof d.DataProcessLabel2);
    std::memcpy(d.DataProcessLabel1, "Acceleration", 12);
    std::memcpy(d.DataProcessLabel2, "Velocity", 8);
    std::memset(d.Title1, ' ', sizeof d.Title1);
    std::memcpy(d.Title1, "Drop test", 9);
    std::strcpy(d.FileTitle, "Drop test");
    kv_PrintState().MultiPrintCount = 1;
  }

  // Prints the job to a PDF file on an A4 page; its path, empty when the job failed.
  std::string Print(const PrintWatch &watch = {}) {
    DEVMODEA dm{};
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_A4;
    HDC dc = CreateDCA("WINSPOOL", "PDF", nullptr, &dm);
    if (dc == nullptr) return {};
    const std::string pdf = home_ + "/job" + std::to_string(++jobs_) + ".pdf";
    DOCINFOA info{sizeof info, "Drop test", pdf.c_str(), nullptr, 0};
    const PrintOutcome outcome = kv_PrintJob(dc, 1, info, false, watch);
    DeleteDC(dc);
    return outcome.stage == 0 ? pdf : std::string();
  }

  static int Pages(const std::string &pdf) {
    const std::string info = Output("pdfinfo '" + pdf + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
  }

  int jobs_ = 0;
};

TEST_F(PrintJobTest, EachCurveGroupGetsAPageAndTheShownGroupStays) {
  for (int shown : {0, 1}) {
    SCOPED_TRACE(shown);
    PlotDocument &d = *g_DocTable[1];
    d.DataProcessView = shown;
    kv_SetVisibleCurveRange(1);
    const std::string pdf = Print();
    ASSERT_FALSE(pdf.empty());
    ASSERT_EQ(Pages(pdf), 2);
    const Colours first = PageColours(pdf, 1), second = PageColours(pdf, 2);
    EXPECT_GE(first.redTop, 0) << "the first group is not on page 1";
    EXPECT_LT(first.blueTop, 0) << "the second group is on page 1";
    EXPECT_GE(second.blueTop, 0) << "the second group is not on page 2";
    EXPECT_LT(second.redTop, 0) << "the first group is on page 2";
    EXPECT_EQ(d.DataProcessView, shown);
    EXPECT_EQ(d.FirstCurveShown, shown == 0 ? 1 : 2);
    EXPECT_EQ(d.LastCurveShown, shown == 0 ? 1 : 3);
    EXPECT_EQ(std::string(d.Title1, 9), "Drop test");
  }
}

TEST_F(PrintJobTest, ADocumentNotInGroupsPrintsOnePageWithEveryCurve) {
  g_DocTable[1]->DataProcessViewMask = 0;
  const std::string pdf = Print();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(Pages(pdf), 1);
  const Colours page = PageColours(pdf, 1);
  EXPECT_GE(page.redTop, 0);
  EXPECT_GE(page.blueTop, 0);
}

// Printing in black and white draws the curves black.
TEST_F(PrintJobTest, BlackAndWhitePrintingDrawsTheCurvesBlack) {
  g_DocTable[1]->DataProcessViewMask = 0;
  const Colours colour = PageColours(Print(), 1);
  g_PrintBW = 1;
  const Colours black = PageColours(Print(), 1);
  g_PrintBW = 0;
  ASSERT_GE(colour.redTop, 0);
  EXPECT_LT(black.redTop, 0);
  EXPECT_LT(black.blueTop, 0);
  EXPECT_GT(black.dark, colour.dark + 100);
}

// Entry n prints the first group, n + 256 the second; each in its cell, one above the other.
TEST_F(PrintJobTest, ListEntriesPrintTheGroupTheyName) {
  g_DocTable[1]->DataProcessView = 1;
  kv_SetVisibleCurveRange(1);
  kv_PrintState().MultiPrintCount = 2;
  g_MultiPrintDocs[1] = 1;
  g_MultiPrintDocs[2] = 1 + 256;
  g_PrintArrangement = 0;
  g_PrintSpacing = 0.5;
  kv_PrintState().PrintVSpacing = 0.5;
  const std::string pdf = Print();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(Pages(pdf), 1);
  const Colours page = PageColours(pdf, 1);
  ASSERT_GE(page.redTop, 0);
  ASSERT_GE(page.blueTop, 0);
  EXPECT_LT(page.redBottom, page.blueTop) << "the first group belongs to the upper cell, the second to the lower";
  EXPECT_EQ(g_DocTable[1]->DataProcessView, 1);
  EXPECT_EQ(g_DocTable[1]->FirstCurveShown, 2);
  EXPECT_EQ(std::string(g_DocTable[1]->Title1, 9), "Drop test");
}

// A window of a class of its own whose messages the loop dispatches to proc; null when it cannot be made.
HWND LoopWindow(const char *name, WNDPROC proc) {
  WNDCLASSA type{};
  type.lpfnWndProc = proc;
  type.lpszClassName = name;
  RegisterClassA(&type);
  return CreateWindowA(name, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// What the loop saw as it dispatched a message while a job's own thread was held at its start.
struct Served {
  std::mutex lock;
  std::condition_variable changed;
  bool dispatched = false;
  bool printedHeld = false, otherHeld = true, servesOthers = false;
};
Served *g_Served = nullptr;

LRESULT CALLBACK ServedProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_APP || g_Served == nullptr) return DefWindowProcA(window, message, w, l);
  // A change of the document meanwhile is not the page's: the page is drawn from the document as the job began.
  g_DocTable[1]->CurveColor[1] = static_cast<int32_t>(RGB(0, 0, 255));
  const std::lock_guard<std::mutex> held(g_Served->lock);
  g_Served->dispatched = true;
  g_Served->printedHeld = kv_DocumentHeld(1);
  g_Served->otherHeld = kv_DocumentHeld(2);
  g_Served->servesOthers = kv_LoopServesOthers();
  g_Served->changed.notify_all();
  return 0;
}

// The job's own thread is held as it begins until the loop has dispatched a message posted before the job: a job
// drawn on the loop's thread would never see it dispatched (the bound of the wait only ends such a run). Meanwhile
// the document printed is held, and no other; the page shows the document as the job began.
TEST_F(PrintJobTest, TheLoopServesOthersWhileThePageIsDrawnFromACopy) {
  g_DocTable[1]->DataProcessViewMask = 0;
  HWND window = LoopWindow("PrintJobServed", ServedProc);
  ASSERT_NE(window, nullptr);
  Served served;
  g_Served = &served;
  ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
  const DWORD loop = GetCurrentThreadId();
  DWORD drawer = 0;
  bool released = false;
  PrintWatch watch;
  watch.drawing = [&] {
    drawer = GetCurrentThreadId();
    std::unique_lock<std::mutex> held(served.lock);
    released = served.changed.wait_for(held, std::chrono::seconds(60), [&] { return served.dispatched; });
  };
  const std::string pdf = Print(watch);
  g_Served = nullptr;
  DestroyWindow(window);
  EXPECT_TRUE(released) << "the loop did not serve the window while the page was drawn";
  EXPECT_NE(drawer, loop);
  EXPECT_TRUE(served.printedHeld);
  EXPECT_FALSE(served.otherHeld);
  EXPECT_TRUE(served.servesOthers);
  EXPECT_FALSE(kv_DocumentHeld(1)) << "held after the job";
  ASSERT_FALSE(pdf.empty());
  const Colours page = PageColours(pdf, 1);
  EXPECT_GE(page.redTop, 0) << "the page shows the change made while it was drawn";
}

// A second job asked for while the first one's pages are due: the loop, serving others, sets black-and-white
// printing and starts the second job, which waits for the first one's pages without holding the loop.
struct SecondJob {
  std::mutex lock;
  std::condition_variable changed;
  bool started = false;
  std::function<std::string()> print;  // the second job; its file, empty when it failed
  std::string pdf;
};
SecondJob *g_SecondJob = nullptr;

LRESULT CALLBACK SecondJobProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_APP || g_SecondJob == nullptr) return DefWindowProcA(window, message, w, l);
  g_PrintBW = 1;
  {
    const std::lock_guard<std::mutex> held(g_SecondJob->lock);
    g_SecondJob->started = true;
    g_SecondJob->changed.notify_all();
  }
  g_SecondJob->pdf = g_SecondJob->print();
  return 0;
}

// Each job draws by the settings as it began, into its own file: the first in colour though black and white was set
// before its page was drawn, the second, asked for meanwhile, in black and white once the first has ended.
TEST_F(PrintJobTest, ASecondJobAskedForDuringThePagesPrintsByItsOwnSettings) {
  g_DocTable[1]->DataProcessViewMask = 0;
  g_PrintBW = 0;
  HWND window = LoopWindow("PrintJobSecond", SecondJobProc);
  ASSERT_NE(window, nullptr);
  SecondJob second;
  second.print = [this] { return Print(); };
  g_SecondJob = &second;
  ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
  bool released = false;
  PrintWatch watch;
  watch.drawing = [&] {
    std::unique_lock<std::mutex> held(second.lock);
    released = second.changed.wait_for(held, std::chrono::seconds(60), [&] { return second.started; });
  };
  const std::string first = Print(watch);
  g_SecondJob = nullptr;
  DestroyWindow(window);
  g_PrintBW = 0;
  ASSERT_TRUE(released) << "the loop did not serve the second job while the first one's page was due";
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.pdf.empty()) << "the second job failed";
  ASSERT_NE(first, second.pdf);
  const Colours colour = PageColours(first, 1), black = PageColours(second.pdf, 1);
  EXPECT_GE(colour.redTop, 0) << "the first page took the setting made after its job began";
  EXPECT_LT(black.redTop, 0) << "the second page is not in black and white";
  EXPECT_GT(black.dark, colour.dark + 100);
}

// What the loop does, on a window of its own, while a job's own thread is held at its start.
struct Meanwhile {
  std::mutex lock;
  std::condition_variable changed;
  bool done = false;
  std::function<void()> change;
};
Meanwhile *g_Meanwhile = nullptr;

LRESULT CALLBACK MeanwhileProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_APP || g_Meanwhile == nullptr) return DefWindowProcA(window, message, w, l);
  g_Meanwhile->change();
  const std::lock_guard<std::mutex> held(g_Meanwhile->lock);
  g_Meanwhile->done = true;
  g_Meanwhile->changed.notify_all();
  return 0;
}

// The page's words, as poppler reads them.
std::string PageText(const std::string &pdf) { return Output("pdftotext '" + pdf + "' -"); }

// The decimal symbol changes on the loop while the page is due: the page is written by the symbol as the job began,
// the next job by the new one.
TEST_F(PrintJobTest, ThePageIsWrittenByTheDecimalSymbolAsTheJobBegan) {
  PlotDocument &d = *g_DocTable[1];
  d.DataProcessViewMask = 0;
  for (int32_t &places : d.decimalplaces) places = 2;
  const std::string before = PageText(Print());
  ASSERT_NE(before.find(".00"), std::string::npos) << "no decimal labels to read: " << before;

  HWND window = LoopWindow("PrintJobMeanwhile", MeanwhileProc);
  ASSERT_NE(window, nullptr);
  Meanwhile meanwhile;
  meanwhile.change = [] { g_DecimalSymbol[0] = ','; };
  g_Meanwhile = &meanwhile;
  ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
  bool released = false;
  PrintWatch watch;
  watch.drawing = [&] {
    std::unique_lock<std::mutex> held(meanwhile.lock);
    released = meanwhile.changed.wait_for(held, std::chrono::seconds(60), [&] { return meanwhile.done; });
  };
  const std::string pdf = Print(watch);
  g_Meanwhile = nullptr;
  DestroyWindow(window);
  const std::string after = pdf.empty() ? std::string() : PageText(pdf);
  const std::string comma = PageText(Print());
  g_DecimalSymbol[0] = '.';
  ASSERT_TRUE(released) << "the loop did not run while the page was due";
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(after, before) << "the page took the decimal symbol set after its job began";
  EXPECT_NE(comma.find(",00"), std::string::npos) << "the next job does not write the symbol set: " << comma;
}

// A job cancelled once its own thread has begun aborts: no page is drawn and no file written.
TEST_F(PrintJobTest, ACancelledJobWritesNoFile) {
  g_DocTable[1]->DataProcessViewMask = 0;
  std::mutex lock;
  std::condition_variable changed;
  bool started = false;
  int asked = 0;  // how often the loop asked while the job was held
  PrintWatch watch;
  watch.cancelled = [&] {
    const std::lock_guard<std::mutex> held(lock);
    if (started) ++asked;
    changed.notify_all();
    return started;
  };
  const DWORD loop = GetCurrentThreadId();
  watch.drawing = [&] {
    std::unique_lock<std::mutex> held(lock);
    started = true;
    // Two turns of the loop: the first aborts the job, the second comes after.
    PostThreadMessageA(loop, WM_NULL, 0, 0);
    PostThreadMessageA(loop, WM_NULL, 0, 0);
    changed.wait_for(held, std::chrono::seconds(60), [&] { return asked >= 2; });
  };
  DEVMODEA dm{};
  dm.dmSize = sizeof dm;
  HDC dc = CreateDCA("WINSPOOL", "PDF", nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  const std::string pdf = home_ + "/cancelled.pdf";
  DOCINFOA info{sizeof info, "Cancelled", pdf.c_str(), nullptr, 0};
  const PrintOutcome outcome = kv_PrintJob(dc, 1, info, false, watch);
  DeleteDC(dc);
  EXPECT_GE(asked, 2);
  EXPECT_NE(outcome.stage, 0);
  EXPECT_FALSE(std::ifstream(pdf).good());
}

}  // namespace
