// Where notes go: the anchor point in plot space, the text box round it, and a dragged note's stored position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "annotations/note_layout.h"
#include "annotations/note_position.h"
#include "document_fixture.h"
#include "drawing/draw_context.h"
#include "documents/document_table.h"
#include "drawing/document_fonts.h"
#include "drawing/line_state.h"
#include "support/output_kind.h"
#include "view3d/projection.h"

namespace {

// The number font (1) and the note font (7) differ in both sizes, so an expected value shows which
// of them a distance was taken from.
constexpr int kCw1 = 7, kLh1 = 15, kCw7 = 6, kLh7 = 13;

// Sets up document 1 with a plot of 400 by 200 pixels from (100, 100) to (500, 300) and a real
// font for notes, so that expected places can be worked out by hand and text sizes measured.
class NoteLayoutTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    dc_ = CreateCompatibleDC(nullptr);
    font_ = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    PlotDocument &d = doc();
    d.Drawn.PlotRect[0] = 100, d.Drawn.PlotRect[1] = 300, d.Drawn.PlotRect[2] = 500,
    d.Drawn.PlotRect[3] = 100;  // left, bottom, right, top
    d.Drawn.FontCharWidth[kFontNumbers] = kCw1, d.Drawn.FontLineHeight[kFontNumbers] = kLh1;
    d.Drawn.FontCharWidth[kFontNote] = kCw7, d.Drawn.FontLineHeight[kFontNote] = kLh7;
    d.Drawn.FontHandle[kFontNote] = kv_HandleId(font_);
    drawing_ = std::make_unique<DrawContext>(kv_ScreenRequest(dc_), d);
    drawing_->document = 1;
  }
  void TearDown() override {
    // The handle is cleared first, so that the document holds no deleted font when the base class
    // tears down.
    doc().Drawn.FontHandle[kFontNote] = 0;
    DeleteObject(font_);
    DeleteDC(dc_);
    DocumentTest::TearDown();
  }
  PlotDocument &doc() { return *g_DocTable[1]; }
  std::unique_ptr<DrawContext> drawing_;
  NoteRecord Note(const char *text, double x, double y, int anchor = 0) {
    NoteRecord note{};
    // The text must fit note.Text, since strcpy does not check the length.
    std::strcpy(note.Text, text);
    note.Flags = kNoteHasText;
    note.PosX = x, note.PosY = y;
    note.Anchor = anchor;
    note.TabStops = 8;
    return note;
  }
  RECT Layout(const NoteRecord &note) { return kv_LayoutNote(NoteOutput{*drawing_, dc_, dc_}, note); }
  SIZE Extent(const char *text) {
    // The earlier font is selected again afterwards, because font_ must not be selected when
    // TearDown deletes it.
    HGDIOBJ old = SelectObject(dc_, font_);
    SIZE s{};
    GetTextExtentPoint32A(dc_, text, static_cast<int>(std::strlen(text)), &s);
    SelectObject(dc_, old);
    return s;
  }
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
};

// Between 0 and 1 a position is a fraction of the plot; the excess beyond counts character steps
// of the number font. So (0.5, 0.25) is (300, 150), an x of -2 gives 100 - 14 = 86, and 1.5 gives
// 500 + 3.5, cut to 503.
TEST_F(NoteLayoutTest, AnchorPointsInPlotSpace) {
  const struct {
    double x, y;
    int left, top;
  } cases[] = {
      {0, 0, 100, 100},   {1, 1, 500, 300},         {0.5, 0.25, 300, 150},   {-2, 0, 100 - 2 * kCw1, 100},
      {1.5, 0, 503, 100}, {0, -1, 100, 100 - kLh1}, {1.000005, 0, 500, 100}, {0, 2, 100, 300 + kLh1},
  };
  for (const auto &c : cases) {
    const POINT at = kv_NotePositionToDevice(doc(), Note("x", c.x, c.y));
    EXPECT_EQ(at.x, c.left) << c.x;
    EXPECT_EQ(at.y, c.top) << c.y;
  }
}

