// Windows metafile record functions and fixed values of the published format.
#pragma once

#include <cstdint>

namespace wp::metafile::meta {

// The high byte is the usual number of parameter words: LineTo 0x0213 takes two, Arc 0x0817 eight.
// Records of variable length such as Polygon do not keep to it, so the length of a record has to
// come from its own size field.
enum : uint16_t {
  Eof = 0x0000,
  RealizePalette = 0x0035,
  SaveDc = 0x001E,
  SetBkMode = 0x0102,
  SetMapMode = 0x0103,
  SetRop2 = 0x0104,
  SetPolyFillMode = 0x0106,
  SetStretchBltMode = 0x0107,
  RestoreDc = 0x0127,
  SelectClipRegion = 0x012C,
  SelectObject = 0x012D,
  SetTextAlign = 0x012E,
  DeleteObject = 0x01F0,
  SetBkColor = 0x0201,
  SetTextColor = 0x0209,
  SetWindowOrg = 0x020B,
  SetWindowExt = 0x020C,
  SetViewportOrg = 0x020D,
  SetViewportExt = 0x020E,
  LineTo = 0x0213,
  MoveTo = 0x0214,
  SelectPalette = 0x0234,
  CreatePenIndirect = 0x02FA,
  CreateFontIndirect = 0x02FB,
  CreateBrushIndirect = 0x02FC,
  CreatePalette = 0x00F7,
  Polygon = 0x0324,
  Polyline = 0x0325,
  ExcludeClipRect = 0x0415,
  IntersectClipRect = 0x0416,
  Ellipse = 0x0418,
  Rectangle = 0x041B,
  SetPixel = 0x041F,
  TextOut = 0x0521,
  PolyPolygon = 0x0538,
  RoundRect = 0x061C,
  PatBlt = 0x061D,
  Arc = 0x0817,
  Pie = 0x081A,
  Chord = 0x0830,
  ExtTextOut = 0x0A32,
  DibCreatePatternBrush = 0x0142,
  StretchDib = 0x0F43,
};

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Eleven words: key 2, handle 1, bounding box 4, units per inch 1, reserved 2, checksum 1. This
// header comes before the ordinary one, not instead of it.
constexpr size_t kPlaceableSize = 22;
constexpr size_t kHeaderSize = 18;  // nine words

}  // namespace wp::metafile::meta
