#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "picture_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "painter/document_painter.h"
#include "painter/draw_to_dc.h"
#include "painter/plot_kinds.h"
#include "pixel_canvas.h"
#include "documents/drawing_settings.h"
#include "documents/scale_type_names.h"
#include "support/output_kind.h"
#include "support/status_bar.h"
#include "drawing/draw_context.h"
#include "text/note_chain.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

std::vector<char> Bytes(const PlotDocument &doc) {
  const char *p = reinterpret_cast<const char *>(&doc);
  return std::vector<char>(p, p + sizeof doc);
}

class PainterTest : public DocumentTest {
 protected:
  PlotDocument &doc(int n = 1) { return *g_DocTable[n]; }

  // Gives the document one point label "Peak" on curve 1's second point; false when its block could not be made.
  bool AddPeakLabel() {
    kv_GrowPointLabels(1);
    if (doc().LabelData == nullptr) return false;
    PointLabel &label = doc().LabelData[0];
    kv_InitPointLabel(label);
    label.Curve = 1, label.Point = 2;
    label.PositionX = 6, label.PositionY = 7;
    std::memcpy(label.Template, "Peak", 4);
    doc().NumPointLabels = 1;
    return true;
  }

  // Document n: one curve of the colour through (0,0), (5,8), (10,2) on a linear scale, with titles; room for the
  // curves and points.
  void MakeCurve(int n, COLORREF colour, int curves = 1, int points = 3) {
    int result = 0;
    kv_AllocateCurves(n, curves, points, result);
    ASSERT_NE(result, 0);
    PlotDocument &d = doc(n);
    const double xs[] = {0, 5, 10}, ys[] = {0, 8, 2};
    for (int i = 0; i < 3; ++i) kv_X(d, i + 1, 1) = xs[i], kv_Y(d, i + 1, 1) = ys[i];
    d.ScaleType = 1;
    d.NumCurves = 1;
    d.FirstCurveShown = d.LastCurveShown = 1;
    d.NumPoints[1] = 3;
    d.DataXMin = d.Settled.YDataLow[1] = 0;
    d.DataXMax = d.Settled.YDataHigh[1] = 10;
    d.LineType[1] = 1;
    d.LineWidth[1] = 10;
    d.CurveColor[1] = static_cast<int32_t>(colour);
    d.CurveHidden[1] = 0;
    d.bkPlotColor = -1;  // the plot area shows the white canvas
    std::snprintf(d.Title1, sizeof d.Title1, "Title of $NC");
    std::snprintf(d.Legend[1], sizeof d.Legend[1], "Curve $NC");
  }
  bool Paint(PixelCanvas &canvas, DrawPurpose purpose = DrawPurpose::Window, int resolution = 0) {
    HDC dc = canvas.dc();
    return kv_DrawDocumentToDC(
        kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, purpose, resolution));
  }
  // A note of document 1 anchored at the middle of the plot, with its handle; nullptr when it cannot be added.
  NoteRecord *MiddleNote(int32_t flags, uint32_t &handle) {
    int count = 0;
    if (kv_AddNote(1, handle, count) == 0) return nullptr;
    NoteRecord *note = kv_NoteAt(handle);
    note->Flags = flags;
    note->PosX = 0.5, note->PosY = 0.5;
    return note;
  }
  // Values the set-up of a drawing works out, put into a record: from the copy a picture drew in, or made up.
  using Values = std::function<void(PlotDocument &record, const PlotDocument *drawn)>;

  // A picture of document 1 drawn from the copy, twice: once while the record holds the values a picture of the
  // same size works out, once while it holds made-up ones. The two pictures are the same and the record keeps
  // every byte.
  void ExpectPictureOfTheCopy(const Values &values) {
    PixelCanvas first(320, 240), settled(320, 240), picture(320, 240);
    HDC dc = first.dc();
    std::unique_ptr<const PlotDocument> drawn;
    ASSERT_TRUE(kv_DrawDocument(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 319, 239}, DrawPurpose::Picture), &drawn));
    values(doc(), drawn.get());
    ASSERT_TRUE(Paint(settled, DrawPurpose::Picture));
    values(doc(), nullptr);
    const std::vector<char> before = Bytes(doc());
    ASSERT_TRUE(Paint(picture, DrawPurpose::Picture));
    EXPECT_TRUE(picture.samePixels(settled));
    EXPECT_TRUE(Bytes(doc()) == before);
  }
  // The plot rectangle of the drawing, or a three-pixel square in the corner.
  static void PlotRectOf(PlotDocument &record, const PlotDocument *drawn) {
    const double made_up[4] = {0, 3, 3, 0};
    std::copy_n(drawn != nullptr ? drawn->Drawn.PlotRect : made_up, 4, record.Drawn.PlotRect);
  }
  static int Count(const PixelCanvas &canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.at(x, y) == colour;
    return n;
  }
};