// Places no note can have stop at the device coordinate bound (+/-1048576 pixels); NaN gives -1.
TEST_F(NoteLayoutTest, ExtremePlacesStayDeviceCoordinates) {
  // Each case spoils one coordinate and checks that the other still lands at 0.5 of the plot, x
  // 300 or y 200.
  const struct {
    double x, y;
    int left, top;
  } cases[] = {
      {1e300, 0.5, 1048576, 200},      {-1e300, 0.5, -1048576, 200}, {0.5, 1e300, 300, 1048576},
      {0.5, -HUGE_VAL, 300, -1048576}, {std::nan(""), 0.5, -1, 200},
  };
  for (const auto &c : cases) {
    const POINT at = kv_NotePositionToDevice(doc(), Note("x", c.x, c.y));
    EXPECT_EQ(at.x, c.left) << c.x;
    EXPECT_EQ(at.y, c.top) << c.y;
  }
}

TEST_F(NoteLayoutTest, TextBoxHasMarginsOfOneCharacterAndHalfALine) {
  const SIZE w = Extent("Width");
  const RECT one = Layout(Note("Width", 0, 0));
  EXPECT_EQ(one.left, 100);
  EXPECT_EQ(one.top, 100);
  // Both margins come from the note font: 2 * 6 = 12 across and, since 13 / 2 is 6 in integers,
  // also 12 down.
  EXPECT_EQ(one.right - one.left, w.cx + 2 * kCw7);
  EXPECT_EQ(one.bottom - one.top, w.cy + 2 * (kLh7 / 2));
  // The empty line between the two words has no text to measure and counts as one line height, 13.
  const RECT gap = Layout(Note("Width\r\n\r\nWidth", 0, 0));
  EXPECT_EQ(gap.bottom - gap.top, 2 * w.cy + kLh7 + 2 * (kLh7 / 2));
  // On an enhanced metafile the box is one character wider, 18 instead of 12 beyond the text.
  drawing_->device.kind = kOutputEnhMetafile;
  const RECT meta = Layout(Note("Width", 0, 0));
  drawing_->device.kind = kOutputDisplay;
  EXPECT_EQ(meta.right - meta.left, w.cx + 3 * kCw7);
}

TEST_F(NoteLayoutTest, CentredAnchorCentresTheBoxOnThePoint) {
  // Anchor 1 | 4 centres the box both ways and 2 | 8 puts its bottom-right corner on the point.
  // Halving an odd width or height can shift the middle by 1, which the tolerance allows.
  const RECT note = Layout(Note("Centre", 0.5, 0.5, 1 | 4));
  EXPECT_LE(std::abs((note.left + note.right) / 2 - 300), 1);
  EXPECT_LE(std::abs((note.top + note.bottom) / 2 - 200), 1);
  const RECT corner = Layout(Note("Corner", 1, 1, 2 | 8));
  EXPECT_EQ(corner.right, 500);
  EXPECT_EQ(corner.bottom, 300);
}

TEST_F(NoteLayoutTest, ANoteWithoutTextHasAnEmptyBoxAtThePlotCorner) {
  NoteRecord empty = Note("", 0.5, 0.5);
  // Without kNoteHasText the stored place has no effect: (0.5, 0.5) would be (300, 200), yet the
  // box collapses at (100, 100).
  empty.Flags = 0;
  const RECT note = Layout(empty);
  EXPECT_EQ(note.left, 100);
  EXPECT_EQ(note.right, 100);
  EXPECT_EQ(note.top, 100);
  EXPECT_EQ(note.bottom, 100);
}

// The reverse of the layout: a left edge at 79 is 3 steps of 7 before the plot's 100 and is stored
// as -3.
TEST_F(NoteLayoutTest, DraggedNotesStoreTheirAnchorPoint) {
  const struct {
    int anchor;
    RECT moved;
    double x, y;
  } cases[] = {
      {0, {100 - 3 * kCw1, 100, 120 - 3 * kCw1, 120}, -3, 0},
      {0, {500, 300, 520, 320}, 1, 1},
      {0, {300, 200, 320, 220}, 0.5, 0.5},
      {2 | 8, {480, 280, 500, 300}, 1, 1},  // the box is 20 x 20: its bottom-right corner lands on (500, 300)
  };
  for (const auto &c : cases) {
    // The starting place of 0.1 differs from every expected value, so a note left unmoved fails.
    NoteRecord note = Note("x", 0.1, 0.1, c.anchor);
    kv_PositionNoteWindow(1, note, c.moved);
    EXPECT_DOUBLE_EQ(note.PosX, c.x) << c.moved.left;
    EXPECT_DOUBLE_EQ(note.PosY, c.y) << c.moved.top;
  }
}

