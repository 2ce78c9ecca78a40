// The mouse over a document window of the frame started in this process, driven by injected input: the status
// read-out, the zoom band, the wheel, the zoom history, panning, dragging the legend and double-clicks.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "dialog_driver.h"
#include "axes/scale_transforms.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "axes/calendar_steps.h"
#include "axes/number_format.h"
#include "support/command_ids.h"
#include "menucommands/context_menus.h"
#include "document_mouse_fixture.h"
#include "mouse/mouse_state.h"
#include "pictures/image_library.h"
#include "heldpictures/held_pictures.h"
#include "support/document_refresh.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "text/note_chain.h"
#include "text/notes.h"
#include "undo/undo.h"
#include "documents/drawn_boxes.h"
#include "files/picture_files.h"
#include "figure_checks.h"
#include "figure_labels.h"
#include "figure_outputs.h"

namespace {

// What the window showed while the band was up, taken by a timer inside the zoom loop, which then ends the loop
// with the key given.
std::vector<uint32_t> g_during;
HWND g_observed = nullptr;
UINT g_endKey = VK_ESCAPE;
void CALLBACK TakeBand(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_during = DocumentMouseTest::WindowPixels(g_observed);
  winport_inject_key(g_endKey, TRUE, 0);
  winport_inject_key(g_endKey, FALSE, 0);
}

TEST_F(DocumentMouseTest, MovingOverThePlotShowsTheCoordinates) {
  const POINT points[] = {Middle(), {Doc().Drawn.PlotArea.left + 5, Doc().Drawn.PlotArea.bottom - 5}};
  for (const POINT p : points) {
    MoveTo(p);
    Pump();
    EXPECT_EQ(kv_StatusBar().StatusTextId, -2);
    double x = 0, y = 0;
    char rest = 0;
    ASSERT_EQ(std::sscanf(kv_StatusBar().StatusText, "X=%lf, Y=%lf%c", &x, &y, &rest), 2) << kv_StatusBar().StatusText;
    const double xstep = std::abs(DataX({p.x + 1, p.y}) - DataX(p)), ystep = std::abs(DataY({p.x, p.y + 1}) - DataY(p));
    EXPECT_NEAR(x, DataX(p), xstep) << kv_StatusBar().StatusText;
    EXPECT_NEAR(y, DataY(p), ystep) << kv_StatusBar().StatusText;
  }
  if (Doc().Drawn.LegendBox.right > Doc().Drawn.LegendBox.left) {
    MoveTo(Centre(Doc().Drawn.LegendBox));
    Pump();
    EXPECT_EQ(kv_StatusBar().StatusTextId, 12291);
  }
  MoveTo({2, 2});
  Pump();
  EXPECT_EQ(kv_StatusBar().StatusTextId, 0);
}

TEST_F(DocumentMouseTest, ADragZoomsToTheRectangleAndZoomOutStepsBack) {
  const double xlo = Doc().Settled.ExtentXLow, xhi = Doc().Settled.ExtentXHigh, ylo = Doc().Settled.ExtentYLow[1],
               yhi = Doc().Settled.ExtentYHigh[1];
  const POINT m = Middle();
  const POINT a{m.x - 100, m.y - 60}, b{m.x + 80, m.y + 50};
  const double ax = DataX(a), bx = DataX(b), ay = DataY(a), by = DataY(b);
  Drag(a, b);
  Command(IDM_ZOOMIN);
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentXLow, ax);
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentXHigh, bx);
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentYLow[1], by);
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentYHigh[1], ay);
  EXPECT_EQ(Doc().ZoomState, 1);
  EXPECT_EQ(Doc().Zoomed, 1);
  EXPECT_EQ(kv_Mouse().Tracking, 0);
  Draw();
  // Drawn, the band widens to round ticks; a step back returns to it as shown.
  const double first[2] = {Doc().Settled.ExtentXLow, Doc().Settled.ExtentXHigh};

  // A second band inside the first, then back one step and back to all.
  Drag({m.x - 20, m.y - 20}, {m.x + 20, m.y + 20});
  Command(IDM_ZOOMIN);
  EXPECT_EQ(Doc().ZoomState, 2);
  EXPECT_LT(Doc().Settled.ExtentXHigh - Doc().Settled.ExtentXLow, first[1] - first[0]);
  Command(IDM_ZOOMOUT);
  EXPECT_EQ(Doc().ZoomState, 1);
  EXPECT_EQ(Doc().Settled.ExtentXLow, first[0]);
  EXPECT_EQ(Doc().Settled.ExtentXHigh, first[1]);
  Command(IDM_ZOOMOUT);
  EXPECT_EQ(Doc().ZoomState, 0);
  EXPECT_EQ(Doc().Zoomed, 0);
  Draw();
  EXPECT_EQ(Doc().Settled.ExtentXLow, xlo);
  EXPECT_EQ(Doc().Settled.ExtentXHigh, xhi);
  EXPECT_EQ(Doc().Settled.ExtentYLow[1], ylo);
  EXPECT_EQ(Doc().Settled.ExtentYHigh[1], yhi);
}

