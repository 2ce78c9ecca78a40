/*
 * Draws one plot symbol, with its code, size, colours and opacity taken from the drawing context,
 * at a list of points. kv_DrawPlotSymbol first paints the silhouette that some glyphs have beneath
 * them, then takes one of two routes. The direct route sends glyphs, circles and vertex shapes
 * straight to the DC, using its pen, brush and text colour. The blended route runs the same
 * drawing code on a triple-size mask, reduces that to coverage and blends it at the points.
 * Coverage images stay in a per-thread cache, which owns their memory until
 * kv_FreeSymbolImageCache runs.
 */
#include "drawing/plot_symbols.h"

#include <algorithm>
#include <cmath>

#include "drawing/antialias.h"
#include "drawing/line_state.h"
#include "drawing/symbol_tables.h"
#include "support/device_coordinates.h"

inline namespace kv_drawing {

namespace {

// Indexed by the face number held in a glyph code, (code - 512) / 256: code 833 is face 1,
// character 65.
constexpr const char *kGlyphFaces[] = {"Wingdings", "Wingdings 2", "Wingdings 3"};
constexpr int kMaxMaskSide = 4096;  // larger symbols are drawn directly rather than through a mask

// One call's symbol: its code and size, where centres are kept when the call clips, and the device's size of 15
// thousandths of an inch at the drawing's scale (the least size of a square dot).
struct Symbol {
  int code;
  int size;
  RECT clipRect;
  double mils15;

  Symbol(const DrawContext &context)
      : code(context.lines.symbolCode),
        size(context.lines.symbolSize),
        clipRect(context.lines.symbolClipRect),
        mils15(context.device.Mils(15, context.layout.scale > 0 ? context.layout.scale : 1.0)) {}
  // Only the centre is tested, so a symbol centred just inside the rectangle is not cut at its
  // edge. With clip zero no point is skipped.
  bool Skipped(const POINT &p, int clip) const { return clip && !kv_PointInRect(clipRect, p.x, p.y); }
};

// Draws character ch of the glyph face at each point, its cell centred on the point, in the DC's text colour.
void DrawGlyphs(const Symbol &symbol, HDC hdc, HDC refDc, int face, int ch, const POINT *points, int count, int clip) {
  // A positive height asks for a cell height rather than a character height: size 16 asks for a
  // cell 26 high.
  HFONT font = CreateFontA(symbol.size * 13 / 8, 0, 0, 0, 0, 0, 0, 0, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_DECORATIVE, kGlyphFaces[face]);
  if (font == nullptr) return;
  SelectObject(hdc, font);
  if (refDc != hdc) SelectObject(refDc, font);
  // The metrics come from refDc, so the font has to be selected there before this call.
  const int offset = kv_GlyphCentreOffset(refDc);
  SetTextAlign(hdc, TA_CENTER | TA_TOP);
  const char c = static_cast<char>(ch);
  for (int n = 0; n < count; ++n)
    if (!symbol.Skipped(points[n], clip)) TextOutA(hdc, points[n].x, points[n].y - offset, &c, 1);
  // Selecting the stock font releases the created one from both DCs, which must happen before it
  // is deleted.
  HGDIOBJ stock = GetStockObject(DEVICE_DEFAULT_FONT);
  SelectObject(hdc, stock);
  if (refDc != hdc) SelectObject(refDc, stock);
  DeleteObject(font);
}

void SelectBoth(HDC hdc, HDC refDc, HGDIOBJ object) {
  SelectObject(hdc, object);
  if (refDc != hdc) SelectObject(refDc, object);
}

void DrawCircles(const Symbol &symbol, HDC hdc, HDC refDc, const POINT *points, int count, int clip) {
  const int code = symbol.code;
  const int s = code & 255;
  // 288 is the filled circle and keeps the DC's brush; the other codes that come here get an empty
  // interior.
  if (code != 288) SelectBoth(hdc, refDc, GetStockObject(NULL_BRUSH));
  const int r = kv_ClampedPlotCoordinate(symbol.size * 0.5);
  // 0.707 is about the cosine of 45 degrees, so the diagonal strokes of shape 34 end close to the
  // circle.
  const int d = kv_ClampedPlotCoordinate(r * 0.707f);
  for (int n = 0; n < count; ++n) {
    const int x = points[n].x, y = points[n].y;
    if (symbol.Skipped(points[n], clip)) continue;
    // Ellipse leaves out its right and bottom edges and LineTo its last pixel; the + 1 here and in
    // the upright cross makes up for that.
    Ellipse(hdc, x - r, y - r, x + r + 1, y + r + 1);
    if (s == 33) {
      MoveToEx(hdc, x, y - r, nullptr);
      LineTo(hdc, x, y + r + 1);
      MoveToEx(hdc, x - r, y, nullptr);
      LineTo(hdc, x + r + 1, y);
    } else if (s == 34) {
      MoveToEx(hdc, x - d, y - d, nullptr);
      LineTo(hdc, x + d, y + d);
      MoveToEx(hdc, x - d, y + d, nullptr);
      LineTo(hdc, x + d, y - d);
    }
  }
}

// The part of the square (16..21) or diamond (22..25) that a half-filled symbol fills, from its corners.
int HalfFillCorners(int half, const POINT *v, POINT *out) {
  auto mid = [](POINT a, POINT b) { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  const POINT ul = v[0], ur = v[1], lr = v[2], ll = v[3];            // square: corners from the upper left, clockwise
  const POINT top = v[0], right = v[1], bottom = v[2], left = v[3];  // diamond
  // The result is the number of corners written to out, which needs room for four. The cases rely
  // on the vertex order of the shape tables. For a square from (0, 0) to (10, 10), case 16 gives
  // the upper half, down to y = 5, and case 20 the triangle left above the diagonal.
  switch (half) {
    case 16: out[0] = ul, out[1] = ur, out[2] = mid(ur, lr), out[3] = mid(ul, ll); return 4;
    case 17: out[0] = mid(ul, ll), out[1] = mid(ur, lr), out[2] = lr, out[3] = ll; return 4;
    case 18: out[0] = ul, out[1] = mid(ul, ur), out[2] = mid(ll, lr), out[3] = ll; return 4;
    case 19: out[0] = mid(ul, ur), out[1] = ur, out[2] = lr, out[3] = mid(ll, lr); return 4;
    case 20: out[0] = ll, out[1] = ul, out[2] = ur; return 3;
    case 21: out[0] = ur, out[1] = lr, out[2] = ll; return 3;
    case 22: out[0] = left, out[1] = top, out[2] = right; return 3;
    case 23: out[0] = right, out[1] = bottom, out[2] = left; return 3;
    case 24: out[0] = top, out[1] = bottom, out[2] = left; return 3;
    case 25: out[0] = bottom, out[1] = top, out[2] = right; return 3;
    default: return 0;
  }
}

COLORREF PenColour(HDC hdc, int *width) {
  // A DC's pen is learnt by swapping in a stock pen, which returns the old one, and selecting that
  // again at once.
  HGDIOBJ pen = SelectObject(hdc, GetStockObject(NULL_PEN));
  SelectObject(hdc, pen);
  EXTLOGPEN ext{};
  LOGPEN plain{};
  // An extended pen is described by EXTLOGPEN and a plain one by LOGPEN, so the size returned and
  // the object type decide which structure is read.
  if (GetObjectA(pen, sizeof ext, &ext) == static_cast<int>(sizeof ext) && GetObjectType(pen) == OBJ_EXTPEN) {
    if (width) *width = static_cast<int>(ext.elpWidth);
    return ext.elpColor;
  }
  GetObjectA(pen, sizeof plain, &plain);
  if (width) *width = plain.lopnWidth.x;
  return plain.lopnColor;
}

void DrawShapes(const Symbol &symbol, HDC hdc, HDC refDc, const POINT *points, int count, int clip) {
  const int code = symbol.code;
  int s = code & 255;
  int half = 0;
  // Half-filled codes borrow the outline of the square (5) or the diamond (6); half remembers
  // which part to fill afterwards.
  if (s >= 16 && s <= 21) half = s, s = 5;
  if (s >= 22 && s <= 25) half = s, s = 6;
  const SymbolShape *shape = kv_SymbolShape(s);
  if (shape == nullptr) return;
  // Shapes 1 to 4 are never treated as filled here, even when the code carries the filled bit.
  const bool filled = (code & kSymbolFilled) != 0 && s > 4;
  // Vertices are in 1/64 of the size and y points up, so y is negated below: at size 16 the vertex
  // (32, 32) lands at (8, -8) from the centre.
  double k = symbol.size / 64.0;
  // The dot's scale is at least 1, so below size 64 the symbol size no longer affects it.
  if (s == 1) k = std::max({k, symbol.mils15, 1.0});
  POINT v[16];
  for (int i = 0; i < shape->Count; ++i)
    v[i] = {kv_TruncatedPlotCoordinate(shape->Vertices[i].X * k),
            kv_TruncatedPlotCoordinate(-(shape->Vertices[i].Y * k))};
  // A shape small enough to collapse to its centre keeps one pixel each way, so that it still shows.
  if (std::all_of(v, v + shape->Count, [&](POINT p) { return p.x == v[0].x && p.y == v[0].y; }))
    for (int i = 0; i < shape->Count; ++i)
      v[i] = {(shape->Vertices[i].X > 0) - (shape->Vertices[i].X < 0),
              (shape->Vertices[i].Y < 0) - (shape->Vertices[i].Y > 0)};
  // An open shape is a list of moves and strokes. The position starts at the centre and follows
  // each vertex, drawn or not, so a stroke begins where the previous vertex ended. LineTo omits
  // its end pixel, which SetPixel adds in the pen's colour.
  if (!shape->Closed && !filled) {
    const COLORREF colour = PenColour(hdc, nullptr);
    for (int n = 0; n < count; ++n) {
      if (symbol.Skipped(points[n], clip)) continue;
      const POINT c = points[n];
      POINT at = c;
      for (int i = 0; i < shape->Count; ++i) {
        const POINT to{c.x + v[i].x, c.y + v[i].y};
        if (shape->Vertices[i].Pen == 1) {
          MoveToEx(hdc, at.x, at.y, nullptr);
          LineTo(hdc, to.x, to.y);
          SetPixel(hdc, to.x, to.y, colour);
        }
        at = to;
      }
    }
    return;
  }
  HGDIOBJ brush = nullptr;
  if (!filled) {
    // The DC's own brush is kept in hand because the half fill below needs it while outlines are
    // drawn with an empty interior.
    brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    if (refDc != hdc) SelectObject(refDc, GetStockObject(NULL_BRUSH));
  }
  POINT at[16], part[4];
  for (int n = 0; n < count; ++n) {
    if (symbol.Skipped(points[n], clip)) continue;
    for (int i = 0; i < shape->Count; ++i) at[i] = {points[n].x + v[i].x, points[n].y + v[i].y};
    if (filled) {
      Polygon(hdc, at, shape->Count);
      continue;
    }
    // Vertices 0 and 2 must be the upper left and lower right corners; the + 1 offsets the edges
    // Rectangle leaves out.
    if (s == 1 || s == 5)
      Rectangle(hdc, at[0].x, at[0].y, at[2].x + 1, at[2].y + 1);
    else
      Polygon(hdc, at, shape->Count);
    if (half != 0) {
      // The half is filled with the original brush and no pen. The null brush then returns, so
      // that the next point's outline is again drawn empty.
      SelectObject(hdc, brush);
      HGDIOBJ pen = SelectObject(hdc, GetStockObject(NULL_PEN));
      Polygon(hdc, part, HalfFillCorners(half, at, part));
      SelectObject(hdc, pen);
      SelectObject(hdc, GetStockObject(NULL_BRUSH));
    }
  }
}

// Entries below Count own their two memory blocks; those beyond it hold stale values and must not
// be read. No destructor frees the blocks when a thread ends.
constinit thread_local SymbolImageCache g_SymbolImages{};

// Renders the symbol at three times its size into a 1-bit mask and reduces it to coverage; nullptr on failure.
void DrawSymbolShapes(const Symbol &symbol, HDC hdc, HDC refDc, const POINT *points, int count, int clip) {
  // The code range picks the drawer: from 512 glyphs, below that circles if bit 32 is set,
  // otherwise vertex shapes. Both the direct route and the mask rendering come through here.
  const int code = symbol.code;
  if (code >= kSymbolGlyphBase) {
    const int face = (code - kSymbolGlyphBase) / 256;
    if (face <= 2) DrawGlyphs(symbol, hdc, refDc, face, code % 256, points, count, clip);
    return;
  }
  if (code <= 0) return;
  if (code & 32)
    DrawCircles(symbol, hdc, refDc, points, count, clip);
  else
    DrawShapes(symbol, hdc, refDc, points, count, clip);
}

// The symbol is taken by value because its size and least dot are tripled here. Everything is
// drawn black on white, so colour plays no part in the cached image. With reach 10 the mask is 60
// pixels a side, the centre (30, 30) and the coverage 20 x 20.
HGLOBAL RenderCoverage(Symbol symbol, HDC memory, BYTE *bits, int side, int size, int penWidth) {
  RECT all{0, 0, side, side};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN pen = CreatePen(PS_SOLID, 3 * penWidth, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(memory, pen);
  HGDIOBJ oldBrush = SelectObject(memory, GetStockObject(BLACK_BRUSH));
  SetTextColor(memory, RGB(0, 0, 0));
  symbol.size = 3 * size;
  symbol.mils15 *= 3;
  const POINT centre{side / 2, side / 2};
  DrawSymbolShapes(symbol, memory, memory, &centre, 1, 0);
  SelectObject(memory, oldBrush);
  SelectObject(memory, oldPen);
  DeleteObject(pen);
  // GDI may still hold batched drawing; the flush completes it before the bitmap's bits are read
  // directly.
  GdiFlush();
  return kv_CoverageFromMask(bits, side / 3, side / 3);
}

const CachedSymbol *CachedImages(const Symbol &symbol, HDC hdc, int code, int size, int penWidth, int reach) {
  SymbolImageCache &cache = g_SymbolImages;
  // The key holds each value that changes the image; colours, opacity and positions are applied at
  // blending time. The returned pointer is good only until the cache is next emptied, which a
  // later miss can do.
  for (int i = cache.Count - 1; i >= 0; --i) {
    const CachedSymbol &c = cache.Entries[i];
    if (c.Code == code && c.Size == size && c.PenWidth == penWidth && c.Reach == reach && c.Mils15 == symbol.mils15)
      return &c;
  }
  // Three mask pixels for each of the 2 x reach coverage pixels, so the side always divides by 3.
  const int side = 6 * reach;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = side;
  info.header.biHeight = -side;  // top-down: row 0 is the top row of the mask
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  // White is index 0 and black index 1, so a set bit in the mask means ink.
  info.colours[0] = {255, 255, 255, 0};
  info.colours[1] = {0, 0, 0, 0};
  HDC memory = CreateCompatibleDC(hdc);
  void *bits = nullptr;
  HBITMAP mask = memory != nullptr ? CreateDIBSection(memory, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS,
                                                      &bits, nullptr, 0)
                                   : nullptr;
  HGLOBAL whole = nullptr, inside = nullptr;
  if (mask != nullptr && bits != nullptr) {
    HGDIOBJ old = SelectObject(memory, mask);
    whole = RenderCoverage(symbol, memory, static_cast<BYTE *>(bits), side, size, penWidth);
    // The inside is the same symbol two units smaller, which leaves a rim where only the pen
    // colour applies.
    inside = RenderCoverage(symbol, memory, static_cast<BYTE *>(bits), side, std::max(size - 2, 0), penWidth);
    SelectObject(memory, old);
  }
  if (mask != nullptr) DeleteObject(mask);
  if (memory != nullptr) DeleteDC(memory);
  if (whole == nullptr || inside == nullptr) {
    // Nothing enters the cache unless both images were made.
    if (whole) GlobalFree(whole);
    if (inside) GlobalFree(inside);
    return nullptr;
  }
  // A full cache is emptied as a whole instead of dropping one entry.
  if (cache.Count == kSymbolCacheSize) kv_FreeSymbolImageCache();
  cache.Entries[cache.Count] = {whole, inside, code, size, penWidth, reach, symbol.mils15};
  return &cache.Entries[cache.Count++];
}

}  // namespace

SymbolImageCache &kv_SymbolImageCache() { return g_SymbolImages; }

void kv_FreeSymbolImageCache() {
  SymbolImageCache &cache = g_SymbolImages;
  for (int i = 0; i < cache.Count; ++i) {
    GlobalFree(cache.Entries[i].Whole);
    GlobalFree(cache.Entries[i].Inside);
  }
  cache.Count = 0;
}

int kv_GlyphCentreOffset(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // Truncated to whole units: a cell 26 high gives 12.
  return static_cast<int>(tm.tmHeight * 0.4833333f);
}

void kv_DrawPlotSymbol(const DrawContext &context, HDC hdc, HDC refDc, const POINT *points, int count, int clip) {
  const LineState &lines = context.lines;
  const Symbol symbol(context);
  const int code = symbol.code;
  if (code <= 0 || count <= 0) return;
  if (code >= kSymbolGlyphBase) {
    const int face = (code - kSymbolGlyphBase) / 256;
    // The result is one more than 256 x font + character so that 0 can mean none: 300 stands for
    // font 1, character 43. The silhouette is drawn directly, before the symbol that covers it,
    // even when the symbol itself is blended.
    const int under = face <= 2 ? kv_BackgroundGlyph(face, code % 256) : 0;
    if (under != 0) {
      SetTextColor(hdc, lines.symbolBackColour);
      DrawGlyphs(symbol, hdc, refDc, (under - 1) / 256, (under - 1) % 256, points, count, clip);
      SetTextColor(hdc, lines.symbolColour);
    }
  }
  const int size = symbol.size;
  // Pixels each way of the centre the coverage images hold: the size, twice a shape's half-width, leaves room for the
  // pen; a square dot's least size may reach further.
  const bool dot = code < kSymbolGlyphBase && (code & 255) == 1;
  // With a least dot of 12.5 and size 6, reach is 14.
  const int reach = dot ? std::max(size, static_cast<int>(symbol.mils15) + 2) : size;
  // Opaque symbols without anti-aliasing need no mask. Reach 682 needs a mask of 4092 and still
  // fits; 683 would need 4098 and is drawn directly.
  if ((!context.antiAlias && lines.symbolOpacity >= 100) || size < 1 || 6 * reach > kMaxMaskSide) {
    DrawSymbolShapes(symbol, hdc, refDc, points, count, clip);
    return;
  }
  COLORREF brushColour = 0;
  bool hasBrush = false;
  if (code >= 256 && code < kSymbolGlyphBase) {
    HGDIOBJ brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    SelectObject(hdc, brush);
    LOGBRUSH lb{};
    GetObjectA(brush, sizeof lb, &lb);
    brushColour = lb.lbColor;
    hasBrush = true;
  }
  int penWidth = 1;
  // The pen's colour is used for blended glyphs too, whereas direct glyphs take the DC's text
  // colour.
  const COLORREF penColour = PenColour(hdc, &penWidth);
  penWidth = std::max(penWidth, 1);
  const CachedSymbol *images = CachedImages(symbol, hdc, code, size, penWidth, reach);
  if (images == nullptr) return;
  auto *whole = static_cast<const BYTE *>(GlobalLock(images->Whole));
  // The inside matters only when a filled symbol's brush differs from its pen; otherwise the whole
  // image in one colour is enough.
  auto *inside = hasBrush && brushColour != penColour ? static_cast<const BYTE *>(GlobalLock(images->Inside)) : nullptr;
  kv_BlendCoverageAtPoints(whole, inside, 2 * reach, 2 * reach, hdc, points, count, penColour, brushColour,
                           clip ? &symbol.clipRect : nullptr, lines.symbolOpacity);
  GlobalUnlock(images->Whole);
  if (inside != nullptr) GlobalUnlock(images->Inside);
}

int kv_FilledSymbolCode(int code) {
  // The half-filled codes map to the same square or diamond that DrawShapes outlines for them, so
  // the background matches the outline.
  if (code == 5 || (code >= 14 && code <= 21)) return 261;
  if (code == 6 || (code >= 22 && code <= 25)) return 262;
  if ((code >= 7 && code <= 13) || code == 28) return code + 256;
  if (code >= 32 && code <= 34) return 288;
  return 0;
}

}  // namespace kv_drawing