TEST_F(PainterTest, EachDocumentPicksTheRowOfItsKind) {
  struct {
    int kind, method, view3d, scale;
    PlotKindId row;
    const char *name;
  } cases[] = {
      {3, 2, 0, 1, PlotKindId::Waterfall, "waterfall plot"},
      {3, 3, 0, 1, PlotKindId::Surface, "surface plot"},
      {3, 4, 0, 1, PlotKindId::Bar3D, "3D bar plot"},
      {3, 0, 0, 1, PlotKindId::Contour, "contour plot"},
      {3, 1, 0, 1, PlotKindId::Contour, "contour plot"},
      {3, 0, 1, 1, PlotKindId::Surface, "surface plot"},
      {4, 3, 0, 1, PlotKindId::MeshWireframe, "mesh wireframe plot"},
      {4, 4, 1, 1, PlotKindId::MeshSurface, "mesh surface plot"},
      {4, 0, 0, 1, PlotKindId::MeshContour, "mesh contour plot"},
      {8, 3, 0, 1, PlotKindId::MeshContour, "mesh contour plot"},
      {8, 0, 1, 1, PlotKindId::MeshSurface, "mesh surface plot"},
      {7, 0, 0, 1, PlotKindId::PatchSurface, "patch surface plot"},
      {9, 0, 1, 9, PlotKindId::PatchSurface, "patch surface plot"},
      {6, 0, 0, 9, PlotKindId::OneD, "one-dimensional plot"},
      {0, 0, 0, 1, PlotKindId::XY, "XY plot"},
      {0, 0, 0, 8, PlotKindId::XY, "XY plot"},
      {0, 0, 0, 14, PlotKindId::XY, "XY plot"},
      {0, 2, 1, 16, PlotKindId::XY, "XY plot"},
      {5, 0, 0, 3, PlotKindId::XY, "XY plot"},
      {-3, 0, 0, 1, PlotKindId::XY, "XY plot"},
      {0, 0, 0, 9, PlotKindId::BarChart, "bar chart"},
      {5, 0, 0, 9, PlotKindId::BarChart, "bar chart"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.method << " " << c.view3d << " " << c.scale);
    PlotDocument &d = doc();
    d.DocumentKind = c.kind;
    d.ContourMethod = c.method;
    d.Settled.View3D = c.view3d;
    d.ScaleType = static_cast<uint8_t>(c.scale);
    const PlotKind &row = kv_ChoosePlotKind(d);
    EXPECT_EQ(row.id, c.row);
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(row.renderer != nullptr,
              c.row == PlotKindId::XY || c.row == PlotKindId::Contour || c.row == PlotKindId::MeshContour ||
                  c.row == PlotKindId::OneD || c.row == PlotKindId::BarChart || c.row == PlotKindId::Surface ||
                  c.row == PlotKindId::Bar3D || c.row == PlotKindId::Waterfall || c.row == PlotKindId::MeshWireframe ||
                  c.row == PlotKindId::MeshSurface || c.row == PlotKindId::PatchSurface);
  }
}

// Shaded grids and scattered points, and grids of a style no word accepts (which draw as shaded), make no metafile
// picture: their bands would be painted pixel by pixel at metafile resolution.
TEST_F(PainterTest, OnlyUnshadedContourStylesMakeVectorPictures) {
  struct {
    int kind, method;
    bool vector;
  } cases[] = {
      {3, 0, false}, {3, 6, false}, {3, 7, false}, {3, -1, false}, {3, 5, false}, {4, 0, false},
      {4, 7, false}, {3, 1, true},  {3, 3, true},  {3, 2, true},   {4, 1, true},  {0, 7, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.method);
    PlotDocument &d = doc();
    d.DocumentKind = c.kind;
    d.ContourMethod = c.method;
    d.Settled.View3D = 0;
    d.ScaleType = 1;
    EXPECT_EQ(kv_MakesVectorPicture(d), c.vector);
  }
}

// A drawing that cannot be made (a document of data sets without nodes, a document that does not exist) fails
// with its reason in the error log and nothing on the canvas.
TEST_F(PainterTest, ADrawingThatCannotBeMadeFailsAndDrawsNothing) {
  MakeCurve(1, kRed);
  doc().DocumentKind = kKindXYZSets;
  doc().NumNodes = 0;
  PixelCanvas canvas(160, 120);
  EXPECT_FALSE(Paint(canvas));
  EXPECT_EQ(canvas.inked(), 0);
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("Document 1 has no data sets to draw in 3D"), std::string::npos);
  EXPECT_FALSE(kv_DrawDocumentToDC(kv_MakeDrawRequest(5, nullptr, nullptr, RECT{}, DrawPurpose::Picture)));
  EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find("No document 5 to draw"), std::string::npos);
}