// The band is drawn as the outline of the rectangle and nothing else, and Escape takes it away pixel for pixel.
TEST_F(DocumentMouseTest, TheRubberBandIsDrawnAndErasedExactly) {
  RECT client{};
  GetClientRect(window_, &client);
  const std::vector<uint32_t> before = WindowPixels(window_);
  const POINT m = Middle();
  const POINT a{m.x - 70, m.y - 40}, b{m.x + 60, m.y + 30};
  MoveTo(a);
  Button(true);
  MoveTo({m.x, m.y});
  MoveTo(b);
  g_observed = window_;
  g_during.clear();
  SetTimer(nullptr, 0, 200, TakeBand);
  Command(IDM_ZOOMIN);
  Button(false);
  Pump();
  ASSERT_EQ(g_during.size(), before.size());
  size_t changed = 0;
  for (LONG y = 0; y < client.bottom; ++y)
    for (LONG x = 0; x < client.right; ++x) {
      const size_t i = static_cast<size_t>(y * client.right + x);
      if ((before[i] & 0xFFFFFF) == (g_during[i] & 0xFFFFFF)) continue;
      ++changed;
      const bool onOutline =
          ((x == a.x || x == b.x) && y >= a.y && y <= b.y) || ((y == a.y || y == b.y) && x >= a.x && x <= b.x);
      EXPECT_TRUE(onOutline) << x << "," << y;
    }
  EXPECT_GT(changed, static_cast<size_t>(2 * (b.x - a.x)));  // the band was there
  EXPECT_EQ(PixelDifferences(before, WindowPixels(window_)), 0u);
  EXPECT_EQ(Doc().ZoomState, 0);
}

// The wheel halves both shown ranges and keeps the value under the pointer (away from the middle) under it, once
// the zoomed plot is drawn.
TEST_F(DocumentMouseTest, TheWheelZoomsAboutThePointerAndBack) {
  const double xlo = Doc().Settled.ExtentXLow, xhi = Doc().Settled.ExtentXHigh, ylo = Doc().Settled.ExtentYLow[1],
               yhi = Doc().Settled.ExtentYHigh[1];
  const POINT m{Middle().x + 97, Middle().y - 61};
  const double cx = DataX(m), cy = DataY(m);
  const double xpixel = std::abs(DataX({m.x + 1, m.y}) - cx), ypixel = std::abs(DataY({m.x, m.y + 1}) - cy);
  MoveTo(m);
  Pump();
  winport_inject_mouse_wheel(120, 0);
  Pump();
  EXPECT_EQ(Doc().ZoomState, 1);
  ASSERT_TRUE(PumpUntil([] { return kv_Document(1)->Settled.PlotBitmap != 0; }));  // the zoomed plot is drawn
  EXPECT_NEAR(Doc().Settled.ExtentXHigh - Doc().Settled.ExtentXLow, (xhi - xlo) / 2, 1e-9 * (xhi - xlo));
  EXPECT_NEAR(Doc().Settled.ExtentYHigh[1] - Doc().Settled.ExtentYLow[1], (yhi - ylo) / 2, 1e-9 * (yhi - ylo));
  EXPECT_NEAR(DataX(m), cx, xpixel);
  EXPECT_NEAR(DataY(m), cy, ypixel);
  winport_inject_mouse_wheel(-120, 0);
  Pump();
  EXPECT_EQ(Doc().ZoomState, 0);
  EXPECT_EQ(Doc().Zoomed, 0);
}

