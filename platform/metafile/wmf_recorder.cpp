// Windows metafile records. The 16-bit format has no paths (path calls fail), no alpha (AlphaBlend and
// TransparentBlt copy their source), and its clip records only narrow the clip: a changed clip goes back to a state
// saved before the clip and narrows from there, a clip of many rectangles by its bounding box.
#include "metafile/wmf_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/objects.h"
#include "metafile/wmf_records.h"
#include "winport/base.h"
#include "winport/gdi.h"

namespace wp::metafile {

using gdi::Dc;
using gdi::RecOp;

namespace {

// Values out of range stop at the limit instead of wrapping: 40000 becomes 32767, not -25536.
int clamp16(long v) { return static_cast<int>(std::clamp<long>(v, -32768, 32767)); }

}  // namespace

// Leaves room for the header, which finish() fills in once the sizes and the object count are
// known.
WmfRecorder::WmfRecorder() { out_.zeros(meta::kHeaderSize); }

int WmfRecorder::caps(int index) const {
  if (index == TECHNOLOGY) return DT_METAFILE;
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const int v = GetDeviceCaps(screen, index);
  DeleteDC(screen);
  return v;
}

// Opens a record with a size of 0 for end() to fill in. It returns an offset, not a pointer,
// because the buffer may move as it grows. Records cannot nest, so anything that writes its own
// record, such as objectSlot(), must run before begin().
size_t WmfRecorder::begin(uint16_t function) {
  const size_t start = out_.size();
  out_.u32(0);
  out_.u16(function);
  return start;
}

// Sizes are counted in words and include the size and function fields, hence the padding to an
// even length. A record with one parameter word has size 4.
void WmfRecorder::end(size_t start) {
  out_.pad(2);
  const uint32_t words = static_cast<uint32_t>((out_.size() - start) / 2);
  out_.put32(start, words);
  maxRecord_ = std::max(maxRecord_, words);
}

// Callers pass the words in the order of the file, which for most records is the reverse of the
// GDI call. Each is clamped to 16 bits, so colours and raster operations cannot go through here.
void WmfRecorder::record(uint16_t function, std::initializer_list<int> words) {
  const size_t at = begin(function);
  for (int w : words) out_.i16(clamp16(w));
  end(at);
}

// Brings playback to the DC's current state, and must run before a drawing record is written. The
// order is fixed: undo the old clip, save if a new one follows, write changed attributes, then
// narrow the clip.
void WmfRecorder::sync(Dc &dc) {
  const bool clipChanged = clip_.has_value() != dc.s.clip.has_value() || (clip_ && !(*clip_ == *dc.s.clip));
  if (clipChanged) {
    // Gathered pixels were set under the old clip, so they are written before it changes.
    flushPixels();
    if (clipSaved_) {
      record(meta::RestoreDc, {-1});
      state_ = savedState_;  // playback went back to the saved state
    }
    clipSaved_ = false;
    if (dc.s.clip) {
      // Saved before the new clip narrows anything, so the next change has an unclipped state to
      // return to.
      record(meta::SaveDc, {});
      savedState_ = state_;
      clipSaved_ = true;
    }
    // A restore also brings back the older current position, so the next user of it must write a
    // MoveTo.
    cpKnown_ = false;
  }
  // Attributes come before the clip rectangle, because that is in logical units and is read with
  // the mapping in force at that point.
  state_.sync(dc, *this);
  if (clipChanged && dc.s.clip) {
    // An empty clip becomes an empty rectangle, which shuts out all drawing.
    const RECT b = dc.s.clip->empty() ? RECT{0, 0, 0, 0} : dc.s.clip->bounds();
    const gdi::PointF a = dc.toLogical(b.left, b.top), c = dc.toLogical(b.right, b.bottom);
    // A mapping that flips an axis swaps the corners, so the larger values are picked as bottom
    // and right. The order is bottom, right, top, left.
    record(meta::IntersectClipRect, {int(std::lround(std::max(a.y, c.y))), int(std::lround(std::max(a.x, c.x))),
                                     int(std::lround(std::min(a.y, c.y))), int(std::lround(std::min(a.x, c.x)))});
  }
  clip_ = dc.s.clip;
}

// Pixels gathered so far belong to the state they were set in, so they must be written before it
// changes.
void WmfRecorder::beforeChange() { flushPixels(); }

void WmfRecorder::attribute(Attr which, int a, int b) {
  switch (which) {
    case Attr::MapMode: record(meta::SetMapMode, {a}); break;
    // Extents and origins are stored with y first, hence b before a.
    case Attr::WindowExt: record(meta::SetWindowExt, {b, a}); break;
    case Attr::ViewportExt: record(meta::SetViewportExt, {b, a}); break;
    case Attr::WindowOrg: record(meta::SetWindowOrg, {b, a}); break;
    case Attr::ViewportOrg: record(meta::SetViewportOrg, {b, a}); break;
    case Attr::TextColor:
    case Attr::BkColor: {
      // A colour needs 32 bits, which record() would clamp, so it is written directly.
      const size_t at = begin(which == Attr::TextColor ? meta::SetTextColor : meta::SetBkColor);
      out_.u32(static_cast<uint32_t>(a));
      end(at);
      break;
    }
    case Attr::BkMode: record(meta::SetBkMode, {a}); break;
    case Attr::Rop2: record(meta::SetRop2, {a}); break;
    case Attr::PolyFillMode: record(meta::SetPolyFillMode, {a}); break;
    case Attr::StretchMode: record(meta::SetStretchBltMode, {a}); break;
    case Attr::TextAlign: record(meta::SetTextAlign, {a}); break;
    case Attr::ArcDirection:
    case Attr::BrushOrg: break;  // the format has no record for these
  }
}

void WmfRecorder::clip(Dc &, const std::optional<gdi::Region> &) {}  // written by sync()

void WmfRecorder::palette(Dc &dc, HPALETTE h) {
  // Creates the palette's record on first use. A handle that is no known object writes nothing.
  const int slot = objectSlot(dc, h);
  if (slot < 0) return;
  record(meta::SelectPalette, {slot});
  record(meta::RealizePalette, {});
}

void WmfRecorder::select(Dc &dc, const void *h) {
  const int slot = objectSlot(dc, h);
  if (slot >= 0) record(meta::SelectObject, {slot});
}

// Returns the slot of an object and writes its creation record on first use, or returns -1 for an
// unknown handle. The slot is not stored in the file: playback derives it from the order of
// creations and deletions, so slots_ must follow the same rule as the player.
int WmfRecorder::objectSlot(Dc &dc, const void *h) {
  if (auto it = std::find(slots_.begin(), slots_.end(), h); h && it != slots_.end()) return int(it - slots_.begin());
  size_t at;
  if (const gdi::Pen *pen = gdi::pens().get(h)) {
    at = begin(meta::CreatePenIndirect);
    out_.u16(static_cast<uint16_t>(pen->style & 0xFFFF));
    out_.i16(clamp16(pen->width));
    // The width is stored as a point, whose y is unused.
    out_.i16(0);
    out_.u32(pen->dcColor ? dc.s.dcPenColor : pen->color);
  } else if (const gdi::Brush *brush = gdi::brushes().get(h)) {
    if (brush->pattern) {
      const gdi::PatternBits &p = *brush->pattern;
      at = begin(meta::DibCreatePatternBrush);
      out_.u16(BS_DIBPATTERN);
      out_.u16(DIB_RGB_COLORS);
      gdi::Pixels32 px{p.width, p.height, p.pixels};
      // A mono pattern has no colours of its own. Its zero pixels take the DC's text colour and
      // the others the background colour, both as they are now.
      if (p.mono) {
        const uint32_t fore = gdi::pixelOf(dc.resolve(dc.s.textColor)), back = gdi::pixelOf(dc.resolve(dc.s.bkColor));
        for (uint32_t &v : px.pixels) v = (v & 0xFFFFFF) ? back : fore;
      }
      writeDib(px, false);
    } else {
      at = begin(meta::CreateBrushIndirect);
      out_.u16(static_cast<uint16_t>(brush->style));
      out_.u32(brush->dcColor ? dc.s.dcBrushColor : brush->color);
      out_.u16(static_cast<uint16_t>(brush->hatch));
    }
  } else if (const gdi::Font *font = gdi::fonts().get(h)) {
    const LOGFONTA &lf = font->lf;
    at = begin(meta::CreateFontIndirect);
    for (LONG v : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight}) out_.i16(clamp16(v));
    for (BYTE v : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
                   lf.lfQuality, lf.lfPitchAndFamily})
      out_.u8(v);
    char face[LF_FACESIZE] = {};
    // Copies at most LF_FACESIZE - 1 characters into a zeroed array, so the name written is
    // terminated.
    std::memcpy(face, lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE - 1));
    out_.raw(face, LF_FACESIZE);
  } else if (const gdi::Palette *pal = gdi::palettes().get(h)) {
    at = begin(meta::CreatePalette);
    out_.u16(0x300);
    out_.u16(static_cast<uint16_t>(pal->entries.size()));
    for (const PALETTEENTRY &e : pal->entries) out_.raw(&e, 4);
  } else {
    return -1;
  }
  end(at);
  // Takes the lowest free slot and grows the table only if there is none. The table never shrinks,
  // so its final size is the number of slots playback needs.
  auto free = std::find(slots_.begin(), slots_.end(), nullptr);
  if (free == slots_.end()) free = slots_.insert(slots_.end(), nullptr);
  *free = h;
  return int(free - slots_.begin());
}