// A renderer that finds nothing to draw stops with its reason for the error log, without a beep or a box of its
// own; the painter logs it once and its caller shows nothing more.
TEST_F(PainterTest, ARendererWithNothingToDrawGivesItsReasonForTheErrorLog) {
  struct Case {
    std::function<void(PlotDocument &)> set;
    const char *reason;
  };
  const Case cases[] = {
      {[](PlotDocument &d) { d.DocumentKind = kKindXYZSets, d.NumNodes = 0; },
       "Document 1 has no data sets to draw in 3D"},
      {[](PlotDocument &d) { d.DocumentKind = kKindOneD, d.NumCurves = 0; }, "Document 1 has no group to draw"},
      {[](PlotDocument &d) { d.DocumentKind = kKindGrid, d.ContourMethod = 0, d.Settled.View3D = 0; },
       "Document 1 has no grid of two or more nodes each way to contour"},
      {[](PlotDocument &d) { d.DocumentKind = kKindGrid, d.ContourMethod = 2; },
       "No grid of two or more nodes each way to draw as a waterfall"},
      {[](PlotDocument &d) { d.DocumentKind = kKindGrid, d.ContourMethod = 4; },
       "No grid of two or more nodes each way to draw as 3D bars"},
      {[](PlotDocument &d) { d.DocumentKind = kKindScattered, d.ContourMethod = 3, d.Settled.View3D = 1; },
       "Document 1 has no triangle mesh to draw in 3D"},
      {[](PlotDocument &d) {
         d.DocumentKind = kKindXY, d.ScaleType = 3, d.Settled.ExtentXLow = 0, d.Settled.ExtentXHigh = 10;
       },
       "A logarithmic axis of scale type 3 has no extent above 0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reason);
    MakeCurve(1, kRed);
    c.set(doc());
    PixelCanvas canvas(160, 120);
    HDC dc = canvas.dc();
    const DrawRequest request = kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 159, 119}, DrawPurpose::Picture);
    const int beeps = beeps_;
    DrawContext context(request, doc());
    EXPECT_FALSE(kv_ChoosePlotKind(doc()).renderer(context));
    EXPECT_EQ(context.failure, c.reason);
    EXPECT_TRUE(context.failureLogged);
    EXPECT_EQ(beeps_, beeps);

    c.set(doc());
    std::string failure;
    EXPECT_FALSE(kv_DrawDocumentToDC(request, nullptr, nullptr, &failure));
    EXPECT_EQ(failure, "");
    EXPECT_NE(ReadFileText(home_ + "/errlog.txt").find(c.reason), std::string::npos);
    EXPECT_TRUE(boxes_.empty());
  }
}

TEST_F(PainterTest, AnXYDocumentIsDrawnAndSaysSo) {
  MakeCurve(1, kRed);
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_GT(Count(canvas, kRed), 50);
  EXPECT_STREQ(kv_StatusBar().StatusText, "");
}

// The window's drawing moves each note's push button to the top-left corner of the box it laid the note out in (a
// plot-space note at half the plot: the middle of the plot rectangle); a picture of another size, laid out in its
// copy, leaves the button where the window put it.
TEST_F(PainterTest, TheWindowsDrawingPlacesTheNoteButtonsAndAPictureLeavesThem) {
  MakeCurve(1, kRed);
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 700, 500, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  HWND button =
      CreateWindowExA(0, "BUTTON", "Note", WS_CHILD | BS_PUSHBUTTON, 0, 0, 40, 20, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  uint32_t handle = 0;
  NoteRecord *added = MiddleNote(kNoteHasText | kNoteButton, handle);
  ASSERT_NE(added, nullptr);
  NoteRecord &note = *added;
  note.ButtonWindow = kv_HandleId(button);
  const auto place = [&] {
    RECT r{};
    GetWindowRect(button, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    return POINT{r.left, r.top};
  };

  PixelCanvas window(320, 240);
  ASSERT_TRUE(Paint(window));
  const double *plot = doc().Drawn.PlotRect;
  const RECT box = kv_DrawnNoteBox(doc(), handle);
  EXPECT_NEAR(box.left, (plot[0] + plot[2]) / 2, 1);
  EXPECT_NEAR(box.top, (plot[1] + plot[3]) / 2, 1);
  const POINT placed = place();
  EXPECT_EQ(placed.x, box.left);
  EXPECT_EQ(placed.y, box.top);

  PixelCanvas picture(640, 480);
  ASSERT_TRUE(Paint(picture, DrawPurpose::Picture));
  EXPECT_EQ(place().x, placed.x);
  EXPECT_EQ(place().y, placed.y);
  DestroyWindow(parent);
}

// A picture of another size and a high-resolution bitmap lay out their notes and point labels in their copy: the
// boxes the mouse finds them by stay as the window drew them, while the window drawn at that other size would have
// moved them.
TEST_F(PainterTest, APictureLeavesTheBoxesOfTheWindowsNotesAndLabels) {
  MakeCurve(1, kRed);
  uint32_t handle = 0;
  NoteRecord *added = MiddleNote(kNoteHasText, handle);
  ASSERT_NE(added, nullptr);
  std::snprintf(added->Text, sizeof added->Text, "Note");
  ASSERT_TRUE(AddPeakLabel());
  const auto boxes = [&] {
    const RECT n = kv_DrawnNoteBox(doc(), handle), l = kv_DrawnLabelBox(doc(), 0);
    return std::vector<int32_t>{n.left, n.top, n.right, n.bottom, l.left, l.top, l.right, l.bottom};
  };

  PixelCanvas window(320, 240);
  ASSERT_TRUE(Paint(window));
  const std::vector<int32_t> drawn = boxes();
  ASSERT_LT(drawn[0], drawn[2]);
  ASSERT_LT(drawn[4], drawn[6]);
  PixelCanvas picture(640, 480), fine(320, 240);
  ASSERT_TRUE(Paint(picture, DrawPurpose::Picture));
  EXPECT_EQ(boxes(), drawn);
  ASSERT_TRUE(Paint(fine, DrawPurpose::Picture, 300));
  EXPECT_EQ(boxes(), drawn);

  PixelCanvas larger(640, 480);
  ASSERT_TRUE(Paint(larger));
  EXPECT_NE(boxes(), drawn);
}

// A record copied whole into another document's slot carries the first document's handle of its boxes: there it
// reads as not drawn, and its window drawn at another size lays out boxes of its own, leaving the first document's
// as its window drew them.
TEST_F(PainterTest, ARecordCopiedIntoAnotherDocumentLeavesTheFirstDocumentsBoxes) {
  MakeCurve(1, kRed);
  ASSERT_TRUE(AddPeakLabel());
  const auto sides = [](const RECT &r) { return std::vector<int32_t>{r.left, r.top, r.right, r.bottom}; };
  PixelCanvas window(320, 240);
  ASSERT_TRUE(Paint(window));
  const std::vector<int32_t> first = sides(kv_DrawnLabelBox(doc(1), 0));
  ASSERT_LT(first[0], first[2]);

  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  const auto own = std::make_unique<PlotDocument>(doc(2));
  doc(2) = doc(1);  // the same data and label blocks, and the first document's handle of boxes
  EXPECT_EQ(sides(kv_DrawnLabelBox(doc(2), 0)), sides(kNotDrawn));
  PixelCanvas larger(640, 480);
  HDC dc = larger.dc();
  ASSERT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(2, dc, dc, RECT{0, 0, 639, 479}, DrawPurpose::Window)));
  const std::vector<int32_t> second = sides(kv_DrawnLabelBox(doc(2), 0));
  EXPECT_LT(second[0], second[2]);
  EXPECT_NE(second, first);
  EXPECT_EQ(sides(kv_DrawnLabelBox(doc(1), 0)), first);
  doc(2) = *own;  // the blocks are document 1's to free
}

