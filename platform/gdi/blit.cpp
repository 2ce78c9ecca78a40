// Block transfers: BitBlt, StretchBlt, PatBlt, the DIB-to-device calls, AlphaBlend and TransparentBlt. Every
// ternary raster operation is evaluated on the pixels from its truth table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gdi/bitmap_rows.h"
#include "gdi/dib.h"
#include "gdi/geom.h"
#include "gdi/ink.h"
#include "gdi/recording.h"
#include "winport/base.h"

using namespace wp;
using namespace wp::gdi;

namespace {

// Destination pixels painted per hold of the GDI lock when a large transfer is painted band by band.
constexpr int kBandPixels = 1 << 18;

// Pixels to copy from, in device coordinates, top-down.
struct Source {
  std::vector<uint32_t> pixels;  // a private copy, so source and destination may overlap
  int x0 = 0, y0 = 0, width = 0, height = 0;
  bool mono = false;
  uint32_t bk = 0xFFFFFF;  // the source DC's background colour (colour to monochrome conversion)
  bool at(int x, int y, uint32_t &p) const {
    x -= x0;
    y -= y0;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    p = pixels[size_t(y) * width + x];
    return true;
  }
};

// Copies the part of [x, x + w) x [y, y + h) that has pixels on the DC.
Source sourceFromDc(Dc &dc, int x, int y, int w, int h) {
  Source s;
  const RECT vis = dc.visible();
  s.x0 = std::max<int>(x, vis.left);
  s.y0 = std::max<int>(y, vis.top);
  s.width = std::max(0, std::min<int>(x + w, vis.right) - s.x0);
  s.height = std::max(0, std::min<int>(y + h, vis.bottom) - s.y0);
  s.pixels.resize(size_t(s.width) * s.height);
  const Target t = dc.readPixels();
  for (int r = 0; r < s.height; ++r) {
    const uint32_t *row = t.at(s.x0, s.y0 + r);
    for (int c = 0; c < s.width; ++c) s.pixels[size_t(r) * s.width + c] = row[c] & 0xFFFFFF;
  }
  const Bitmap *bm = dc.bitmap();
  s.mono = bm && bm->bpp == 1;
  s.bk = dc.pixel(dc.s.bkColor);
  return s;
}

uint32_t rop3(uint32_t index, uint32_t p, uint32_t s, uint32_t d) {
  switch (index) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    default: break;
  }
  uint32_t r = 0;
  for (uint32_t m = 0; m < 8; ++m)
    if (index & (1u << m)) r |= ((m & 4) ? p : ~p) & ((m & 2) ? s : ~s) & ((m & 1) ? d : ~d);
  return r & 0xFFFFFF;
}

bool usesSource(uint32_t index) { return ((index >> 2) ^ index) & 0x33; }
bool usesPattern(uint32_t index) { return ((index >> 4) ^ index) & 0x0F; }

