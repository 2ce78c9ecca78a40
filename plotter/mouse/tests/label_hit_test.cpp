// The mouse finds a point label where the document window's drawing laid it out.
#include <cstring>
#include <string>

#include "document_fixture.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "mouse/pointer_readout.h"
#include "painter/draw_to_dc.h"
#include "picture_fixture.h"

namespace {

class LabelHitTest : public DocumentTest {
 protected:
  PlotDocument &Doc() { return *g_DocTable[1]; }
  int StatusAt(POINT p) {
    bool link = false;
    return kv_PointerStatus(1, p, link);
  }
};

// A label of a grid placed by its data location (5, 3) is tied by the window's drawing to the nearest node (column
// 6, row 4 of a grid one unit apart) and drawn a quarter inch from it. A picture of another size, drawn from a copy
// of the record, leaves the box the mouse finds it by where the window drew it; the label itself stays placed by
// location, the node being what the drawing derived.
TEST_F(LabelHitTest, ALabelPlacedByDataLocationIsHitWhereTheWindowDrewIt) {
  SetGrid(10, 10, 0, 10, 0, 10, [](double x, double) { return x; });
  SetBare(Doc());
  Doc().NumLevels = 5, Doc().Settled.ContourLow = 0, Doc().Settled.ContourHigh = 10;
  Doc().NumCurves = 1;                          // what the mouse needs of a document that holds data
  Doc().CurveXMin[0] = Doc().CurveYMin[0] = 0;  // the data's range, which a location is matched within
  Doc().CurveXMax[0] = Doc().CurveYMax[0] = 10;
  kv_GrowPointLabels(1);
  ASSERT_NE(Doc().LabelData, nullptr);
  PointLabel &label = Doc().LabelData[0];
  kv_InitPointLabel(label);
  label.LocationX = 5, label.LocationY = 3;
  label.Flags = 0x10;  // placed in inches from its point
  label.PositionX = 0.25, label.PositionY = 0.25;
  std::memcpy(label.Template, "Node", 4);
  Doc().NumPointLabels = 1;

  PixelCanvas window(400, 300);
  std::string failure;
  ASSERT_TRUE(PaintDocument(window, &failure)) << failure;
  const RECT box = kv_DrawnLabelBox(Doc(), 0);
  ASSERT_LT(box.left, box.right);
  const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  EXPECT_EQ(StatusAt(centre), kHintPointLabel);
  const DrawnLabel drawn = kv_DrawnLabel(Doc(), 0);
  EXPECT_EQ(drawn.Curve, 6);
  EXPECT_EQ(drawn.Point, 4);

  PixelCanvas picture(800, 600);
  HDC dc = picture.dc();
  ASSERT_TRUE(kv_DrawDocumentToDC(kv_MakeDrawRequest(1, dc, dc, RECT{0, 0, 799, 599}, DrawPurpose::Picture)));
  EXPECT_EQ(StatusAt(centre), kHintPointLabel);
  EXPECT_EQ(kv_DrawnLabelBox(Doc(), 0).left, box.left);
  EXPECT_EQ(Doc().LabelData[0].Curve, 0);
  EXPECT_EQ(Doc().LabelData[0].Point, 0);
}

}  // namespace