// A printer page and a high-resolution bitmap are drawn from a copy of the record: the record keeps every byte,
// while the same drawing on the document window lays the plot out in it.
// A bar chart is drawn by the XY renderer with a solid bar for each point.
TEST_F(PainterTest, ABarChartIsDrawnWithItsBars) {
  MakeCurve(1, kRed);
  doc().ScaleType = 9;
  doc().FillStyle[1] = 1;
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  PixelCanvas lines(240, 180);
  doc().ScaleType = 1;
  EXPECT_TRUE(Paint(lines));
  EXPECT_GT(Count(canvas, kRed), 4 * Count(lines, kRed));
}

TEST_F(PainterTest, PrinterAndHighResolutionDrawingsLeaveTheRecordByteForByte) {
  MakeCurve(1, kRed);
  doc().FirstCurveShown = 0;
  doc().LastCurveShown = 0;
  doc().SymbolFrequency[1] = 0;
  doc().UserSize = 1;
  doc().PlotWidth = 2;
  doc().PlotHeight = 1.5;
  const std::vector<char> before = Bytes(doc());

  HDC printer = CreateDCA(nullptr, "PDF", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
  const RECT page{0, 0, GetDeviceCaps(printer, HORZRES) - 1, GetDeviceCaps(printer, VERTRES) - 1};
  ASSERT_GT(page.right, 4000);
  EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, printer, printer, page, DrawPurpose::Picture)));
  DeleteDC(printer);
  EXPECT_TRUE(Bytes(doc()) == before);

  PixelCanvas hiRes(1200, 900);
  EXPECT_TRUE(Paint(hiRes, DrawPurpose::Picture, 300));
  EXPECT_GT(Count(hiRes, kRed), 200);
  EXPECT_TRUE(Bytes(doc()) == before);

  PixelCanvas window(1200, 900);
  EXPECT_TRUE(Paint(window));
  EXPECT_FALSE(Bytes(doc()) == before);  // the drawn part
  EXPECT_EQ(doc().FirstCurveShown, 0);
  EXPECT_EQ(doc().SymbolFrequency[1], 0);
  EXPECT_EQ(doc().PlotWidth, 2);
  // At 300 dpi (100 pixels an inch, three times the size) the two-inch plot is 600 pixels wide; on the window at
  // 96 dpi it is 192.
  auto redColumns = [](const PixelCanvas &c) {
    int first = c.width(), last = -1;
    for (int x = 0; x < c.width(); ++x)
      for (int y = 0; y < c.height(); ++y)
        if (c.at(x, y) == kRed) first = std::min(first, x), last = std::max(last, x);
    return last - first;
  };
  const int wide = redColumns(hiRes), narrow = redColumns(window);
  EXPECT_NEAR(wide, 600, 12);
  EXPECT_NEAR(narrow, 192, 4);
}