// A calendar-date axis set from its later date to its earlier, zoomed by the wheel about a point off its middle and
// printed: each date label stands where its day belongs, none beyond the zoomed extents, later dates to the left.
TEST_F(DocumentMouseTest, AReversedCalendarAxisZoomedByTheWheelPrintsEachDateAtItsPlace) {
  PlotDocument &doc = Doc();
  for (int i = 1; i <= 5; ++i) kv_X(doc, i, 1) = 45000 + 60.0 * (i - 1);  // 15 March 2023, every 60 days
  doc.NumberFormatX = 6;
  doc.Settled.ExtentXLow = doc.ManualXLow = 45240;
  doc.Settled.ExtentXHigh = doc.ManualXHigh = 45000;
  doc.Settled.ExtentYLow[1] = doc.ManualYLow[1] = 0;
  doc.Settled.ExtentYHigh[1] = doc.ManualYHigh[1] = 40;
  doc.ManualScaleFlags = 255;
  doc.Settled.PlotBitmap = 0;
  Draw();
  const RECT &area = Doc().Drawn.PlotArea;
  MoveTo({area.left + (area.right - area.left) / 3, (area.top + area.bottom) / 2});
  Pump();
  winport_inject_mouse_wheel(120, 0);
  Pump();
  ASSERT_EQ(Doc().ZoomState, 1);
  ASSERT_TRUE(PumpUntil([] { return kv_Document(1)->Settled.PlotBitmap != 0; }));
  const double from = Doc().Settled.ExtentXLow, to = Doc().Settled.ExtentXHigh;
  ASSERT_GT(from, to);
  const WordPage page = FigureWords(FigureOutput::kPrinted, 1, home_);
  const AxisLabels labels = BottomAxisLabels(page, SerialDay);
  EXPECT_EQ(FaultLines(DirectionFaults(labels, true)), "");
  EXPECT_EQ(FaultLines(PlacementFaults(labels, AxisScale::kLinear)), "");
  EXPECT_EQ(FaultLines(BeyondFaults(labels, from, to)), "");
  if (HasFailure()) ADD_FAILURE() << "extents " << from << " to " << to << "; the words read:\n" << Listed(page);
}

TEST_F(DocumentMouseTest, ADragInsideThePlotPansByWholeTicks) {
  const double xlo = Doc().Settled.ExtentXLow, xhi = Doc().Settled.ExtentXHigh, step = Doc().Settled.TickInterval[1];
  ASSERT_GT(step, 0);
  const POINT m = Middle();
  HandDrag(m, {m.x - 120, m.y});
  EXPECT_EQ(Doc().Zoomed, 1);
  const double moved = Doc().Settled.ExtentXLow - xlo;
  EXPECT_GT(moved, 0);
  EXPECT_NEAR(moved / step, std::round(moved / step), 1e-9);
  EXPECT_DOUBLE_EQ(Doc().Settled.ExtentXHigh - Doc().Settled.ExtentXLow, xhi - xlo);
  Draw();
  Command(IDM_UNDO);
  Pump();
  EXPECT_EQ(Doc().Settled.ExtentXLow, xlo);
}

TEST_F(DocumentMouseTest, DraggingTheLegendMovesIt) {
  const RECT box = Doc().Drawn.LegendBox;
  ASSERT_GT(box.right, box.left) << "the plot shows a legend";
  const POINT c = Centre(box);
  HandDrag(c, {c.x + 60, c.y + 40});
  Draw();
  EXPECT_NEAR(Doc().Drawn.LegendBox.left, box.left + 60, 2);
  EXPECT_NEAR(Doc().Drawn.LegendBox.top, box.top + 40, 2);
  EXPECT_EQ(Doc().Changed, 1);
}