// Frees the slot in step with the delete record, so the next creation reuses the number here and
// in playback. Clearing the entry also matters if the handle value is used again: the new object
// then gets its own creation record.
void WmfRecorder::objectDeleted(const void *h) {
  auto it = std::find(slots_.begin(), slots_.end(), h);
  if (!h || it == slots_.end()) return;
  flushPixels();
  record(meta::DeleteObject, {int(it - slots_.begin())});
  *it = nullptr;
  state_.forget(h);
}

void WmfRecorder::moveTo(Dc &dc) {
  // No record is needed while playback's position is known and equal to the DC's.
  if (cpKnown_ && cp_.x == dc.s.cp.x && cp_.y == dc.s.cp.y) return;
  record(meta::MoveTo, {dc.s.cp.y, dc.s.cp.x});
  cp_ = dc.s.cp;
  cpKnown_ = true;
}

BOOL WmfRecorder::points(Dc &dc, RecOp op, const POINT *pts, const INT *counts, int polys) {
  sync(dc);
  flushPixels();
  if (op == RecOp::PolyBezier || op == RecOp::PolyBezierTo) {
    SetLastError(ERROR_NOT_SUPPORTED);  // no curves in the format
    return FALSE;
  }
  if (op == RecOp::LineTo || op == RecOp::PolylineTo) {
    moveTo(dc);
    // There is no record for a connected run, so each segment becomes a LineTo of its own. At
    // least one point is required.
    for (int i = 0; i < counts[0]; ++i) record(meta::LineTo, {pts[i].y, pts[i].x});
    // Playback now stands at the last point, so a line continuing from there needs no MoveTo.
    cp_ = pts[counts[0] - 1];
    return TRUE;
  }
  if (op == RecOp::PolyPolygon && polys > 1) {
    const size_t at = begin(meta::PolyPolygon);
    out_.u16(static_cast<uint16_t>(polys));
    int total = 0;
    // All the counts come first, then the points of all polygons in one run.
    for (int i = 0; i < polys; ++i) out_.u16(static_cast<uint16_t>(counts[i])), total += counts[i];
    for (int i = 0; i < total; ++i) out_.i16(clamp16(pts[i].x)), out_.i16(clamp16(pts[i].y));
    end(at);
    return TRUE;
  }
  const POINT *p = pts;
  for (int k = 0; k < polys; ++k) {
    // A PolyPolygon reaching this loop has a single polygon and becomes a plain Polygon. Other
    // operations get one Polyline for each count.
    const size_t at = begin(op == RecOp::PolyPolygon ? meta::Polygon : meta::Polyline);
    out_.u16(static_cast<uint16_t>(counts[k]));
    for (int i = 0; i < counts[k]; ++i) out_.i16(clamp16(p[i].x)), out_.i16(clamp16(p[i].y));
    end(at);
    p += counts[k];
  }
  return TRUE;
}