TEST_F(PainterTest, MetafileDrawingLeavesTheRecordAsItWas) {
  MakeCurve(1, kRed);
  doc().FirstCurveShown = 0;
  doc().SymbolUnits = 1;
  doc().SymbolSize[1] = 30;
  doc().ScaleType = 2;  // logarithmic Y: symbol sizes in data units are read as automatic
  doc().Settled.YDataLow[1] = 1;
  kv_Y(doc(), 1, 1) = 1;
  doc().Drawn.LinkCount = 4;
  const std::vector<char> before = Bytes(doc());
  PixelCanvas reference(16, 16);
  RECT bounds{0, 0, 5000, 4000};
  const std::string path = home_ + "/picture.emf";
  HDC emf = CreateEnhMetaFileA(reference.dc(), path.c_str(), &bounds, nullptr);
  ASSERT_NE(emf, nullptr);
  const DrawRequest request = kv_MakeDrawRequest(1, emf, reference.dc(), RECT{0, 0, 4999, 3999}, DrawPurpose::Picture);
  EXPECT_EQ(request.device.kind, kOutputEnhMetafile);
  EXPECT_EQ(request.device.metrics.PixelsPerInchX, 2540);
  EXPECT_TRUE(kv_DrawDocumentToDC(request));
  DeleteEnhMetaFile(CloseEnhMetaFile(emf));
  EXPECT_TRUE(Bytes(doc()) == before);
  // On the window the set-up stays in the record.
  PixelCanvas canvas(160, 120);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_EQ(doc().FirstCurveShown, 0);
  EXPECT_EQ(doc().Drawn.LinkCount, 0);
  EXPECT_EQ(doc().SymbolUnits, 1);
  EXPECT_EQ(doc().SymbolSize[1], 30);
}

// A picture of a document other than the active one reads only its own record: its zoomed extents stay as they are,
// and the points of a triangle plot land inside its own plot rectangle, not the active document's.
TEST_F(PainterTest, APictureOfAnotherDocumentReadsOnlyItsOwnRecord) {
  MakeCurve(1, kBlue);
  doc(1).Settled.ExtentXLow = doc(1).Settled.ExtentYLow[1] = 0;
  doc(1).Settled.ExtentXHigh = doc(1).Settled.ExtentYHigh[1] =
      10;  // never drawn: an empty plot rectangle at the corner
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  MakeCurve(2, kRed);
  const auto picture = [](PixelCanvas &canvas) {
    HDC dc = canvas.dc();
    return kv_MakeDrawRequest(2, dc, dc, RECT{0, 0, canvas.width() - 1, canvas.height() - 1}, DrawPurpose::Picture, 0);
  };
  std::unique_ptr<const PlotDocument> final;

  doc(2).Zoomed = 1;
  doc(2).Settled.ExtentXLow = doc(2).Settled.ExtentYLow[1] = 2;
  doc(2).Settled.ExtentXHigh = doc(2).Settled.ExtentYHigh[1] = 6;
  PixelCanvas zoomed(240, 200);
  ASSERT_TRUE(kv_DrawDocument(picture(zoomed), &final));
  EXPECT_EQ(final->Settled.ExtentXLow, 2);
  EXPECT_EQ(final->Settled.ExtentXHigh, 6);
  EXPECT_EQ(final->Settled.ExtentYLow[1], 2);
  EXPECT_EQ(final->Settled.ExtentYHigh[1], 6);

  doc(2).Zoomed = 0;
  doc(2).ScaleType = 14;    // values in percent: (0, 0), (5, 8), (10, 2) near the left corner
  doc(2).LegendFlags |= 4;  // no legend: the curve is all the red there is
  PixelCanvas triangle(240, 200);
  ASSERT_TRUE(kv_DrawDocument(picture(triangle), &final));
  const double *r = final->Drawn.PlotRect;  // x0, y0 (bottom), x1, y1 (top)
  const RECT red = triangle.boundsOf(kRed);
  ASSERT_LE(red.left, red.right);
  EXPECT_GE(red.left, r[0] - 3);
  EXPECT_LE(red.right, r[2] + 3);
  EXPECT_GE(red.top, r[3] - 3);
  EXPECT_LE(red.bottom, r[1] + 3);
}

TEST_F(PainterTest, DashesAreScaledForOneDrawingOnly) {
  MakeCurve(1, kRed);
  doc().LineType[1] = 3;
  doc().LineWidth[1] = 40;  // a dashed curve twice the 20-mil limit
  kv_ChangeDrawingSettings().PatternLengthMM = 9.0;
  PixelCanvas canvas(160, 120);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_DOUBLE_EQ(kv_DrawingSettings().PatternLengthMM, 9.0);
}

// Pixels between the curve's red and the white ground (pale reds), which anti-aliased lines leave.
int blended(const PixelCanvas &c) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const COLORREF p = c.at(x, y);
      n += GetGValue(p) > 0 && GetGValue(p) == GetBValue(p) && GetRValue(p) > GetGValue(p);
    }
  return n;
}

// The document's own switch, the first value of Shadows, smooths its drawing while the preference is off.
TEST_F(PainterTest, TheDocumentsOwnSwitchSmoothsItsDrawing) {
  MakeCurve(1, kRed);
  kv_ChangeDrawingSettings().AntiAliasPreference = 0;
  for (int on : {0, 1}) {
    SCOPED_TRACE(on);
    doc().ShadowParams[0] = on;
    PixelCanvas canvas(160, 120);
    EXPECT_TRUE(Paint(canvas));
    EXPECT_EQ(blended(canvas) > 10, on == 1) << blended(canvas);
  }
}