// On a 3D view a dragged data-space note keeps its depth and its anchor lands, through the projection the window's
// drawing stored (a gridded page in its view mapping, a scattered-point page in its metrics), where it was dropped;
// without a stored projection (zoom 0) nothing moves.
TEST_F(NoteLayoutTest, DraggedNotesOnA3DViewMoveThroughTheStoredProjection) {
  PlotDocument &d = doc();
  d.Settled.View3D = 1;
  d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10, d.Settled.ExtentYLow[1] = -5, d.Settled.ExtentYHigh[1] = 5,
  d.Settled.ExtentZLow = 0, d.Settled.ExtentZHigh = 4;
  d.ScaleFactorX = 1, d.ScaleFactorY = 2, d.ScaleFactorZ = 0;
  d.Azimuth = 30, d.Elevation = 25;
  // Both document kinds run without perspective, with it, and with zoom 0, which stands for a
  // missing projection.
  const struct {
    int32_t kind;
    double perspective, zoom;
  } cases[] = {{kKindGrid, 0, 20},      {kKindGrid, 3, 15.5},      {kKindGrid, 0, 0},
               {kKindScattered, 0, 20}, {kKindScattered, 3, 15.5}, {kKindScattered, 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " perspective " << c.perspective << " zoom " << c.zoom);
    d.DocumentKind = c.kind;
    d.Perspective = c.perspective;
    // The other record holds a projection that would land the note elsewhere.
    d.Drawn.Metrics = KORVEX_METRICS{};
    d.Drawn.DisplayView3DMapping = View3DMapping{};
    if (c.kind == kKindGrid) {
      View3DMapping &m = d.Drawn.DisplayView3DMapping;
      m.left = 250, m.top = 120, m.pxMin = -8, m.pyMax = 6;
      m.sx = d.ScaleFactorX, m.sy = d.ScaleFactorY, m.sz = d.ScaleFactorZ, m.s = c.zoom;
      d.Drawn.Metrics.PlotX0 = 10, d.Drawn.Metrics.PlotY1 = 10, d.Drawn.Metrics.ViewScale3D = 3;
    } else {
      d.Drawn.Metrics.PlotX0 = 250, d.Drawn.Metrics.PlotY1 = 120, d.Drawn.Metrics.XLow = -8, d.Drawn.Metrics.YHigh = 6;
      d.Drawn.Metrics.XScale3D = d.ScaleFactorX, d.Drawn.Metrics.YScale3D = d.ScaleFactorY,
      d.Drawn.Metrics.ZScale3D = d.ScaleFactorZ;
      d.Drawn.Metrics.ViewScale3D = c.zoom;
      d.Drawn.DisplayView3DMapping.left = 10, d.Drawn.DisplayView3DMapping.top = 10, d.Drawn.DisplayView3DMapping.s = 3;
    }
    NoteRecord note = Note("x", 4, 1);
    note.Flags |= kNoteDataSpace;
    note.PosZ = 3;
    const View3D view = kv_View3D(d);
    double before[3], after[3];
    // The y passed in is 2 because PosY 1 is multiplied by ScaleFactorY 2; ScaleFactorX 1 leaves x
    // at 4.
    kv_Project3D(view, 4, 2, 3, before);
    kv_PositionNoteWindow(1, note, RECT{300, 200, 320, 220});
    if (c.zoom == 0) {
      EXPECT_EQ(kv_PackedValue(note.PosX), 4);
      EXPECT_EQ(kv_PackedValue(note.PosY), 1);
      EXPECT_EQ(kv_PackedValue(note.PosZ), 3);
      continue;
    }
    kv_Project3D(view, note.PosX, 2 * note.PosY, note.PosZ, after);
    // Repeats the mapping from projected to window coordinates. At zoom 20 the drop at (300, 200)
    // needs after[0] = 50 / 20 - 8 = -5.5 and after[1] = 6 - 80 / 20 = 2.
    EXPECT_NEAR((after[0] + 8) * c.zoom + 250, 300, 1e-6);
    EXPECT_NEAR((6 - after[1]) * c.zoom + 120, 200, 1e-6);
    // The third projected component is the depth in the view, which must be the same before and
    // after the drag.
    EXPECT_NEAR(after[2], before[2], 1e-9);
  }
}

}  // namespace