// The colour key of a vector curve is a note of the document: dragged, its note moves, and undo puts it back.
TEST_F(DocumentMouseTest, DraggingTheColourKeyMovesItsNoteAndUndoPutsItBack) {
  PlotDocument &doc = Doc();
  int result = 0;
  kv_AllocateCurves(1, 3, 32, result);
  ASSERT_EQ(result, 1);
  Plotted();
  for (int c = 2; c <= 3; ++c) {
    doc.NumPoints[c] = 5;
    for (int i = 1; i <= 5; ++i) kv_X(doc, i, c) = 10 * (i - 1), kv_Y(doc, i, c) = 10 * i;
    doc.LineType[c] = 1;
  }
  doc.NumCurves = 3;
  doc.Vectors[1].AngleCurve = 2;
  doc.Vectors[1].MagnitudeCurve = 3;
  doc.HoldsVectorAngles[2] = doc.HoldsVectorMagnitudes[3] = 1;
  doc.VectorPlotOptions |= 0x20;
  doc.ExtentsState = 0;
  const int32_t allow_undo = g_AllowUndo;
  g_AllowUndo = 1;
  Draw();
  ASSERT_EQ(doc.NumNotes, 1);
  const uint32_t key = doc.FirstNote;
  const RECT box = kv_DrawnNoteBox(doc, key);
  ASSERT_GT(box.right, box.left) << "the key is drawn";
  const double x = kv_PackedValue(kv_NoteAt(key)->PosX), y = kv_PackedValue(kv_NoteAt(key)->PosY);
  const POINT c = Centre(box);
  HandDrag(c, {c.x + 30, c.y + 40});
  Draw();
  const RECT moved = kv_DrawnNoteBox(doc, doc.FirstNote);
  EXPECT_NEAR(moved.left, box.left + 30, 2);
  EXPECT_NEAR(moved.top, box.top + 40, 2);
  kv_UndoStep(1);
  Draw();
  ASSERT_EQ(doc.NumNotes, 1);
  EXPECT_EQ(kv_PackedValue(kv_NoteAt(doc.FirstNote)->PosX), x);
  EXPECT_EQ(kv_PackedValue(kv_NoteAt(doc.FirstNote)->PosY), y);
  EXPECT_NEAR(kv_DrawnNoteBox(doc, doc.FirstNote).left, box.left, 2);
  kv_UndoPurgeFiles(1);
  g_AllowUndo = allow_undo;
  kv_DeleteAllNotes(1);
}

// A triangle plot's legend at its own place slides clear of the triangle; dropped over the triangle by the user, it
// stays where it was dropped, drawing after drawing.
TEST_F(DocumentMouseTest, ALegendDroppedOverATriangleStaysWhereItWasDropped) {
  Doc().ScaleType = 14;
  Draw();
  const RECT box = Doc().Drawn.LegendBox;
  ASSERT_GT(box.right, box.left) << "the plot shows a legend";
  const double *r = Doc().Drawn.PlotRect;  // the triangle's corners: (r[0], r[1]), (r[2], r[1]), its apex at r[3]
  const POINT inside{static_cast<LONG>((r[0] + r[2]) / 2), static_cast<LONG>((2 * r[1] + r[3]) / 3)};
  const POINT c = Centre(box);
  HandDrag(c, inside);
  for (int drawing = 0; drawing < 2; ++drawing) {
    Draw();
    EXPECT_NEAR(Doc().Drawn.LegendBox.left, box.left + inside.x - c.x, 2) << drawing;
    EXPECT_NEAR(Doc().Drawn.LegendBox.top, box.top + inside.y - c.y, 2) << drawing;
  }
}

TEST_F(DocumentMouseTest, DoubleClickingTheLegendOpensItsDialog) {
  const RECT box = Doc().Drawn.LegendBox;
  ASSERT_GT(box.right, box.left);
  DialogDriver driver;
  driver.When("LEGEND", [](DialogControls &d) {
    d.SetText(144, "Clicked");
    d.Press(IDOK);
  });
  DoubleClick(Centre(box));
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"LEGEND 1"});
  EXPECT_EQ(std::string(Doc().Lname, 7), "Clicked");
  EXPECT_EQ(Doc().Changed, 1);
}