// A visible curve longer than the limit turns anti-aliasing off for the whole drawing.
TEST_F(PainterTest, LongCurvesTurnAntiAliasingOff) {
  MakeCurve(1, kRed, 2, 6000);
  PlotDocument &d = doc();
  d.NumCurves = d.LastCurveShown = 2;
  d.CurveColor[2] = static_cast<int32_t>(kBlue);
  d.LineWidth[2] = 10;
  for (int i = 1; i <= 6000; ++i) kv_X(d, i, 2) = 5, kv_Y(d, i, 2) = 5;
  kv_ChangeDrawingSettings().AntiAliasPreference = 1;
  const struct {
    int points, hidden;
    bool antiAliased;
  } cases[] = {{5000, 0, true}, {5001, 0, false}, {6000, 1, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.points);
    d.NumPoints[2] = c.points;
    d.CurveHidden[2] = c.hidden;
    PixelCanvas canvas(240, 180);
    EXPECT_TRUE(Paint(canvas));
    EXPECT_EQ(blended(canvas) > 0, c.antiAliased);
  }
  kv_ChangeDrawingSettings().AntiAliasPreference = 0;
}

// A zoom's kept extents belong to the zoomed document's window: pictures of another document, or its window, drawn
// before that window's redraw leave them to it; a picture of the zoomed document shows them as they stand without
// using them up. The window's redraw shows them as they stand once, and the next snaps outward again.
TEST_F(PainterTest, AZoomKeepsItsExtentsForItsOwnWindowWhateverIsDrawnBefore) {
  MakeCurve(1, kBlue);
  ASSERT_EQ(kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0), 2);
  MakeCurve(2, kRed);
  PlotDocument &zoomed = doc(1);
  zoomed.Zoomed = 1;
  zoomed.Settled.ExtentXLow = 1.95, zoomed.Settled.ExtentXHigh = 3.6;
  zoomed.Settled.ExtentYLow[1] = 2.25, zoomed.Settled.ExtentYHigh[1] = 5.45;
  zoomed.Settled.KeepTickStep = 1;  // as a zoom about the pointer leaves it for the redraw
  std::unique_ptr<const PlotDocument> final;
  const auto draw = [&final](int n, DrawPurpose purpose) {
    PixelCanvas canvas(240, 200);
    HDC dc = canvas.dc();
    return kv_DrawDocument(kv_MakeDrawRequest(n, dc, dc, RECT{0, 0, 239, 199}, purpose), &final);
  };
  const auto expectKept = [](const PlotDocument &d) {
    EXPECT_EQ(d.Settled.ExtentXLow, 1.95);
    EXPECT_EQ(d.Settled.ExtentXHigh, 3.6);
    EXPECT_EQ(d.Settled.ExtentYLow[1], 2.25);
    EXPECT_EQ(d.Settled.ExtentYHigh[1], 5.45);
  };
  ASSERT_TRUE(draw(2, DrawPurpose::Picture));
  ASSERT_TRUE(draw(2, DrawPurpose::Window));
  EXPECT_EQ(zoomed.Settled.KeepTickStep, 1);
  ASSERT_TRUE(draw(1, DrawPurpose::Picture));
  expectKept(*final);
  EXPECT_EQ(zoomed.Settled.KeepTickStep, 1);
  ASSERT_TRUE(draw(1, DrawPurpose::Window));
  expectKept(zoomed);
  EXPECT_EQ(zoomed.Settled.KeepTickStep, 0);
  ASSERT_TRUE(draw(1, DrawPurpose::Window));
  EXPECT_LT(zoomed.Settled.ExtentXLow, 1.95);
  EXPECT_GT(zoomed.Settled.ExtentYHigh[1], 5.45);
}

// The window's drawing writes none of the user's settings: what it derives lands in the drawn part, and a setting it
// needs in another form (the curves shown where the record holds 0, every point's symbol where the frequency is 0)
// is read so, by the rule every reader keeps. The bars lie along X, and the drawing says so in its drawn part.
TEST_F(PainterTest, TheWindowsDrawingWritesNoneOfTheUsersSettings) {
  MakeCurve(1, kRed);
  PlotDocument &d = doc();
  d.ScaleType = 9;
  d.BarChartOptions = 0x1000;
  d.FillStyle[1] = 1;
  d.FirstCurveShown = 0, d.LastCurveShown = 0;
  d.SymbolFrequency[1] = 0;
  d.CropPicture = 1;
  d.HorizontalBars = 5, d.DrawScale = 7, d.ImageScale = 0.25, d.CropRect = {1, 2, 3, 4};
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_GT(Count(canvas, kRed), 50);  // curve 1 is shown
  EXPECT_EQ(d.FirstCurveShown, 0);
  EXPECT_EQ(d.LastCurveShown, 0);
  EXPECT_EQ(d.SymbolFrequency[1], 0);
  EXPECT_EQ(d.HorizontalBars, 5);
  EXPECT_EQ(d.DrawScale, 7);
  EXPECT_EQ(d.ImageScale, 0.25);
  EXPECT_EQ(d.CropRect.left + d.CropRect.top + d.CropRect.right + d.CropRect.bottom, 1 + 2 + 3 + 4);
  EXPECT_EQ(d.Drawn.AxesSwapped, 1);
  EXPECT_EQ(d.Drawn.DrawScale, 1.0);  // a plot that fits its window is drawn at its size
}

