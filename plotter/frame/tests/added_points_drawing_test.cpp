// Points added over DDE to a document of the frame started in this process: drawn at once onto the window and
// its cached bitmap, the same pixels as a full drawing; points beyond the axes drawn again in full; fixed X
// extents moved on through the frame's Extents command.
#include <cstring>
#include <vector>

#include "dde/added_points.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "frame_fixture.h"
#include "support/document_refresh.h"
#include "support/frame_windows.h"

namespace {

HDDEDATA CALLBACK Silent(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// The frame's refresh routine, counted.
void (*frame_refresh)(int) = nullptr;
int refreshes = 0;
void CountedRefresh(int document) {
  ++refreshes;
  frame_refresh(document);
}

class AddedPointsDrawingTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_EQ(DdeInitializeA(&instance_, Silent, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    service_ = DdeCreateStringHandleA(instance_, "KORVEX", CP_WINANSI);
    topic_ = DdeCreateStringHandleA(instance_, "XYPlot", CP_WINANSI);
    item_ = DdeCreateStringHandleA(instance_, "Data", CP_WINANSI);
    // Connected before the first drawing: a connection sets the smoothing of lines that every drawing uses.
    conversation_ = DdeConnect(instance_, service_, topic_, nullptr);
    ASSERT_NE(conversation_, nullptr);
    window_ = g_DocumentWindows[1];
    PlotDocument &doc = *kv_Document(1);
    doc.DocumentKind = kKindXY;
    int result = 0;
    kv_AllocateCurves(1, 2, 32, result);
    ASSERT_EQ(result, 1);
    // The last point lies inside the plot, away from the frame that a full drawing draws over the curves.
    const double x[] = {0, 1, 2, 3, 4, 2}, y[] = {0, 4, 1, 3, 0, 2};
    doc.NumCurves = 1;
    doc.NumPoints[1] = 6;
    for (int i = 1; i <= 6; ++i) kv_X(doc, i, 1) = x[i - 1], kv_Y(doc, i, 1) = y[i - 1];
    doc.LineType[1] = 1;
    doc.SymbolType[1] = 0;
    DrawInFull();
    frame_refresh = g_RefreshDocumentRoutine;
    g_RefreshDocumentRoutine = CountedRefresh;
    refreshes = 0;
  }
  void TearDown() override {
    if (conversation_ != nullptr) DdeDisconnect(conversation_);
    DdeUninitialize(instance_);
    g_PanFraction = 0.5;
    if (frame_refresh != nullptr) g_RefreshDocumentRoutine = frame_refresh;
    FrameTest::TearDown();
  }

  // Pokes values after the header in "KORVEXADDDATA8"; the result word.
  DWORD Poke(int32_t curve, int32_t count, const std::vector<double> &values) {
    const AddDataHeader h{1, 0, curve, count};
    std::vector<uint8_t> bytes(sizeof h + 8 * values.size());
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, values.data(), 8 * values.size());
    DWORD result = 0;
    DdeClientTransaction(bytes.data(), static_cast<DWORD>(bytes.size()), conversation_, item_,
                         RegisterClipboardFormatA("KORVEXADDDATA8"), XTYP_POKE, 5000, &result);
    return result & 0xFFFF;
  }
  // The document drawn anew: its cache dropped, the window painted and the cache made again.
  void DrawInFull() {
    kv_RefreshDocument(1);
    ASSERT_TRUE(PumpUntil([] { return kv_Document(1)->Settled.PlotBitmap != 0; }));
  }
  // What the window (the document's own by default) shows now.
  std::vector<uint32_t> Pixels(HWND window = nullptr) const {
    return WindowPixels(window != nullptr ? window : window_);
  }

  DWORD instance_ = 0;
  HSZ service_ = nullptr, topic_ = nullptr, item_ = nullptr;
  HCONV conversation_ = nullptr;
  HWND window_ = nullptr;
};

// New segments inside the axes appear at once without a redraw, with the curve's symbols; a paint from the cache
// and a full drawing show the very same pixels.
TEST_F(AddedPointsDrawingTest, AppendedSegmentsMatchAFullDrawing) {
  PlotDocument &doc = *kv_Document(1);
  struct Case {
    int symbol;
    std::vector<double> values;  // two X, then two Y
  };
  const Case cases[] = {{0, {2.5, 1.5, 2.5, 1.5}}, {261, {3.5, 0.5, 1, 3}}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.symbol);
    doc.SymbolType[1] = c.symbol;
    DrawInFull();
    refreshes = 0;
    const uint32_t cache = doc.Settled.PlotBitmap;
    const int points = doc.NumPoints[1];
    const std::vector<uint32_t> before = Pixels();
    ASSERT_EQ(Poke(1, 2, c.values), 0x8000u);
    EXPECT_EQ(doc.NumPoints[1], points + 2);
    EXPECT_EQ(doc.Settled.PlotBitmap, cache);  // not dropped: no full drawing
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
    const std::vector<uint32_t> appended = Pixels();
    EXPECT_GT(PixelDifferences(before, appended), 20u);

    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
    EXPECT_EQ(PixelDifferences(appended, Pixels()), 0u) << "paint from the cached bitmap";
    DrawInFull();
    EXPECT_EQ(PixelDifferences(appended, Pixels()), 0u) << "full drawing";
  }
}