// A double-click on a placed picture opens the picture dialog on that picture, through the frame's Edit Picture.
TEST_F(DocumentMouseTest, DoubleClickingAPictureOpensItsDialog) {
  PlotDocument &d = Doc();
  for (int k = 1; k <= 2; ++k) {
    PlacedImage &picture = d.Settled.PlacedImages[k];
    picture = PlacedImage{};
    std::snprintf(picture.ImagePath, sizeof picture.ImagePath, "%s/picture%d.png", testing::TempDir().c_str(), k);
    FIBITMAP *bitmap = FreeImage_Allocate(4, 4, 24);
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, picture.ImagePath));
    FreeImage_Unload(bitmap);
    kv_GetDIB_(nullptr, picture.ImageHandle, picture.ImagePath);
    ASSERT_NE(picture.ImageHandle, 0u);
    picture.ImageX = 0.2 + 1.5 * (k - 1), picture.ImageY = 0.2;  // inches from the plot's top left corner
    picture.ImageWidth = picture.ImageHeight = 1;
    picture.Opacity = 255;
  }
  d.NumPlacedImages = 2;
  Draw();
  const RECT second = d.Settled.PlacedImages[2].ScreenRect;
  ASSERT_GT(second.right, second.left) << "the picture is drawn";
  DialogDriver driver;
  std::string shown;
  driver.When("IMAGE", [&shown](DialogControls &dialog) {
    shown = dialog.Text(144);
    dialog.Press(IDCANCEL);
  });
  DoubleClick(Centre(second));
  Pump();
  EXPECT_EQ(shown, "2");
  EXPECT_EQ(kv_ContextTarget().ContextImage, 2);
  kv_DeleteDocumentPictures(Doc());
  for (PlacedImage &picture : Doc().Settled.PlacedImages) picture = PlacedImage{};
  Doc().NumPlacedImages = 0;
  kv_ContextTarget().ContextImage = 0;
}

TEST_F(DocumentMouseTest, DoubleClickingACustomAxisLabelOpensTheLabelsDialog) {
  AxisTextLabel &label = Doc().AxisTextLabels[1];
  label.Value = (Doc().Settled.ExtentXLow + Doc().Settled.ExtentXHigh) / 2;
  std::snprintf(label.Text, sizeof label.Text, "Mark");
  label.Axis = 0;
  label.Offset = 0;
  Doc().NumAxisTextLabels = 1;
  Draw();
  const RECT box = Doc().Drawn.AxisLabelHitRects[1];
  ASSERT_GT(box.right, box.left) << "the label is drawn";
  DialogDriver driver;
  driver.When("XLABEL", [](DialogControls &d) {
    EXPECT_EQ(d.Text(164), "Mark");
    d.SetText(164, "Edited");
    d.Press(IDOK);
  });
  DoubleClick(Centre(box));
  EXPECT_EQ(driver.Results(), std::vector<std::string>{"XLABEL 1"});
  EXPECT_EQ(std::string(Doc().AxisTextLabels[1].Text), "Edited");
  EXPECT_EQ(Doc().Changed, 1);
}