RECT ordered(POINT a, POINT b) {
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where the pixels of destination device rectangle (dx, dy, dw, dh) (may be mirrored: negative sizes flip) come from
// in source rectangle (sx, sy, sw, sh): nearest pixel, or averaged in HALFTONE mode when shrinking.
struct Mapping {
  const Source *source = nullptr;
  double sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle (device units)
  int dx = 0, dy = 0, dw = 0, dh = 0;     // destination rectangle
  bool halftone = false;

  // The source colour for destination device pixel (x, y).
  bool sampleAt(int x, int y, uint32_t &out) const {
    return sample(dw > 0 ? x - dx : dx - 1 - x, dh > 0 ? y - dy : dy - 1 - y, out);
  }

  // The source colour for destination pixel (i, j) counted from the destination rectangle's start corner.
  bool sample(int i, int j, uint32_t &out) const {
    const double adw = std::abs(dw), adh = std::abs(dh);
    const double fx0 = sx + sw * i / adw, fx1 = sx + sw * (i + 1) / adw;
    const double fy0 = sy + sh * j / adh, fy1 = sy + sh * (j + 1) / adh;
    if (!halftone || (std::fabs(fx1 - fx0) <= 1 && std::fabs(fy1 - fy0) <= 1))
      return source->at(static_cast<int>(std::floor((fx0 + fx1) / 2)), static_cast<int>(std::floor((fy0 + fy1) / 2)),
                        out);
    unsigned r = 0, g = 0, b = 0, n = 0;
    for (int y = static_cast<int>(std::floor(std::min(fy0, fy1))); y < std::ceil(std::max(fy0, fy1)); ++y)
      for (int x = static_cast<int>(std::floor(std::min(fx0, fx1))); x < std::ceil(std::max(fx0, fx1)); ++x) {
        uint32_t p;
        if (!source->at(x, y, p)) continue;
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
        ++n;
      }
    if (!n) return false;
    out = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    return true;
  }
};

// Source colours sampled ahead for destination device rows [y1, y2) and columns [x1, x2), so the sampling is done
// without the GDI lock.
struct SampledRows {
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  std::vector<uint32_t> colour;
  std::vector<uint8_t> has;  // whether the pixel has a source colour

  void fill(const Mapping &m) {
    const size_t across = size_t(x2 - x1);
    colour.assign(across * size_t(y2 - y1), 0);
    has.assign(colour.size(), 0);
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) {
        const size_t at = size_t(y - y1) * across + size_t(x - x1);
        has[at] = m.sampleAt(x, y, colour[at]);
      }
  }
  bool at(int x, int y, uint32_t &out) const {
    if (x < x1 || x >= x2 || y < y1 || y >= y2) return false;
    const size_t k = size_t(y - y1) * size_t(x2 - x1) + size_t(x - x1);
    out = colour[k];
    return has[k];
  }
};

// Paints the destination rectangle of `map` on the DC through raster operation `rop`: the pattern, the source
// colour (from `map`, or from `sampled` when given) and the destination combined.
struct Transfer {
  Dc &dc;
  uint32_t rop;
  Mapping map;
  const SampledRows *sampled = nullptr;  // when given, only its rows are painted

  void run() {
    const uint32_t index = (rop >> 16) & 0xFF;
    BrushInk brush(dc, dc.s.brush, R2_COPYPEN);
    const bool pattern = usesPattern(index);
    if (pattern && brush.null) return;  // the hollow brush has no pattern to combine
    const Bitmap *dstBitmap = dc.bitmap();
    const bool dstMono = dstBitmap && dstBitmap->bpp == 1;
    const uint32_t text = dc.pixel(dc.s.textColor), bk = dc.pixel(dc.s.bkColor);
    const Source *source = map.source;
    RECT box{std::min(map.dx, map.dx + map.dw), std::min(map.dy, map.dy + map.dh), std::max(map.dx, map.dx + map.dw),
             std::max(map.dy, map.dy + map.dh)};
    if (sampled) box = RECT{sampled->x1, sampled->y1, sampled->x2, sampled->y2};
    const Region area = Region::combine(dc.clip(), Region(box), Region::Op::And);
    const Target t = dc.pixels(area.bounds());
    for (const Region::Band &band : area.bands())
      for (int y = band.y1; y < band.y2; ++y)
        for (const Region::Run &run : band.runs)
          for (int x = run.x1; x < run.x2; ++x) {
            uint32_t s = 0, p = brush.ink.color;
            if (source) {
              if (!(sampled ? sampled->at(x, y, s) : map.sampleAt(x, y, s))) continue;
              if (source->mono && !dstMono)
                s = s ? bk : text;
              else if (!source->mono && dstMono)
                s = s == source->bk ? 0xFFFFFF : 0;
            }
            if (pattern && brush.ink.tile) {
              const Tile &tl = *brush.ink.tile;
              const size_t at = size_t((((y - tl.orgY) % tl.height) + tl.height) % tl.height) * tl.width +
                                (((x - tl.orgX) % tl.width) + tl.width) % tl.width;
              if (!tl.opaque.empty() && !tl.opaque[at]) continue;  // a hatch's gap in transparent mode
              p = tl.pixels[at];
            }
            uint32_t *d = t.at(x, y);
            *d = rop3(index, p, s, *d & 0xFFFFFF);
          }
  }
};

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// SRCCOPY at one to one between two colour surfaces: each row of the destination's clip copied straight from the
// source's visible pixels, with no staging copy of the source. False (nothing drawn) when another path must do it.
bool copyRows(Transfer &tr, HDC hsrc, int xs, int ys, int ws, int hs) {
  DcLock src(hsrc, DcLock::Drawing);
  if (!src) return false;
  const POINT c = src->toDevicePoint(xs, ys), d = src->toDevicePoint(xs + ws, ys + hs);
  if (tr.map.dw < 0 || tr.map.dh < 0 || d.x - c.x != tr.map.dw || d.y - c.y != tr.map.dh) return false;
  const Bitmap *sb = src->bitmap(), *db = tr.dc.bitmap();
  if ((sb && sb->bpp == 1) || (db && db->bpp == 1)) return false;
  const RECT box{tr.map.dx, tr.map.dy, tr.map.dx + tr.map.dw, tr.map.dy + tr.map.dh};
  const Region area = Region::combine(tr.dc.clip(), Region(box), Region::Op::And);
  const Target from = src->readPixels(), to = tr.dc.pixels(area.bounds());
  if (from.data == nullptr || to.data == nullptr || from.data == to.data) return false;
  const RECT vis = src->visible();
  const int shiftX = c.x - tr.map.dx, shiftY = c.y - tr.map.dy;
  for (const Region::Band &band : area.bands())
    for (int y = std::max<int>(band.y1, vis.top - shiftY); y < std::min<int>(band.y2, vis.bottom - shiftY); ++y)
      for (const Region::Run &run : band.runs) {
        const int x1 = std::max<int>(run.x1, vis.left - shiftX), x2 = std::min<int>(run.x2, vis.right - shiftX);
        if (x1 >= x2) continue;
        copyColourPixels(to.at(x1, y), from.at(x1 + shiftX, y + shiftY), size_t(x2 - x1));
      }
  return true;
}