// A point beyond the Y axis, or a curve of a logarithmic plot, draws the document again.
TEST_F(AddedPointsDrawingTest, PointsTheAxesCannotShowDrawTheDocumentAgain) {
  PlotDocument &doc = *kv_Document(1);
  ASSERT_EQ(Poke(1, 1, {3.5, 40}), 0x8000u);
  EXPECT_EQ(refreshes, 1);
  ASSERT_TRUE(PumpUntil([&] { return doc.Settled.PlotBitmap != 0 && !GetUpdateRect(window_, nullptr, FALSE); }));
  EXPECT_GE(doc.Settled.ExtentYHigh[1], 40.0);  // the extents were worked out again

  doc.ScaleType = 2;
  DrawInFull();
  refreshes = 0;
  ASSERT_EQ(Poke(1, 1, {3.7, 2}), 0x8000u);
  EXPECT_EQ(refreshes, 1);
  doc.ScaleType = 1;
  DrawInFull();
  refreshes = 0;
  ASSERT_EQ(Poke(1, 1, {3.2, 1}), 0x8000u);  // inside again: drawn at once
  EXPECT_EQ(refreshes, 0);
}

// A document drawn into another window gets its appended segments there, and its cached bitmap with them; a
// logarithmic plot there is drawn again in full.
TEST_F(AddedPointsDrawingTest, AnOutputWindowGetsTheAppendedSegments) {
  HWND output = MakeOutputWindow();
  ASSERT_NE(output, nullptr);
  PlotDocument &doc = *kv_Document(1);
  doc.OutputWindow = kv_HandleId(output);
  doc.OutputRect = RECT{0, 0, 300, 200};
  DrawInFull();
  refreshes = 0;
  const std::vector<uint32_t> before = Pixels(output);
  ASSERT_EQ(Poke(1, 2, {2.5, 1.5, 2.5, 1.5}), 0x8000u);
  EXPECT_EQ(refreshes, 0);
  const std::vector<uint32_t> appended = Pixels(output);
  EXPECT_GT(PixelDifferences(before, appended), 20u);
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
  EXPECT_EQ(PixelDifferences(appended, Pixels(output)), 0u) << "paint from the cached bitmap";

  doc.ScaleType = 2;
  ASSERT_EQ(Poke(1, 1, {3.7, 2}), 0x8000u);
  EXPECT_EQ(refreshes, 1);
  doc.OutputWindow = 0;
  DestroyWindow(output);
}

// With the Y cut-off on, a segment with an end outside its band is left out: nothing drawn, no redraw, and a full
// drawing shows the same.
TEST_F(AddedPointsDrawingTest, ACutOffSegmentIsNeitherDrawnNorDrawnAgain) {
  PlotDocument &doc = *kv_Document(1);
  doc.YCutoff = 1;
  doc.YCutoffMin = -1;
  doc.YCutoffMax = 3.5;
  doc.ExtentsState = 0;  // the extents worked out with the cut-off
  DrawInFull();
  refreshes = 0;
  const std::vector<uint32_t> before = Pixels();
  ASSERT_EQ(Poke(1, 1, {3, 3.8}), 0x8000u);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(PixelDifferences(before, Pixels()), 0u);
  DrawInFull();
  EXPECT_EQ(PixelDifferences(before, Pixels()), 0u);
}

// Fixed X extents move on by the pan fraction; the frame's Extents command takes them as the document's reference
// extents, marks it changed and draws it with them.
TEST_F(AddedPointsDrawingTest, FixedXExtentsMoveOnThroughTheExtentsCommand) {
  PlotDocument &doc = *kv_Document(1);
  doc.ManualScaleFlags = 1;
  doc.ManualXLow = 0;
  doc.ManualXHigh = 4;
  doc.Changed = 0;
  g_PanFraction = 0.25;
  DrawInFull();
  ASSERT_DOUBLE_EQ(doc.Settled.ExtentXHigh, 4);
  refreshes = 0;
  ASSERT_EQ(Poke(1, 1, {5.5, 2}), 0x8000u);
  EXPECT_DOUBLE_EQ(doc.Settled.ExtentXLow, 2);
  EXPECT_DOUBLE_EQ(doc.Settled.ExtentXHigh, 6);
  EXPECT_DOUBLE_EQ(doc.WorkingXLow, 2);
  EXPECT_DOUBLE_EQ(doc.WorkingXHigh, 6);
  EXPECT_EQ(doc.Changed, 1);
  EXPECT_EQ(refreshes, 1);
  ASSERT_TRUE(PumpUntil([&] { return doc.Settled.PlotBitmap != 0 && !GetUpdateRect(window_, nullptr, FALSE); }));
  EXPECT_DOUBLE_EQ(doc.Settled.ExtentXLow, 2);  // the drawing kept them
  EXPECT_DOUBLE_EQ(doc.Settled.ExtentXHigh, 6);
}

}  // namespace
