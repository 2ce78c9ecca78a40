/*
 * Brings the plotter up on a test X server, feeds it plot records over DDE and finds the drawn
 * plot in a screenshot. ShowPlot starts the server, then the plotter, and waits for its message
 * loop before PokePlot builds a record and hands it to PokeRecord. PlotFrame works on pixels
 * alone, using Dark, and needs no running program.
 */
#include "screen_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "plot_record_builder.h"
#include "xvfb_server.h"

void ShowPlot(ProgramRun &run, displaytest::XvfbServer &xvfb, PROCESS_INFORMATION &program,
              displaytest::WindowManager *manager) {
  ASSERT_TRUE(xvfb.start());
  if (manager != nullptr) { ASSERT_TRUE(manager->start(xvfb.name())); }
  // Only the program uses the display: a test process bound to it would end with this test's server.
  setenv("DISPLAY", xvfb.name().c_str(), 1);
  const bool started = run.Start(program, true);
  unsetenv("DISPLAY");
  ASSERT_TRUE(started);
  ASSERT_TRUE(ProgramRun::WaitReady(program, kScreenLimit));

  PokePlot();
}

void PokePlot() {
  PlotRecordShape shape;
  shape.num_curves = 2;
  shape.np = {5, 5};
  // Two curves of five points with two coordinates each make 20 values.
  shape.values = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 1, 3, 2, 5, 4, 4, 2, 3, 1, 2};
  for (int32_t c = 1; c <= 2; ++c) {  // solid lines: a record's curves without a line type draw nothing
    const int32_t solid = 1;
    // Entries are 4 bytes apart: curve 1 is written at line_type, curve 2 at line_type + 4. The
    // explicit length keeps the integer's zero bytes in the string.
    shape.texts.emplace_back(TestLayout(shape.version).line_type + 4 * static_cast<uint32_t>(c - 1),
                             std::string(reinterpret_cast<const char *>(&solid), 4));
  }
  PokeRecord(shape);
}

void PokeRecord(const PlotRecordShape &shape) {
  DdeClient client;
  HCONV conversation = client.Connect("XYPlot");
  ASSERT_NE(conversation, nullptr);
  const std::vector<uint8_t> record = BuildPlotRecord(shape);
  DWORD result = 0;
  HSZ data_item = DdeCreateStringHandleA(client.instance(), "Data", CP_WINANSI);
  DdeClientTransaction(const_cast<LPBYTE>(record.data()), static_cast<DWORD>(record.size()), conversation, data_item,
                       RegisterClipboardFormatA("KORVEX8"), XTYP_POKE, 10000, &result);
  // A non-fatal check, so the conversation is still disconnected after a refusal.
  EXPECT_EQ(result & 0xFFFF, 0x8000u);
  DdeDisconnect(conversation);
}

bool Dark(unsigned p) { return ((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40; }

RECT PlotFrame(const std::vector<unsigned> &pixels, int width, int height) {
  // Left and right start beyond the opposite edges so the first matching row replaces them; with
  // no such row top and bottom stay -1.
  RECT frame{width, -1, -1, -1};
  for (int y = 0; y < height; ++y) {
    int run = 0, longest = 0, end = 0;
    for (int x = 0; x < width; ++x) {
      run = Dark(pixels[static_cast<size_t>(y) * width + x]) ? run + 1 : 0;
      if (run > longest) longest = run, end = x;
    }
    // In a row 10 wide with columns 2 to 8 dark, longest is 7 and end is 8: 7 > 5 counts, and left
    // becomes 8 - 7 + 1 = 2.
    if (longest > width / 2) {
      if (frame.top < 0) frame.top = y;
      frame.bottom = y;
      frame.left = std::min<LONG>(frame.left, end - longest + 1);
      frame.right = std::max<LONG>(frame.right, end);
    }
  }
  return frame;
}