// A copy from a source rectangle that lies wholly on the source's pixels writes every destination pixel it covers.
void spareClearUnderCopy(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs) {
  Dc *dst = dcs().get(hdst), *src = dcs().get(hsrc);
  if (!dst || !src || !src->draws() || !src->target() || dst->bitmap() == src->bitmap()) return;
  const RECT from = ordered(src->toDevicePoint(xs, ys), src->toDevicePoint(xs + ws, ys + hs)), vis = src->visible();
  if (from.left < vis.left || from.top < vis.top || from.right > vis.right || from.bottom > vis.bottom) return;
  spareClearUnder(*dst, ordered(dst->toDevicePoint(x, y), dst->toDevicePoint(x + w, y + h)));
}

BOOL stretch(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs, DWORD rop) {
  const uint32_t index = (rop >> 16) & 0xFF;
  if (!addressable(x, y, w, h) || (usesSource(index) && !addressable(xs, ys, ws, hs)))
    return fail(ERROR_INVALID_PARAMETER);
  if (RecordingLock rec{hdst}) {
    const RecOp op = !usesSource(index) ? RecOp::PatBlt : (w == ws && h == hs) ? RecOp::BitBlt : RecOp::StretchBlt;
    RecBlit b{op, x, y, w, h, xs, ys, ws, hs};
    b.src = usesSource(index) ? hsrc : nullptr;
    b.rop = rop;
    return rec->blit(*rec.dc, b);
  }
  std::lock_guard<GdiMutex> hold(gdiMutex());
  if (index == 0xCC) spareClearUnderCopy(hdst, x, y, w, h, hsrc, xs, ys, ws, hs);
  DcLock dst(hdst, DcLock::Drawing);
  if (!dst) return FALSE;
  Transfer tr{*dst.dc, rop, {}, nullptr};
  const POINT a = dst->toDevicePoint(x, y), b = dst->toDevicePoint(x + w, y + h);
  tr.map.dx = a.x;
  tr.map.dy = a.y;
  tr.map.dw = b.x - a.x;
  tr.map.dh = b.y - a.y;
  if (tr.map.dw == 0 || tr.map.dh == 0) return TRUE;
  if (index == 0xCC && w == ws && h == hs && copyRows(tr, hsrc, xs, ys, ws, hs)) return TRUE;
  Source source;
  if (usesSource(index)) {
    DcLock src(hsrc, DcLock::Drawing);
    if (!src) return FALSE;
    const POINT c = src->toDevicePoint(xs, ys), d = src->toDevicePoint(xs + ws, ys + hs);
    const RECT r = ordered(c, d);
    source = sourceFromDc(*src.dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
    tr.map.sx = c.x;
    tr.map.sy = c.y;
    tr.map.sw = d.x - c.x;
    tr.map.sh = d.y - c.y;
    if (tr.map.sw == 0 || tr.map.sh == 0) return TRUE;
    tr.map.source = &source;
    tr.map.halftone = dst->s.stretchMode == HALFTONE;
  }
  tr.run();
  return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int w, int h, HDC src, int xs, int ys, DWORD rop) {
  return stretch(hdc, x, y, w, h, src, xs, ys, w, h, rop);
}

BOOL WINAPI StretchBlt(HDC hdc, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop) {
  return stretch(hdc, x, y, w, h, src, xs, ys, ws, hs, rop);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  if (usesSource((rop >> 16) & 0xFF)) return fail(ERROR_INVALID_PARAMETER);
  return stretch(hdc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

int WINAPI StretchDIBits(HDC hdc, int x, int y, int w, int h, int xs, int ys, int ws, int hs, const void *bits,
                         const BITMAPINFO *info, UINT usage, DWORD rop) {
  if (!addressable(x, y, w, h) || !addressable(xs, ys, ws, hs)) return fail(ERROR_INVALID_PARAMETER);
  bool convert = false;
  {
    RecordingLock rec{hdc};
    convert = rec && rec->convertsDibs();
  }
  // The DIB is the caller's: a recorder that takes it as pixels has it converted without the lock.
  Pixels32 converted;
  if (convert && (!bits || !info)) return fail(ERROR_INVALID_PARAMETER);
  if (convert && !dibPixels(info, bits, usage, converted)) return 0;
  if (RecordingLock rec{hdc}) {
    if (!bits || !info) return fail(ERROR_INVALID_PARAMETER);
    RecBlit b{RecOp::StretchDIBits, x, y, w, h, xs, ys, ws, hs};
    b.bits = bits;
    if (convert && rec->convertsDibs()) b.dibConverted = &converted;
    b.info = info;
    b.usage = usage;
    b.rop = rop;
    return rec->blit(*rec.dc, b) ? std::abs(hs) : 0;
  }
  // The DIB is the caller's: it is read, and the destination's pixels sampled, without the GDI lock, which is held
  // only to paint each band of rows.
  DibView dib;
  Mapping map;
  RECT reach;  // the destination pixels the clip lets through
  {
    DcLock dst(hdc, DcLock::Attributes);
    if (!dst) return 0;
    if (!bits || !dib.init(info, bits, usage, dst.dc)) return fail(ERROR_INVALID_PARAMETER);
    const POINT a = dst->toDevicePoint(x, y), b = dst->toDevicePoint(x + w, y + h);
    map.dx = a.x;
    map.dy = a.y;
    map.dw = b.x - a.x;
    map.dh = b.y - a.y;
    map.halftone = dst->s.stretchMode == HALFTONE;
    const RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    reach = Region::combine(dst->clip(), Region(box), Region::Op::And).bounds();
  }
  // Source coordinates count rows from the bottom of a bottom-up DIB.
  const int64_t top = dib.bottomUp ? int64_t{dib.height} - ys - hs : ys;
  if (!isInt(top)) return fail(ERROR_INVALID_PARAMETER);
  if (map.dw == 0 || map.dh == 0 || ws == 0 || hs == 0) return 0;
  Source source;
  source.width = dib.width;
  source.height = dib.height;
  source.pixels.resize(size_t(dib.width) * dib.height);
  for (int r = 0; r < dib.height; ++r)
    for (int c = 0; c < dib.width; ++c) source.pixels[size_t(r) * dib.width + c] = dib.pixel(c, r);
  map.sx = xs;
  map.sy = static_cast<double>(top);
  map.sw = ws;
  map.sh = hs;
  map.source = &source;
  if (reach.left >= reach.right || reach.top >= reach.bottom) {
    // Nothing shows; the handle is still checked as a drawing DC.
    DcLock dst(hdc, DcLock::Drawing);
    return dst ? std::abs(hs) : 0;
  }
  const int rowsPerBand = std::max(1, kBandPixels / int(reach.right - reach.left));
  SampledRows band;
  band.x1 = reach.left;
  band.x2 = reach.right;
  for (int y = reach.top; y < reach.bottom; y += rowsPerBand) {
    band.y1 = y;
    band.y2 = std::min<int>(y + rowsPerBand, reach.bottom);
    band.fill(map);
    DcLock dst(hdc, DcLock::Drawing);
    if (!dst) return 0;
    Transfer tr{*dst.dc, rop, map, &band};
    tr.run();
  }
  return std::abs(hs);
}

int WINAPI SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xs, int ys, UINT start, UINT lines,
                             const void *bits, const BITMAPINFO *info, UINT usage) {
  if (!info || start != 0) return fail(ERROR_INVALID_PARAMETER);
  const LONG height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  if (lines < static_cast<UINT>(height)) return fail(ERROR_INVALID_PARAMETER);
  DcLock dc(hdc);
  if (!dc) return 0;
  // One logical unit per DIB pixel.
  const int result = StretchDIBits(hdc, x, y, static_cast<int>(w), static_cast<int>(h), xs, ys, static_cast<int>(w),
                                   static_cast<int>(h), bits, info, usage, SRCCOPY);
  return result ? static_cast<int>(lines) : 0;
}

BOOL WINAPI AlphaBlend(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs,
                       BLENDFUNCTION fn) {
  if (w < 0 || h < 0 || ws < 0 || hs < 0 || fn.BlendOp != AC_SRC_OVER || fn.BlendFlags != 0 ||
      !addressable(x, y, w, h) || !addressable(xs, ys, ws, hs))
    return fail(ERROR_INVALID_PARAMETER);
  if (RecordingLock rec{hdst}) {
    RecBlit b{RecOp::AlphaBlend, x, y, w, h, xs, ys, ws, hs};
    b.src = hsrc;
    b.rop = DWORD(fn.BlendOp) | DWORD(fn.BlendFlags) << 8 | DWORD(fn.SourceConstantAlpha) << 16 |
            DWORD(fn.AlphaFormat) << 24;
    return rec->blit(*rec.dc, b);
  }
  POINT a, c;
  int sw = 0, sh = 0, dw = 0, dh = 0;
  RECT reach;  // the destination pixels the clip lets through
  {
    DcLock dst(hdst, DcLock::Drawing);
    if (!dst) return FALSE;
    DcLock src(hsrc, DcLock::Drawing);
    if (!src) return FALSE;
    c = src->toDevicePoint(xs, ys);
    const POINT d = src->toDevicePoint(xs + ws, ys + hs);
    const RECT vis = src->visible();
    if (c.x < vis.left || c.y < vis.top || d.x > vis.right || d.y > vis.bottom) return fail(ERROR_INVALID_PARAMETER);
    sw = d.x - c.x;
    sh = d.y - c.y;
    a = dst->toDevicePoint(x, y);
    const POINT b = dst->toDevicePoint(x + w, y + h);
    dw = b.x - a.x;
    dh = b.y - a.y;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return TRUE;
    reach = Region::combine(dst->clip(), Region(RECT{a.x, a.y, b.x, b.y}), Region::Op::And).bounds();
  }
  if (reach.left >= reach.right || reach.top >= reach.bottom) return TRUE;
  const uint32_t constant = fn.SourceConstantAlpha;
  const bool perPixel = fn.AlphaFormat & AC_SRC_ALPHA;
  // Band by band of rows, each under a hold of the lock of its own, so no other thread waits for the whole picture.
  const int across = reach.right - reach.left, rowsPerBand = std::max(1, kBandPixels / across);
  std::vector<uint32_t> taken;  // the band's source pixels, copied first: source and destination may be one bitmap
  for (int y1 = reach.top; y1 < reach.bottom; y1 += rowsPerBand) {
    const int y2 = std::min<int>(y1 + rowsPerBand, reach.bottom);
    DcLock dst(hdst, DcLock::Drawing);
    if (!dst) return FALSE;
    DcLock src(hsrc, DcLock::Drawing);
    if (!src) return FALSE;
    // Keep the source's alpha bytes: they are the high byte of each 32-bit pixel.
    const Target st = src->readPixels();
    taken.resize(size_t(across) * size_t(y2 - y1));
    for (int yy = y1; yy < y2; ++yy) {
      const uint32_t *from = st.at(c.x, c.y + int((int64_t(yy) - a.y) * sh / dh));
      for (int xx = reach.left; xx < reach.right; ++xx)
        taken[size_t(yy - y1) * across + size_t(xx - reach.left)] = from[(int64_t(xx) - a.x) * sw / dw];
    }
    const Region area = Region::combine(dst->clip(), Region(RECT{reach.left, y1, reach.right, y2}), Region::Op::And);
    const Target dt = dst->pixels(area.bounds());
    for (const Region::Band &band : area.bands())
      for (int yy = band.y1; yy < band.y2; ++yy)
        for (const Region::Run &run : band.runs)
          for (int xx = run.x1; xx < run.x2; ++xx) {
            const uint32_t s = taken[size_t(yy - y1) * across + size_t(xx - reach.left)];
            uint32_t *p = dt.at(xx, yy);
            uint32_t out = 0;
            // Per-pixel sources are premultiplied: dst = src * ca + dst * (1 - alpha * ca).
            const uint32_t alpha = perPixel ? (s >> 24) * constant / 255 : constant;
            for (int shift = 0; shift <= 16; shift += 8) {
              const uint32_t sc = (s >> shift) & 0xFF, dc = (*p >> shift) & 0xFF;
              const uint32_t v =
                  perPixel ? (sc * constant + dc * (255 - alpha)) / 255 : (sc * constant + dc * (255 - constant)) / 255;
              out |= std::min<uint32_t>(v, 255) << shift;
            }
            *p = out;
          }
  }
  return TRUE;
}

BOOL WINAPI TransparentBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int xs, int ys, int ws, int hs,
                           UINT transparent) {
  if (w <= 0 || h <= 0 || ws <= 0 || hs <= 0 || !addressable(x, y, w, h) || !addressable(xs, ys, ws, hs))
    return fail(ERROR_INVALID_PARAMETER);
  if (RecordingLock rec{hdst}) {
    RecBlit b{RecOp::TransparentBlt, x, y, w, h, xs, ys, ws, hs};
    b.src = hsrc;
    b.rop = transparent;
    return rec->blit(*rec.dc, b);
  }
  DcLock dst(hdst, DcLock::Drawing);
  if (!dst) return FALSE;
  DcLock src(hsrc, DcLock::Drawing);
  if (!src) return FALSE;
  const POINT c = src->toDevicePoint(xs, ys), d = src->toDevicePoint(xs + ws, ys + hs);
  const Source source = sourceFromDc(*src.dc, c.x, c.y, d.x - c.x, d.y - c.y);
  const uint32_t key = src->pixel(transparent);
  const POINT a = dst->toDevicePoint(x, y), b = dst->toDevicePoint(x + w, y + h);
  const int dw = b.x - a.x, dh = b.y - a.y;
  if (dw <= 0 || dh <= 0) return TRUE;
  const Region area = Region::combine(dst->clip(), Region(RECT{a.x, a.y, b.x, b.y}), Region::Op::And);
  const Target dt = dst->pixels(area.bounds());
  for (const Region::Band &band : area.bands())
    for (int yy = band.y1; yy < band.y2; ++yy)
      for (const Region::Run &run : band.runs)
        for (int xx = run.x1; xx < run.x2; ++xx) {
          uint32_t s;
          if (!source.at(c.x + (xx - a.x) * (d.x - c.x) / dw, c.y + (yy - a.y) * (d.y - c.y) / dh, s) || s == key)
            continue;
          *dt.at(xx, yy) = dst->pixel(colorOf(s));
        }
  return TRUE;
}

}  // extern "C"