// Symbol sizes in Y units on a scale whose Y axis is not linear count as automatic: each drawing reads them so, and
// the record keeps them as they were set.
TEST_F(PainterTest, SymbolSizesInYUnitsOnALogScaleAreDrawnAutomaticAndKept) {
  const auto red = [this](int32_t units, double size) {
    MakeCurve(1, kRed);
    PlotDocument &d = doc();
    kv_Y(d, 1, 1) = 1;
    d.Settled.YDataLow[1] = 1;
    d.ScaleType = kLinearLogScale;
    d.SymbolType[1] = 261;  // a filled square
    d.SymbolUnits = units;
    d.SymbolSize[1] = size;
    PixelCanvas canvas(240, 180);
    EXPECT_TRUE(Paint(canvas));
    EXPECT_EQ(d.SymbolUnits, units);
    EXPECT_EQ(d.SymbolSize[1], size);
    return Count(canvas, kRed);
  };
  const int automatic = red(0, 0.0);
  EXPECT_GT(automatic, 50);
  EXPECT_EQ(red(1, 3.0), automatic);
}

TEST_F(PainterTest, WindowDrawingFillsTheMetrics) {
  MakeCurve(1, kRed);
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  const PlotDocument &d = doc();
  const KORVEX_METRICS &m = d.Drawn.Metrics;
  EXPECT_EQ(m.Size, 0);
  EXPECT_EQ(m.PlotX0, static_cast<int32_t>(d.Drawn.PlotRect[0]));
  EXPECT_EQ(m.PlotY0, static_cast<int32_t>(d.Drawn.PlotRect[1]));
  EXPECT_EQ(m.PlotX1, static_cast<int32_t>(d.Drawn.PlotRect[2]));
  EXPECT_EQ(m.PlotY1, static_cast<int32_t>(d.Drawn.PlotRect[3]));
  EXPECT_GT(m.PlotX1, m.PlotX0);
  EXPECT_EQ(m.XLow, d.Settled.ExtentXLow);
  EXPECT_EQ(m.XHigh, d.Settled.ExtentXHigh);
  EXPECT_EQ(m.YHigh, d.Settled.ExtentYHigh[1]);
}

// A document drawn while another is the active one is drawn from its own record and leaves the active one's as it
// was: nothing below the painter looks the drawn document up as the active one.
TEST_F(PainterTest, ADocumentIsDrawnFromItsOwnRecordWhileAnotherIsActive) {
  MakeCurve(1, kRed);
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  MakeCurve(second, kBlue);
  for (int i = 1; i <= 3; ++i) kv_Y(doc(second), i, 1) *= 100;  // Y from 0 to 800
  doc(second).Settled.YDataHigh[1] = 1000;
  const std::vector<char> first = Bytes(doc());
  PixelCanvas canvas(240, 180);
  HDC dc = canvas.dc();
  EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(second, dc, dc, RECT{0, 0, 239, 179}, DrawPurpose::Window)));
  EXPECT_GT(Count(canvas, kBlue), 50);
  EXPECT_EQ(Count(canvas, kRed), 0);
  EXPECT_GE(doc(second).Settled.ExtentYHigh[1], 800);
  EXPECT_TRUE(Bytes(doc()) == first);
}

// The texts of notes and point labels take their variables from the drawing's copy: "$VZMAX", the largest Z in
// view that the set-up of a grid drawing works out, reads 10 on this grid whatever the record holds.
TEST_F(PainterTest, NoteAndLabelTextsOfAPictureReadTheCopy) {
  SetGrid(10, 10, 0, 10, 0, 10, [](double x, double) { return x; });
  SetBare(doc());
  doc().NumLevels = 5, doc().Settled.ContourLow = 0, doc().Settled.ContourHigh = 10;
  uint32_t handle = 0;
  int count = 0;
  ASSERT_NE(kv_AddNote(1, handle, count), 0);
  NoteRecord &note = *kv_NoteAt(handle);
  note.Flags = kNoteHasText;
  note.PosX = 0.1, note.PosY = 0.2;
  kv_GrowPointLabels(1);
  ASSERT_NE(doc().LabelData, nullptr);
  PointLabel &label = doc().LabelData[0];
  kv_InitPointLabel(label);
  label.Curve = 9, label.Point = 3;
  label.PositionX = 6, label.PositionY = 7;
  doc().NumPointLabels = 1;
  auto texts = [&](const char *text) {
    std::snprintf(note.Text, sizeof note.Text, "%s", text);
    std::memset(label.Template, 0, sizeof label.Template);
    std::memcpy(label.Template, text, std::strlen(text));
  };
  texts("10");
  PixelCanvas literal(320, 240), window(320, 240);
  ASSERT_TRUE(Paint(window));
  const RECT box = kv_DrawnNoteBox(doc(), handle);
  ASSERT_TRUE(Paint(literal, DrawPurpose::Picture));
  EXPECT_GT(literal.darkIn(box), 10);

  texts("$VZMAX");
  ExpectPictureOfTheCopy([](PlotDocument &d, const PlotDocument *drawn) {
    d.Drawn.ZStatMax = drawn != nullptr ? drawn->Drawn.ZStatMax : 987654321;
  });
  PixelCanvas picture(320, 240);
  ASSERT_TRUE(Paint(picture, DrawPurpose::Picture));
  EXPECT_TRUE(picture.samePixels(literal));
}