// For RoundRect, extra[0] is the size of the corner ellipse. For arcs, pies and chords, extra[0]
// and extra[1] are the start and end points. Rectangle and Ellipse do not read it.
BOOL WmfRecorder::box(Dc &dc, RecOp op, const RECT &r, const POINT *extra) {
  sync(dc);
  flushPixels();
  switch (op) {
    case RecOp::Rectangle: record(meta::Rectangle, {r.bottom, r.right, r.top, r.left}); break;
    case RecOp::Ellipse: record(meta::Ellipse, {r.bottom, r.right, r.top, r.left}); break;
    case RecOp::RoundRect: record(meta::RoundRect, {extra[0].y, extra[0].x, r.bottom, r.right, r.top, r.left}); break;
    case RecOp::ArcTo: SetLastError(ERROR_NOT_SUPPORTED); return FALSE;
    default: {
      const uint16_t f = op == RecOp::Arc ? meta::Arc : op == RecOp::Pie ? meta::Pie : meta::Chord;
      record(f, {extra[1].y, extra[1].x, extra[0].y, extra[0].x, r.bottom, r.right, r.top, r.left});
    }
  }
  return TRUE;
}

// Rectangles of a device region filled with the selected brush by a raster operation.
void WmfRecorder::fillRects(Dc &dc, const gdi::Region &rgn, DWORD rop) {
  for (const RECT &d : rgn.rects()) {
    const gdi::PointF a = dc.toLogical(d.left, d.top), c = dc.toLogical(d.right, d.bottom);
    const size_t at = begin(meta::PatBlt);
    out_.u32(rop);
    // Height, width, y and x, in that order. Under a flipped axis the extents come out negative
    // and still describe the same area.
    for (double v : {c.y - a.y, c.x - a.x, a.y, a.x}) out_.i16(clamp16(std::lround(v)));
    end(at);
  }
}

