// The stroke of a closed axis-aligned rectangle under a wide mitred pen, painted as bands, against the general
// stroke of the same outline with one more corner (a point on its top edge), pixel for pixel: odd and even widths,
// pens wider than the rectangle, rectangles beyond the canvas, overwriting and combining raster operations, and the
// figure of a path as well as the rectangle call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas.h"

using gdi_test::Canvas;

namespace {

constexpr int kSize = 64;
constexpr COLORREF kBackground = RGB(200, 180, 160), kInk = RGB(20, 90, 250);

struct Box {
  int l, t, r, b;
};

// Draws the outline with a geometric pen: the rectangle call or a closed path of its corners (banded), or the
// five-corner polygon (general) with no brush.
enum class Form { RectangleCall, PathFigure, FiveCorners };

void Draw(HDC dc, const Box &box, int width, DWORD join, int rop, Form form) {
  LOGBRUSH lb{BS_SOLID, kInk, 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | join, static_cast<DWORD>(width), &lb, 0, nullptr);
  HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetROP2(dc, rop);
  const POINT corners[] = {{box.l, box.t}, {box.r, box.t}, {box.r, box.b}, {box.l, box.b}};
  switch (form) {
    case Form::RectangleCall: Rectangle(dc, box.l, box.t, box.r + 1, box.b + 1); break;  // its outline ends inside
    case Form::PathFigure:
      BeginPath(dc);
      Polyline(dc, corners, 4);
      CloseFigure(dc);
      EndPath(dc);
      StrokePath(dc);
      break;
    case Form::FiveCorners: {
      const POINT five[] = {
          {box.l, box.t}, {(box.l + box.r) / 2, box.t}, {box.r, box.t}, {box.r, box.b}, {box.l, box.b}};
      Polygon(dc, five, 5);
      break;
    }
  }
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
}

// The first differing pixel as text, "" when the canvases agree.
std::string Difference(const Canvas &a, const Canvas &b) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (a.at(x, y) != b.at(x, y)) return "pixel " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

TEST(RectangleStroke, BandsPaintTheGeneralStrokesPixels) {
  const Box boxes[] = {{10, 10, 50, 40}, {11, 9, 14, 40},  {20, 20, 21, 52}, {30, 30, 32, 32}, {5, 7, 60, 8},
                       {-8, -6, 20, 70}, {40, 12, 90, 30}, {20, 20, 20, 40}, {5, 30, 40, 30},  {33, 1, 33, 2}};
  const int widths[] = {1, 2, 3, 4, 5, 6, 9, 10, 25};
  const int rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOT};
  const DWORD joins[] = {PS_JOIN_MITER, PS_JOIN_ROUND, PS_JOIN_BEVEL};
  for (const Box &box : boxes)
    for (int width : widths)
      for (int rop : rops)
        for (DWORD join : joins) {
          SCOPED_TRACE(testing::Message() << "box " << box.l << "," << box.t << "," << box.r << "," << box.b
                                          << " width " << width << " rop " << rop << " join " << join);
          Canvas general(kSize, kSize, kBackground);
          Draw(general.dc(), box, width, join, rop, Form::FiveCorners);
          ASSERT_GT(general.count(kBackground), 0);
          for (Form form : {Form::RectangleCall, Form::PathFigure}) {
            Canvas banded(kSize, kSize, kBackground);
            Draw(banded.dc(), box, width, join, rop, form);
            EXPECT_EQ(Difference(banded, general), "") << (form == Form::RectangleCall ? "rectangle" : "path");
          }
        }
}

}  // namespace