// What a picture places by the plot rectangle follows the rectangle the copy lays out, not the record's: an area
// fill is clipped to it; the class boundaries of a triangle diagram, its curve, fill and point label are drawn in it.
TEST_F(PainterTest, WhatAPicturePlacesByThePlotFollowsTheCopysPlot) {
  constexpr COLORREF kGreen = RGB(0, 160, 0);
  const struct {
    const char *name;
    std::function<void(PlotDocument &)> set;
    COLORREF colour;
  } cases[] = {
      {"area fill",
       [](PlotDocument &d) {
         FillRegion &f = d.FillRegions[1];
         f = FillRegion{};
         f.FirstCurve = 1;
         f.SecondCurve = -1;  // down to the bottom of the plot
         f.FillColor = static_cast<int32_t>(kBlue);
         d.NumFillRegions = 1;
       },
       kBlue},
      {"triangle diagram",
       [kGreen](PlotDocument &d) {
         d.ScaleType = 14;
         d.TriangleOptions = 1;  // the soil texture classes
         d.TriangleClassColor = static_cast<int32_t>(kGreen);
         FillRegion &f = d.FillRegions[1];
         f = FillRegion{};
         f.FirstCurve = 1;  // the curve closed on itself
         f.FillColor = static_cast<int32_t>(kBlue);
         d.NumFillRegions = 1;
         kv_GrowPointLabels(1);
         ASSERT_NE(d.LabelData, nullptr);
         kv_InitPointLabel(d.LabelData[0]);
         d.LabelData[0].Curve = 1, d.LabelData[0].Point = 2;
         d.LabelData[0].Flags = 0x10;  // placed in inches from its point
         d.LabelData[0].PositionX = 0.3, d.LabelData[0].PositionY = 0.3;
         std::memcpy(d.LabelData[0].Template, "P", 1);
         d.NumPointLabels = 1;
       },
       kGreen},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MakeCurve(1, kRed);
    c.set(doc());
    PixelCanvas canvas(320, 240);
    ASSERT_TRUE(Paint(canvas, DrawPurpose::Picture));
    EXPECT_GT(Count(canvas, c.colour), 200);
    ExpectPictureOfTheCopy(PlotRectOf);
  }
}

// A zoomed document is drawn over the extents of its own zoom, not over the active document's.
TEST_F(PainterTest, AZoomedDocumentKeepsItsOwnExtentsWhileAnotherIsActive) {
  MakeCurve(1, kRed);
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  MakeCurve(second, kBlue);
  PixelCanvas canvas(240, 180);
  ASSERT_TRUE(Paint(canvas));  // the active document's extents: 0..10 both ways
  PlotDocument &zoomed = doc(second);
  zoomed.Zoomed = 1;
  zoomed.Settled.ExtentXLow = 2, zoomed.Settled.ExtentXHigh = 4;
  zoomed.Settled.ExtentYLow[1] = 1, zoomed.Settled.ExtentYHigh[1] = 3;
  HDC dc = canvas.dc();
  EXPECT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(second, dc, dc, RECT{0, 0, 239, 179}, DrawPurpose::Window)));
  EXPECT_EQ(zoomed.Settled.ExtentXLow, 2);
  EXPECT_EQ(zoomed.Settled.ExtentXHigh, 4);
  EXPECT_EQ(zoomed.Settled.ExtentYLow[1], 1);
  EXPECT_EQ(zoomed.Settled.ExtentYHigh[1], 3);
}

TEST_F(PainterTest, OverlaidDocumentIsDrawnInASecondPassOnTheBasePlot) {
  MakeCurve(1, kRed);
  const int second = kv_OpenDocumentSlot(kSlotFreeOrEmpty, 0);
  ASSERT_GT(second, 1);
  MakeCurve(second, kBlue);
  kv_Y(doc(second), 2, 1) = 2;  // a different curve on the same axes
  doc(second).GridType = 0;
  doc().OverlayDocument = second;
  doc().OverlayOpacity = 0;
  PixelCanvas canvas(240, 180);
  EXPECT_TRUE(Paint(canvas));
  EXPECT_GT(Count(canvas, kRed), 50);
  EXPECT_GT(Count(canvas, kBlue), 50);
  // At an opacity of 1..254 the overlay is drawn into a white bitmap of its own and blended: no pure colour of the
  // overlay is left, and the base's red shows through paler.
  doc().OverlayOpacity = 128;
  PixelCanvas blended(240, 180);
  EXPECT_TRUE(Paint(blended));
  EXPECT_EQ(Count(blended, kBlue), 0);
  EXPECT_EQ(Count(blended, kRed), 0);
  // A document overlaying itself is drawn once.
  doc().OverlayDocument = 1;
  PixelCanvas once(240, 180);
  EXPECT_TRUE(Paint(once));
  EXPECT_EQ(Count(once, kBlue), 0);
  EXPECT_GT(Count(once, kRed), 50);
}

TEST_F(PainterTest, MappingExtents) {
  PixelCanvas canvas(16, 16);
  HDC dc = canvas.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  DrawRequest request = kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 99, 49}, DrawPurpose::Picture);
  kv_SetMappingExtents(request);
  SIZE ext{};
  GetWindowExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 100);
  EXPECT_EQ(ext.cy, 50);
  request.device.kind = kOutputEnhMetafile;
  request.rect = RECT{0, 0, 25399, 2539};  // 254 mm by 25.4 mm at 96 dpi
  kv_SetMappingExtents(request);
  GetWindowExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 960);
  EXPECT_EQ(ext.cy, 96);
}

}  // namespace