BOOL WmfRecorder::rect(Dc &dc, RecOp op, const RECT &r, HBRUSH brush) {
  const POINT a = dc.toDevicePoint(r.left, r.top), b = dc.toDevicePoint(r.right, r.bottom);
  // Device corners are put in order, because the mapping may mirror the rectangle and a region
  // needs its left and top first.
  const RECT d{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (op == RecOp::FrameRect) {
    // The frame is the rectangle minus itself shrunk by one device pixel on each side. A 10 by 10
    // rectangle leaves 100 - 64 = 36 pixels.
    const gdi::Region frame = gdi::Region::combine(
        gdi::Region(d), gdi::Region(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}), gdi::Region::Op::Diff);
    return region(dc, RecOp::FillRgn, frame, brush, 0, 0);
  }
  return region(dc, op == RecOp::FillRect ? RecOp::FillRgn : RecOp::InvertRgn, gdi::Region(d), brush, 0, 0);
}

BOOL WmfRecorder::region(Dc &dc, RecOp op, const gdi::Region &rgn, HBRUSH brush, int w, int h) {
  sync(dc);
  flushPixels();
  if (op == RecOp::FrameRgn) {
    (void)w, (void)h;
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (op == RecOp::InvertRgn) {
    // This raster operation does not use a brush, so none is selected.
    fillRects(dc, rgn, DSTINVERT);
    return TRUE;
  }
  if (op == RecOp::PaintRgn) {
    // The selected brush with the raster operation the drawing mode stands for.
    const DWORD rop = dc.s.rop2 == R2_MASKPEN  ? 0x00A000C9
                      : dc.s.rop2 == R2_NOT    ? DSTINVERT
                      : dc.s.rop2 == R2_XORPEN ? PATINVERT
                                               : PATCOPY;
    fillRects(dc, rgn, rop);
    return TRUE;
  }
  const int slot = objectSlot(dc, brush);
  if (slot < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The brush is selected for this fill only. The DC's own brush is selected again afterwards, so
  // that playback's selection matches what state_ holds.
  record(meta::SelectObject, {slot});
  fillRects(dc, rgn, PATCOPY);
  const int current = objectSlot(dc, dc.s.brush);
  if (current >= 0) record(meta::SelectObject, {current});
  return TRUE;
}

// Gathers single pixels into one image instead of writing a record for each. They reach the file
// when something calls flushPixels(), which every other drawing call does before its own record to
// keep the drawing order.
BOOL WmfRecorder::pixel(Dc &dc, int x, int y, COLORREF c) {
  sync(dc);
  const uint32_t rgb = gdi::pixelOf(dc.resolve(c));
  if (!pixels_.add(x, y, rgb)) {
    // When the pixel does not fit the current batch, the batch is written and the pixel starts a
    // new one.
    flushPixels();
    pixels_.add(x, y, rgb);
  }
  return TRUE;
}

void WmfRecorder::flushPixels() {
  if (pixels_.empty()) return;
  const gdi::PixelRuns::Image image = pixels_.take();
  const int w = image.area.right - image.area.left, h = image.area.bottom - image.area.top;
  gdi::Pixels32 px{w, h, image.pixels};
  // Without gaps a plain copy is enough. Otherwise the unset pixels must let the background
  // through.
  if (image.full) {
    stretchDib(image.area.left, image.area.top, w, h, px, SRCCOPY);
    return;
  }
  keyedImage(image.area.left, image.area.top, w, h, std::move(px));
}

void WmfRecorder::keyedImage(int x, int y, int w, int h, gdi::Pixels32 px) {
  // Unset pixels keep what is under them: a mask (black where set) ANDed in, then the pixels (black where unset)
  // ORed in.
  gdi::Pixels32 mask{px.width, px.height, {}};
  // The top byte tells set from unset. Over a background D, a set pixel c gives (D AND 0) OR c =
  // c, and an unset one gives (D AND 0xFFFFFF) OR 0 = D.
  for (uint32_t &v : px.pixels) {
    mask.pixels.push_back(v >> 24 != 0 ? 0 : 0xFFFFFF);
    v = v >> 24 != 0 ? v & 0xFFFFFF : 0;
  }
  // The mask must come first, since it clears the places the second image is ORed into.
  stretchDib(x, y, w, h, mask, SRCAND);
  stretchDib(x, y, w, h, px, SRCPAINT);
}

// Appends a 32-bit bitmap to the record that is already open, so it must be called between begin()
// and end().
void WmfRecorder::writeDib(const gdi::Pixels32 &px, bool keepAlpha) {
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof bih;
  bih.biWidth = px.width;
  // A negative height marks the rows as top-down, the order in which px holds them.
  bih.biHeight = -px.height;
  bih.biPlanes = 1;
  bih.biBitCount = 32;
  bih.biSizeImage = static_cast<DWORD>(px.pixels.size() * 4);
  out_.raw(&bih, sizeof bih);
  for (uint32_t v : px.pixels) out_.u32(keepAlpha ? v : v & 0xFFFFFF);
}

// Draws the whole image into the target rectangle. The words are source height, width, y and x,
// then target height, width, y and x, as WmfPlayer reads them.
void WmfRecorder::stretchDib(int x, int y, int w, int h, const gdi::Pixels32 &px, DWORD rop) {
  const size_t at = begin(meta::StretchDib);
  out_.u32(rop);
  out_.u16(DIB_RGB_COLORS);
  for (int v : {px.height, px.width, 0, 0, h, w, y, x}) out_.i16(clamp16(v));
  writeDib(px, false);
  end(at);
}

BOOL WmfRecorder::text(Dc &dc, POINT at, UINT options, const RECT *rect, std::string_view s, const INT *dx) {
  sync(dc);
  flushPixels();
  // With this alignment the text starts at the current position instead of the given point, so
  // playback must have the right one.
  if (dc.s.textAlign & TA_UPDATECP) moveTo(dc);
  const size_t start = begin(meta::ExtTextOut);
  out_.i16(clamp16(at.y));
  out_.i16(clamp16(at.x));
  // The player reads the length as a signed word, so longer text is cut at 0x7FFF characters.
  out_.u16(static_cast<uint16_t>(std::min<size_t>(s.size(), 0x7FFF)));
  const bool withRect = rect && (options & (ETO_OPAQUE | ETO_CLIPPED));
  // A reader takes these flags as the sign that a rectangle follows, so they are removed when none
  // is written.
  out_.u16(static_cast<uint16_t>(withRect ? options : options & ~(ETO_OPAQUE | ETO_CLIPPED)));
  if (withRect)
    for (LONG v : {rect->left, rect->top, rect->right, rect->bottom}) out_.i16(clamp16(v));
  const size_t n = std::min<size_t>(s.size(), 0x7FFF);
  out_.raw(s.data(), n);
  out_.pad(2);
  // One advance for each character written, so dx must hold at least n values.
  for (size_t i = 0; i < n; ++i) out_.i16(clamp16(dx[i]));
  end(start);
  // Drawing the text moves the position in playback, so the next user of it writes a new MoveTo.
  if (dc.s.textAlign & TA_UPDATECP) cpKnown_ = false;
  return TRUE;
}

BOOL WmfRecorder::path(Dc &, RecOp, int) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

BOOL WmfRecorder::blit(Dc &dc, const gdi::RecBlit &b) {
  sync(dc);
  flushPixels();
  if (b.op == RecOp::PatBlt) {
    const size_t at = begin(meta::PatBlt);
    out_.u32(b.rop);
    for (int v : {b.h, b.w, b.y, b.x}) out_.i16(clamp16(v));
    end(at);
    return TRUE;
  }
  gdi::Pixels32 px;
  int xs = b.xs, ys = b.ys, ws = b.ws, hs = b.hs;
  if (b.op == RecOp::StretchDIBits) {
    if (!gdi::dibPixels(b.info, b.bits, b.usage, px)) return FALSE;
    // A positive height means the source y counts from the bottom row, while px is top-down. With
    // 100 rows, y 10 and height 30, the part starts at row 100 - 10 - 30 = 60.
    if (b.info->bmiHeader.biHeight > 0) ys = px.height - b.ys - b.hs;
  } else {
    if (!gdi::sourcePixels(b.src, b.xs, b.ys, b.ws, b.hs, px)) return FALSE;
    // Only the requested part was fetched, so the source rectangle is now the whole image.
    xs = ys = 0;
    ws = px.width;
    hs = px.height;
  }
  // Per-pixel alpha with clear pixels: they keep what is under them, the others are drawn opaque.
  const bool clear = std::any_of(px.pixels.begin(), px.pixels.end(), [](uint32_t v) { return v >> 24 == 0; });
  // The keyed form draws the whole image, so it is used only if the source rectangle covers all of
  // it.
  if (b.op == RecOp::AlphaBlend && (b.rop >> 24 & AC_SRC_ALPHA) != 0 && clear && xs == 0 && ys == 0 && ws == px.width &&
      hs == px.height) {
    keyedImage(b.x, b.y, b.w, b.h, std::move(px));
    return TRUE;
  }
  // For AlphaBlend the rop field carries the blend function, not a raster operation, so it cannot
  // be written as one.
  const DWORD rop = b.op == RecOp::AlphaBlend || b.op == RecOp::TransparentBlt ? SRCCOPY : b.rop;
  const size_t at = begin(meta::StretchDib);
  out_.u32(rop);
  out_.u16(DIB_RGB_COLORS);
  for (int v : {hs, ws, ys, xs, b.h, b.w, b.y, b.x}) out_.i16(clamp16(v));
  writeDib(px, false);
  end(at);
  return TRUE;
}

// Completes the file and hands over the buffer, so the recorder cannot be used afterwards. Pending
// pixels go first, while their clip still applies, then the open save is closed, and the end
// record comes last.
std::vector<uint8_t> WmfRecorder::finish(bool disk) {
  flushPixels();
  if (clipSaved_) record(meta::RestoreDc, {-1});
  record(meta::Eof, {});
  RecordWriter h;
  h.u16(disk ? 2 : 1);
  h.u16(meta::kHeaderSize / 2);
  h.u16(0x0300);
  // The total size in words, header included, which is the length checkWmf walks.
  h.u32(static_cast<uint32_t>(out_.size() / 2));
  h.u16(static_cast<uint16_t>(slots_.size()));
  h.u32(maxRecord_);
  h.u16(0);
  // Overwrites the space the constructor reserved. The fields above add up to 18 bytes, the size
  // of the header.
  std::copy(h.bytes.begin(), h.bytes.end(), out_.bytes.begin());
  return std::move(out_.bytes);
}

}  // namespace wp::metafile