// A right click opens the menu of what lies under the pointer; the item chosen by keys reaches the frame.
TEST_F(DocumentMouseTest, RightClickMenusCarryTheirCommandsToTheFrame) {
  struct Case {
    const char *what;
    POINT at;
    int downs;  // arrow presses before Return
    void (*check)(const PlotDocument &, const std::string &log);
  } cases[] = {
      {"legend: Frame", Centre(Doc().Drawn.LegendBox), 1,
       [](const PlotDocument &d, const std::string &) { EXPECT_EQ(d.LegendFlags & 1, 1); }},
      {"legend: Opaque", Centre(Doc().Drawn.LegendBox), 2,
       [](const PlotDocument &d, const std::string &) { EXPECT_EQ(d.LegendFlags & 2, 2); }},
      {"legend: Hide first curve", Centre(Doc().Drawn.LegendHitRects[1]), 6,
       [](const PlotDocument &d, const std::string &) { EXPECT_EQ(d.CurveHidden[1], 1); }},
      {"plot area: the second scale type", Middle(), 2,
       [](const PlotDocument &d, const std::string &log) { EXPECT_EQ(d.ScaleType, 2) << log; }},
      {"beside the plot: the frame's Box Around Curves item",
       {Doc().Drawn.PlotArea.right + 2, (Doc().Drawn.PlotArea.top + Doc().Drawn.PlotArea.bottom) / 2},
       3,
       [](const PlotDocument &d, const std::string &log) { EXPECT_EQ(d.GridType, 2) << log; }},
  };
  ASSERT_GT(Doc().Drawn.LegendBox.right, Doc().Drawn.LegendBox.left);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Doc().LegendFlags = 0;
    Draw();
    RightClickChoose(c.at, c.downs);
    c.check(Doc(), LayerLog());
  }
}

// On a logarithmic plot the plot-area menu ends with the Options menu's own "Log Scale Tick Labels" pop-up, whose
// items reach the frame; the frame's menu keeps the pop-up after the borrowed one is closed.
TEST_F(DocumentMouseTest, ALogPlotsMenuBorrowsTheLogTickLabelsPopup) {
  Doc().ScaleType = 2;
  Doc().LogTicks = 2;
  Draw();
  MoveTo(Middle());
  Pump();
  winport_inject_mouse_button(WINPORT_BUTTON_RIGHT, TRUE, 0);
  for (int k = 0; k < 17; ++k) {  // the 16 scale types, then the pop-up
    winport_inject_key(VK_DOWN, TRUE, 0);
    winport_inject_key(VK_DOWN, FALSE, 0);
  }
  for (UINT key : {VK_RIGHT, VK_RETURN}) {
    winport_inject_key(key, TRUE, 0);
    winport_inject_key(key, FALSE, 0);
  }
  winport_inject_mouse_button(WINPORT_BUTTON_RIGHT, FALSE, 0);
  Pump();
  Pump();
  EXPECT_EQ(Doc().LogTicks, 0) << LayerLog();  // "Powers of 10 Only"
  HMENU options = nullptr;
  HMENU bar = GetMenu(frame_);
  char text[64];
  for (int k = 0; k < GetMenuItemCount(bar); ++k)
    if (GetMenuStringA(bar, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION) > 0 &&
        std::string(text) == "&Options")
      options = GetSubMenu(bar, k);
  ASSERT_NE(options, nullptr);
  int items = -1;
  for (int k = 0; k < GetMenuItemCount(options); ++k)
    if (GetMenuStringA(options, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION) > 0 &&
        std::string(text) == "Log Scale &Tick Labels")
      items = GetMenuItemCount(GetSubMenu(options, k));
  EXPECT_EQ(items, 4);
}

// On a date axis with ticks a month or more apart, the limit a right click on the axis offers is the first day of the
// nearest month.
TEST_F(DocumentMouseTest, OnADateAxisTheOfferedLimitIsTheFirstOfTheNearestMonth) {
  for (int i = 1; i <= 5; ++i) kv_X(Doc(), i, 1) = 45000 + 30 * (i - 1);
  Doc().NumberFormatX = kFormatDate;
  Doc().ExtentsState = 0;
  Draw();
  const double interval = Doc().Settled.TickInterval[1];
  ASSERT_GT(interval, 20);
  ASSERT_LE(interval, 45);
  const RECT axis = Doc().Drawn.AxisHitRects[0];
  ASSERT_GT(axis.right, axis.left);
  const POINT at{Middle().x + 13, (axis.top + axis.bottom) / 2};
  const double v = DataX(at);
  RightClickChoose(at, 0);
  EXPECT_EQ(kv_ContextTarget().ContextAxis, 0);
  EXPECT_EQ(kv_RoundDateToMonth(static_cast<int32_t>(kv_ContextTarget().ContextX)),
            kv_ContextTarget().ContextX);  // a first of a month
  EXPECT_LE(std::abs(kv_ContextTarget().ContextX - v), 16);
}

}  // namespace
