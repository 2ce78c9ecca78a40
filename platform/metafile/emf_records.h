// Enhanced metafile record types and fixed values of the published format.
#pragma once

#include <cstdint>

namespace wp::metafile::emr {

// The enum is unscoped with a uint32_t base, so a value can be compared with a record's type
// field, or written as one, without a cast. The numbers are stored in files, so renumbering one
// breaks both reading and writing.
enum : uint32_t {
  Header = 1,
  PolyBezier = 2,
  Polygon = 3,
  Polyline = 4,
  PolyBezierTo = 5,
  PolylineTo = 6,
  PolyPolyline = 7,
  PolyPolygon = 8,
  SetWindowExtEx = 9,
  SetWindowOrgEx = 10,
  SetViewportExtEx = 11,
  SetViewportOrgEx = 12,
  SetBrushOrgEx = 13,
  Eof = 14,
  SetPixelV = 15,
  SetMapMode = 17,
  SetBkMode = 18,
  SetPolyFillMode = 19,
  SetRop2 = 20,
  SetStretchBltMode = 21,
  SetTextAlign = 22,
  SetTextColor = 24,
  SetBkColor = 25,
  MoveToEx = 27,
  ExcludeClipRect = 29,
  IntersectClipRect = 30,
  SaveDc = 33,
  RestoreDc = 34,
  SelectObject = 37,
  CreatePen = 38,
  CreateBrushIndirect = 39,
  DeleteObject = 40,
  Ellipse = 42,
  Rectangle = 43,
  RoundRect = 44,
  Arc = 45,
  Chord = 46,
  Pie = 47,
  SelectPalette = 48,
  CreatePalette = 49,
  RealizePalette = 52,
  LineTo = 54,
  ArcTo = 55,
  SetArcDirection = 57,
  BeginPath = 59,
  EndPath = 60,
  CloseFigure = 61,
  FillPath = 62,
  StrokeAndFillPath = 63,
  StrokePath = 64,
  SelectClipPath = 67,
  AbortPath = 68,
  GdiComment = 70,
  FillRgn = 71,
  FrameRgn = 72,
  InvertRgn = 73,
  PaintRgn = 74,
  ExtSelectClipRgn = 75,
  BitBlt = 76,
  StretchBlt = 77,
  StretchDiBits = 81,
  ExtCreateFontIndirectW = 82,
  ExtTextOutA = 83,
  ExtTextOutW = 84,
  PolyBezier16 = 85,
  Polygon16 = 86,
  Polyline16 = 87,
  PolyBezierTo16 = 88,
  PolylineTo16 = 89,
  PolyPolyline16 = 90,
  PolyPolygon16 = 91,
  CreateMonoBrush = 93,
  CreateDibPatternBrushPt = 94,
  ExtCreatePen = 95,
  AlphaBlend = 114,
  TransparentBlt = 116,
};

// Written little-endian this gives the bytes 20 45 4D 46, which spell the text in file order.
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kVersion = 0x00010000;
// 88 base bytes, 12 for the pixel format fields and 8 for the device size in micrometers.
constexpr uint32_t kHeaderSize = 108;  // with both header extensions
// Set in an object index, this bit means a stock object instead of a table entry: 0x80000007 is
// BLACK_PEN.
constexpr uint32_t kStockObject = 0x80000000;
constexpr uint32_t kRegionHeaderSize = 32;  // RGNDATAHEADER
// 28 bytes of numeric fields, then 32 UTF-16 units of face name.
constexpr uint32_t kLogFontWSize = 92;

}  // namespace wp::metafile::emr
