/*
 * Turns drawing calls on a DC into a growing byte buffer of metafile records, which is returned
 * once the header has been filled in. A drawing method first lets state_ compare the DC with what
 * playback already has, which calls back into this class to emit attribute, clip and selection
 * records, and then writes its own record. Single pixels are held back and merged into images, so
 * they must be flushed before another drawing record or a state change goes out, or playback order
 * would differ from drawing order. Records cannot nest: whatever a record depends on, such as an
 * object's creation or a move, has to be complete before begin() is called for it. Bounds gather
 * in device pixels as inclusive rectangles, with path outlines kept apart until the path is
 * painted.
 */
#include "metafile/emf_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/geom.h"
#include "gdi/objects.h"
#include "metafile/emf_records.h"
#include "winport/base.h"
#include "winport/gdi.h"

namespace wp::metafile {

using gdi::Dc;
using gdi::RecOp;

// Copies the capabilities up front, so the recorder does not depend on ref staying alive. With a
// null ref a temporary display DC is queried and then deleted; a caller's own DC is left alone.
ReferenceDevice ReferenceDevice::of(HDC ref) {
  ReferenceDevice d;
  HDC screen = ref ? nullptr : CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  for (int i = 0; i < int(d.caps.size()); ++i) d.caps[i] = GetDeviceCaps(ref ? ref : screen, i);
  if (screen) DeleteDC(screen);
  return d;
}

// Reserves zeroed space for the header and puts the UTF-16 description right behind it, padded to
// four bytes, so the first real record starts aligned. finish() later overwrites the reserved
// bytes in place. records_ starts at 1 because the header counts as a record but does not go
// through begin().
EmfRecorder::EmfRecorder(const ReferenceDevice &ref, std::optional<RECT> frame, std::u16string description)
    : ref_(ref), frame_(frame), description_(std::move(description)) {
  out_.zeros(emr::kHeaderSize);  // the header is written last, when the sizes are known
  out_.raw(description_.data(), description_.size() * 2);
  out_.pad(4);
  records_ = 1;
}

// Writes the type and a zero placeholder for the size, and returns the record's offset for end()
// to patch. An offset is used because it stays valid when the buffer grows.
size_t EmfRecorder::begin(uint32_t type) {
  const size_t start = out_.size();
  out_.u32(type);
  out_.u32(0);
  ++records_;
  return start;
}

// Padding comes before the size is taken, so the stored size includes the pad bytes and a reader
// that skips by size lands on the next aligned record.
void EmfRecorder::end(size_t start) {
  out_.pad(4);
  out_.put32(start + 4, static_cast<uint32_t>(out_.size() - start));
}

void EmfRecorder::simple(uint32_t type, std::initializer_list<int32_t> values) {
  const size_t at = begin(type);
  for (int32_t v : values) out_.i32(v);
  end(at);
}

void EmfRecorder::putRect(const RECT &r) {
  out_.i32(r.left);
  out_.i32(r.top);
  out_.i32(r.right);
  out_.i32(r.bottom);
}

// Ignores inverted rectangles. That makes {0, 0, -1, -1} usable as the empty value throughout this
// class: it can be passed here without pulling the picture's bounds towards the origin.
void EmfRecorder::addBounds(const RECT &r) {
  if (r.right < r.left || r.bottom < r.top) return;
  if (!bounds_) {
    bounds_ = r;
    return;
  }
  bounds_->left = std::min(bounds_->left, r.left);
  bounds_->top = std::min(bounds_->top, r.top);
  bounds_->right = std::max(bounds_->right, r.right);
  bounds_->bottom = std::max(bounds_->bottom, r.bottom);
}

// Inclusive device bounds of points, or of the box two corners span, grown by half the pen width when the
// figure is stroked.
RECT EmfRecorder::deviceBounds(const Dc &dc, const POINT *pts, size_t n, bool pen, bool box) {
  if (n == 0) return RECT{0, 0, -1, -1};
  LONG l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
  for (size_t i = 0; i < n; ++i) {
    // Points are converted one by one before taking minimum and maximum, so a mapping that flips
    // an axis, or a box given with swapped corners, still yields an ordered rectangle.
    const POINT p = dc.toDevicePoint(pts[i].x, pts[i].y);
    l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  }
  if (box && r > l) --r;  // a box's right and bottom edges lie outside it
  if (box && b > t) --b;
  int64_t grow = 0;
  if (pen) {
    // A pen of device width w reaches (w - 1) / 2 pixels past its centre line, rounded up: width 5
    // gives 2, width 4 gives ceil(1.5) = 2, and width 0 counts as one pixel and gives 0. A null
    // pen draws no outline and adds nothing.
    const gdi::Pen *p = gdi::pens().get(dc.s.pen);
    if (p && (p->style & PS_STYLE_MASK) != PS_NULL)
      grow = gdi::saturatedInt(std::ceil((std::max(1.0, p->width * std::fabs(dc.scaleX())) - 1) / 2));
  }
  // grow is 64-bit, so the sums cannot wrap at the ends of the 32-bit range; they are clamped on
  // the way back.
  RECT out{gdi::saturatedInt(l - grow), gdi::saturatedInt(t - grow), gdi::saturatedInt(r + grow),
           gdi::saturatedInt(b + grow)};
  if (pathOpen_) {
    // The first outline replaces the empty marker outright. Merging with it would drag the path's
    // bounds to include the area around 0,0.
    if (pathBounds_.right < pathBounds_.left) pathBounds_ = out;
    pathBounds_ = RECT{std::min(pathBounds_.left, out.left), std::min(pathBounds_.top, out.top),
                       std::max(pathBounds_.right, out.right), std::max(pathBounds_.bottom, out.bottom)};
    return out;  // a path's outline draws nothing until it is stroked or filled
  }
  addBounds(out);
  return out;
}

namespace {

// Returns the stock object number for a handle, or -1. Number 9 is skipped because GDI defines no
// stock object with it.
int stockIndex(const void *h) {
  for (int i = 0; i <= DC_PEN; ++i)
    if (i != 9 && gdi::stockObject(i) == h) return i;
  return -1;
}

BITMAPINFOHEADER dibHeader(int w, int h, int bpp, int colors) {
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof(BITMAPINFOHEADER);
  bih.biWidth = w;
  // A negative height marks the rows as running from top to bottom, so pixel buffers here can be
  // copied without reversing their rows.
  bih.biHeight = -h;  // top-down
  bih.biPlanes = 1;
  bih.biBitCount = static_cast<WORD>(bpp);
  bih.biCompression = BI_RGB;
  bih.biSizeImage = static_cast<DWORD>(gdi::dibStride(w, bpp) * h);
  bih.biClrUsed = static_cast<DWORD>(colors);
  return bih;
}

// Top-down 32-bit DIB rows of w x h pixels.
std::vector<uint8_t> dib32(const std::vector<uint32_t> &px, bool keepAlpha) {
  std::vector<uint8_t> bits(px.size() * 4);
  for (size_t i = 0; i < px.size(); ++i) {
    // The top byte is cleared unless the record is an alpha blend, the one case here where it
    // carries meaning.
    const uint32_t v = keepAlpha ? px[i] : px[i] & 0xFFFFFF;
    std::memcpy(&bits[i * 4], &v, 4);
  }
  return bits;
}

}  // namespace

// Returns the number by which records refer to an object. Stock objects need no creation record
// and come back flagged with kStockObject; an object seen before keeps its index; otherwise a
// creation record is written now. Because of that possible write, this must not be called between
// begin() and end() of another record. Returns 0 when the handle is none of the known object
// kinds.
uint32_t EmfRecorder::objectIndex(Dc &dc, const void *h) {
  if (const int stock = stockIndex(h); stock >= 0) return emr::kStockObject | uint32_t(stock);
  if (auto it = objects_.find(h); it != objects_.end()) return it->second;
  // Takes the lowest free slot from 1 up, growing the table only when all are in use. With 1, 2
  // and 3 live, deleting 2 makes the next object 2 again; the one after that gets 4. The table
  // thus stays as long as the largest number of objects alive at once.
  uint32_t index = 1;
  while (index < slots_.size() && slots_[index]) ++index;
  if (index == slots_.size()) slots_.push_back(true);
  slots_[index] = true;
  objects_[h] = index;
  if (const gdi::Pen *pen = gdi::pens().get(h)) {
    if (!pen->extended) {
      const size_t at = begin(emr::CreatePen);
      out_.u32(index);
      out_.u32(pen->style);
      out_.i32(pen->width);
      out_.i32(0);
      out_.u32(pen->color);
      end(at);
    } else {
      const size_t at = begin(emr::ExtCreatePen);
      out_.u32(index);
      out_.zeros(16);  // no brush bitmap
      out_.u32(pen->style);
      out_.u32(static_cast<uint32_t>(pen->width));
      out_.u32(pen->brushStyle);
      out_.u32(pen->color);
      out_.u32(static_cast<uint32_t>(pen->hatch));
      out_.u32(static_cast<uint32_t>(pen->userStyle.size()));
      for (DWORD v : pen->userStyle) out_.u32(v);
      end(at);
    }
  } else if (const gdi::Brush *brush = gdi::brushes().get(h)) {
    if (brush->pattern) {
      const gdi::PatternBits &p = *brush->pattern;
      const bool mono = p.mono;
      const size_t at = begin(mono ? emr::CreateMonoBrush : emr::CreateDibPatternBrushPt);
      out_.u32(index);
      out_.u32(DIB_RGB_COLORS);
      const int bpp = mono ? 1 : 32, colors = mono ? 2 : 0;
      const BITMAPINFOHEADER bih = dibHeader(p.width, p.height, bpp, colors);
      // The bitmap header starts after 32 fixed bytes: type and size (8), index and usage (8),
      // then four offset and size fields (16). A mono brush adds two colour entries of 4 bytes, so
      // its bits start 8 bytes later than those of a colour brush.
      const uint32_t offBmi = 32, cbBmi = sizeof(bih) + colors * 4;
      out_.u32(offBmi);
      out_.u32(cbBmi);
      out_.u32(offBmi + cbBmi);
      out_.u32(bih.biSizeImage);
      out_.raw(&bih, sizeof(bih));
      if (mono) {
        out_.u32(0);         // 0 bits: black
        out_.u32(0xFFFFFF);  // 1 bits: white
        const int stride = gdi::dibStride(p.width, 1);
        std::vector<uint8_t> rows(size_t(stride) * p.height, 0);
        for (int y = 0; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x)
            if (p.pixels[size_t(y) * p.width + x] & 0xFFFFFF) rows[size_t(y) * stride + x / 8] |= 0x80 >> (x % 8);
        out_.raw(rows.data(), rows.size());
      } else {
        const std::vector<uint8_t> bits = dib32(p.pixels, false);
        out_.raw(bits.data(), bits.size());
      }
      end(at);
    } else {
      const size_t at = begin(emr::CreateBrushIndirect);
      out_.u32(index);
      out_.u32(brush->style);
      out_.u32(brush->dcColor ? dc.s.dcBrushColor : brush->color);
      out_.u32(static_cast<uint32_t>(brush->hatch));
      end(at);
    }
  } else if (const gdi::Font *font = gdi::fonts().get(h)) {
    const LOGFONTA &lf = font->lf;
    const size_t at = begin(emr::ExtCreateFontIndirectW);
    out_.u32(index);
    out_.i32(lf.lfHeight);
    out_.i32(lf.lfWidth);
    out_.i32(lf.lfEscapement);
    out_.i32(lf.lfOrientation);
    out_.i32(lf.lfWeight);
    for (BYTE v : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
                   lf.lfQuality, lf.lfPitchAndFamily})
      out_.u8(v);
    // The face name is widened byte by byte to 16-bit units. The cast to unsigned char keeps bytes
    // above 127 from being sign-extended, and the last unit is forced to 0 so the name is
    // terminated even when it fills the field.
    for (int i = 0; i < LF_FACESIZE; ++i)
      out_.u16(static_cast<unsigned char>(i < LF_FACESIZE - 1 ? lf.lfFaceName[i] : 0));
    end(at);
  } else if (const gdi::Palette *pal = gdi::palettes().get(h)) {
    const size_t at = begin(emr::CreatePalette);
    out_.u32(index);
    out_.u16(0x300);
    out_.u16(static_cast<uint16_t>(pal->entries.size()));
    for (const PALETTEENTRY &e : pal->entries) out_.raw(&e, 4);
    end(at);
  } else {
    // Not a known object, so the slot and the map entry claimed above are given back; no record
    // has been started at this point.
    slots_[index] = false;
    objects_.erase(h);
    return 0;
  }
  return index;
}

void EmfRecorder::select(Dc &dc, const void *h) {
  // Index 0 means the handle could not be recorded, so no selection is written for it.
  const uint32_t index = objectIndex(dc, h);
  if (index) simple(emr::SelectObject, {int32_t(index)});
}

// Drops an object from the playback table when the program deletes it. Objects this metafile has
// not used are ignored. Pending pixels go out first to keep the order of calls. The map entry and
// state_'s memory of the handle must both go, because a later object could reuse the same handle
// value and would otherwise be taken for this one.
void EmfRecorder::objectDeleted(const void *h) {
  auto it = objects_.find(h);
  if (it == objects_.end()) return;
  flushPixels();
  simple(emr::DeleteObject, {int32_t(it->second)});
  slots_[it->second] = false;
  objects_.erase(it);
  state_.forget(h);
}

void EmfRecorder::writeRegionData(const gdi::Region &r) {
  const std::vector<RECT> rects = r.rects();
  const RECT bounds = r.empty() ? RECT{0, 0, 0, 0} : r.bounds();
  out_.u32(emr::kRegionHeaderSize);
  out_.u32(1);  // RDH_RECTANGLES
  out_.u32(static_cast<uint32_t>(rects.size()));
  out_.u32(static_cast<uint32_t>(rects.size() * 16));
  putRect(bounds);
  for (const RECT &rc : rects) putRect(rc);
}

// Pending pixels were drawn under the state playback has now, so they are written before that
// state changes. pixel() depends on this, as it calls sync() without flushing.
void EmfRecorder::beforeChange() { flushPixels(); }

// Translates an attribute into its record. Attributes with a single value use a and ignore b.
void EmfRecorder::attribute(Attr which, int a, int b) {
  switch (which) {
    case Attr::MapMode: simple(emr::SetMapMode, {a}); break;
    case Attr::WindowExt: simple(emr::SetWindowExtEx, {a, b}); break;
    case Attr::ViewportExt: simple(emr::SetViewportExtEx, {a, b}); break;
    case Attr::WindowOrg: simple(emr::SetWindowOrgEx, {a, b}); break;
    case Attr::ViewportOrg: simple(emr::SetViewportOrgEx, {a, b}); break;
    case Attr::TextColor: simple(emr::SetTextColor, {a}); break;
    case Attr::BkColor: simple(emr::SetBkColor, {a}); break;
    case Attr::BkMode: simple(emr::SetBkMode, {a}); break;
    case Attr::Rop2: simple(emr::SetRop2, {a}); break;
    case Attr::PolyFillMode: simple(emr::SetPolyFillMode, {a}); break;
    case Attr::StretchMode: simple(emr::SetStretchBltMode, {a}); break;
    case Attr::TextAlign: simple(emr::SetTextAlign, {a}); break;
    case Attr::ArcDirection: simple(emr::SetArcDirection, {a}); break;
    case Attr::BrushOrg: simple(emr::SetBrushOrgEx, {a, b}); break;
  }
}

// No region and an empty region are different cases. Without a region, a zero data size with
// RGN_COPY removes clipping; an empty region still writes its header with zero rectangles and so
// clips everything away.
void EmfRecorder::clip(Dc &, const std::optional<gdi::Region> &clip) {
  const size_t at = begin(emr::ExtSelectClipRgn);
  if (clip) {
    out_.u32(static_cast<uint32_t>(emr::kRegionHeaderSize + clip->rects().size() * 16));
    out_.u32(RGN_COPY);
    writeRegionData(*clip);
  } else {
    out_.u32(0);
    out_.u32(RGN_COPY);
  }
  end(at);
}

void EmfRecorder::palette(Dc &dc, HPALETTE h) {
  // The index is fetched first, since that may write the palette's creation record, which must
  // precede the selection.
  if (const uint32_t index = objectIndex(dc, h)) {
    simple(emr::SelectPalette, {int32_t(index)});
    simple(emr::RealizePalette, {});
  }
}

void EmfRecorder::sync(Dc &dc) { state_.sync(dc, *this); }

void EmfRecorder::moveTo(Dc &dc) {
  // Playback keeps its own current position, so a move is written only if that position is unknown
  // or differs. A chain of LineTo calls therefore needs a single move at its start.
  if (cpKnown_ && cp_.x == dc.s.cp.x && cp_.y == dc.s.cp.y) return;
  simple(emr::MoveToEx, {dc.s.cp.x, dc.s.cp.y});
  cp_ = dc.s.cp;
  cpKnown_ = true;
}

// Records lines, curves and polygons. pts holds the points of all figures back to back and counts
// gives the length of each. For calls that draw from the current position, the sum of counts must
// be at least 1, because the last point becomes the new position.
BOOL EmfRecorder::points(Dc &dc, RecOp op, const POINT *pts, const INT *counts, int polys) {
  sync(dc);
  flushPixels();
  size_t total = 0;
  for (int i = 0; i < polys; ++i) total += size_t(counts[i]);
  const bool fromCp = op == RecOp::LineTo || op == RecOp::PolylineTo || op == RecOp::PolyBezierTo;
  if (fromCp) moveTo(dc);
  std::vector<POINT> all(pts, pts + total);
  // The current position is where the first segment starts, so it belongs in the bounds although
  // the record does not list it as a point.
  if (fromCp) all.push_back(dc.s.cp);
  const RECT bounds = deviceBounds(dc, all.data(), all.size(), true);
  if (op == RecOp::LineTo) {
    // This record has no bounds field; the deviceBounds() call above still matters, as it feeds
    // the picture's or the path's bounds.
    simple(emr::LineTo, {pts[0].x, pts[0].y});
  } else {
    // If all coordinates fit in 16 bits, the compact record form is used. Three polygon points
    // then take 12 bytes instead of 24. One coordinate of 32768 is enough to switch the whole
    // record to the 32-bit form.
    bool small = true;
    for (size_t i = 0; i < total; ++i)
      small = small && pts[i].x >= -32768 && pts[i].x <= 32767 && pts[i].y >= -32768 && pts[i].y <= 32767;
    const bool poly = op == RecOp::PolyPolyline || op == RecOp::PolyPolygon;
    uint32_t type = 0;
    switch (op) {
      case RecOp::Polyline: type = small ? emr::Polyline16 : emr::Polyline; break;
      case RecOp::PolylineTo: type = small ? emr::PolylineTo16 : emr::PolylineTo; break;
      case RecOp::PolyBezier: type = small ? emr::PolyBezier16 : emr::PolyBezier; break;
      case RecOp::PolyBezierTo: type = small ? emr::PolyBezierTo16 : emr::PolyBezierTo; break;
      case RecOp::PolyPolyline: type = small ? emr::PolyPolyline16 : emr::PolyPolyline; break;
      default:
        type = polys == 1 ? (small ? emr::Polygon16 : emr::Polygon) : (small ? emr::PolyPolygon16 : emr::PolyPolygon);
    }
    // A PolyPolygon with one figure was given a plain Polygon type above, whose layout has no
    // figure count or list of lengths, so those must be left out here too.
    const bool multi = poly && !(op == RecOp::PolyPolygon && polys == 1);
    const size_t at = begin(type);
    putRect(bounds);
    if (multi) {
      out_.u32(static_cast<uint32_t>(polys));
      out_.u32(static_cast<uint32_t>(total));
      for (int i = 0; i < polys; ++i) out_.u32(static_cast<uint32_t>(counts[i]));
    } else {
      out_.u32(static_cast<uint32_t>(total));
    }
    for (size_t i = 0; i < total; ++i) {
      if (small) {
        out_.i16(pts[i].x);
        out_.i16(pts[i].y);
      } else {
        out_.i32(pts[i].x);
        out_.i32(pts[i].y);
      }
    }
    end(at);
  }
  // Playback ends at the last point, so the next call that continues from there needs no move.
  if (fromCp) cp_ = pts[total - 1];
  return TRUE;
}

// Records the shapes defined by a bounding box. extra is the corner ellipse size for RoundRect,
// one pair that must be present, and two points for the shapes that need start and end positions;
// it is null otherwise.
BOOL EmfRecorder::box(Dc &dc, RecOp op, const RECT &r, const POINT *extra) {
  sync(dc);
  flushPixels();
  const POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  deviceBounds(dc, corners, 2, true, true);
  uint32_t type = emr::Rectangle;
  switch (op) {
    case RecOp::Ellipse: type = emr::Ellipse; break;
    case RecOp::RoundRect: type = emr::RoundRect; break;
    case RecOp::Arc: type = emr::Arc; break;
    case RecOp::ArcTo:
      type = emr::ArcTo;
      // ArcTo draws a line from the current position, so playback must be put there before the
      // record begins.
      moveTo(dc);
      break;
    case RecOp::Pie: type = emr::Pie; break;
    case RecOp::Chord: type = emr::Chord; break;
    default: break;
  }
  const size_t at = begin(type);
  putRect(r);
  if (op == RecOp::RoundRect) {
    out_.i32(extra[0].x);
    out_.i32(extra[0].y);
  } else if (extra) {
    for (int i = 0; i < 2; ++i) {
      out_.i32(extra[i].x);
      out_.i32(extra[i].y);
    }
  }
  end(at);
  // Playback moves to the arc's end, which is not computed here. Marking the position unknown
  // forces the next moveTo() to write a record.
  if (op == RecOp::ArcTo) cpKnown_ = false;
  return TRUE;
}

BOOL EmfRecorder::rect(Dc &dc, RecOp op, const RECT &r, HBRUSH brush) {
  // Recorded as the region calls they amount to, in device units.
  const POINT a = dc.toDevicePoint(r.left, r.top), b = dc.toDevicePoint(r.right, r.bottom);
  // A mapping with a flipped axis swaps the converted corners, so they are sorted before the
  // region is built.
  const RECT d{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const gdi::Region rgn(d);
  if (op == RecOp::FrameRect) return region(dc, RecOp::FrameRgn, rgn, brush, 1, 1);
  return region(dc, op == RecOp::FillRect ? RecOp::FillRgn : RecOp::InvertRgn, rgn, brush, 0, 0);
}

BOOL EmfRecorder::region(Dc &dc, RecOp op, const gdi::Region &rgn, HBRUSH brush, int w, int h) {
  sync(dc);
  flushPixels();
  uint32_t brushIndex = 0;
  if (op == RecOp::FillRgn || op == RecOp::FrameRgn) {
    // The brush's creation record, if needed, has to be written before this record begins. An
    // unknown brush fails here, before any part of the region record exists.
    brushIndex = objectIndex(dc, brush);
    if (!brushIndex) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  const RECT bounds = rgn.empty() ? RECT{0, 0, -1, -1} : rgn.bounds();
  // Region bounds exclude their right and bottom edges while records store inclusive ones: 10 to
  // 20 becomes 10 to 19. For an empty region the result stays inverted, so addBounds() ignores it.
  const RECT inclusive{bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1};
  if (!pathOpen_) addBounds(inclusive);
  const uint32_t type = op == RecOp::FillRgn    ? emr::FillRgn
                        : op == RecOp::FrameRgn ? emr::FrameRgn
                        : op == RecOp::PaintRgn ? emr::PaintRgn
                                                : emr::InvertRgn;
  const size_t at = begin(type);
  putRect(inclusive);
  // The size of the region data comes first: its header plus 16 bytes per rectangle, which must
  // agree with what writeRegionData() appends.
  out_.u32(static_cast<uint32_t>(emr::kRegionHeaderSize + rgn.rects().size() * 16));
  if (op == RecOp::FillRgn || op == RecOp::FrameRgn) out_.u32(brushIndex);
  if (op == RecOp::FrameRgn) {
    out_.i32(w);
    out_.i32(h);
  }
  writeRegionData(rgn);
  end(at);
  return TRUE;
}

// Collects the pixel instead of writing a record for it. sync() still runs, and flushes earlier
// pixels through beforeChange() if it has a state change to write. The colour is resolved now,
// since the DC's state may differ by the time the image is written.
BOOL EmfRecorder::pixel(Dc &dc, int x, int y, COLORREF c) {
  sync(dc);
  const POINT p{x, y};
  if (!pathOpen_) {
    const POINT d = dc.toDevicePoint(x, y);
    addBounds(RECT{d.x, d.y, d.x, d.y});
  }
  const uint32_t rgb = gdi::pixelOf(dc.resolve(c));
  // When the current collection does not accept the pixel, it is written out and the pixel starts
  // a new one.
  if (!pixels_.add(p.x, p.y, rgb)) {
    flushPixels();
    pixels_.add(p.x, p.y, rgb);
  }
  return TRUE;
}

// Records a run of single-byte text. dx must hold an advance for every byte of s, because the
// advances are both summed for the bounds and stored in the record.
BOOL EmfRecorder::text(Dc &dc, POINT at, UINT options, const RECT *rect, std::string_view s, const INT *dx) {
  sync(dc);
  flushPixels();
  if (dc.s.textAlign & TA_UPDATECP) moveTo(dc);
  // Bounds: the run's box from its advances and the font's height, turned with the escapement.
  LONG width = 0;
  for (size_t i = 0; i < s.size(); ++i) width += dx[i];
  TEXTMETRICA tm{};
  LOGFONTA lf{};
  if (const gdi::Font *f = gdi::fonts().get(dc.s.font)) lf = f->lf;
  GetTextMetricsA(makeHandle<HDC>(dc.id), &tm);
  const UINT align = dc.s.textAlign;
  // TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8), so
  // the wider value is compared in full before the single bit is tested.
  const double x0 = (align & TA_CENTER) == TA_CENTER ? -width / 2.0 : (align & TA_RIGHT) ? -double(width) : 0;
  const double y0 = (align & TA_BASELINE) == TA_BASELINE ? -double(tm.tmAscent)
                    : (align & TA_BOTTOM)                ? -double(tm.tmHeight)
                                                         : 0;
  // Escapement is in tenths of a degree. At 900 the cosine is 0 and the sine 1, so the end of a
  // run 100 wide starting at 0,0 lands at y = -100: the text climbs upwards.
  const double angle = lf.lfEscapement * 3.14159265358979323846 / 1800;
  const double c = std::cos(angle), sn = std::sin(angle);
  POINT corners[4];
  const double xs[2] = {x0, x0 + width}, ys[2] = {y0, y0 + tm.tmHeight};
  for (int i = 0; i < 4; ++i) {
    const double u = xs[i & 1], v = ys[i >> 1];
    // Logical y grows down on the device when the mapping keeps its sign; the turn is counter-clockwise.
    corners[i] = POINT{gdi::saturatedInt(at.x + u * c + v * sn), gdi::saturatedInt(at.y - u * sn + v * c)};
  }
  const RECT bounds = deviceBounds(dc, corners, 4, false);
  const size_t start = begin(emr::ExtTextOutA);
  putRect(bounds);
  out_.u32(1);  // GM_COMPATIBLE
  // Hundredths of a millimetre per reference pixel: 320 mm across 1920 pixels gives about 16.67.
  // The max() avoids dividing by zero when the device reports no resolution.
  const float scale = static_cast<float>(ref_.cap(HORZSIZE) * 100.0 / std::max(1, ref_.cap(HORZRES)));
  out_.f32(scale);
  out_.f32(static_cast<float>(ref_.cap(VERTSIZE) * 100.0 / std::max(1, ref_.cap(VERTRES))));
  // EMRTEXT: reference point, count, string offset, options, rectangle, advances offset.
  const uint32_t fixed = 76, offString = fixed, padded = (static_cast<uint32_t>(s.size()) + 3) & ~3u;
  out_.i32(at.x);
  out_.i32(at.y);
  out_.u32(static_cast<uint32_t>(s.size()));
  out_.u32(offString);
  out_.u32(options);
  putRect(rect ? *rect : RECT{0, 0, -1, -1});
  out_.u32(offString + padded);
  out_.raw(s.data(), s.size());
  out_.pad(4);
  for (size_t i = 0; i < s.size(); ++i) out_.i32(dx[i]);
  end(start);
  // Playback advances its position by the text itself, so the position is treated as unknown from
  // here.
  if (align & TA_UPDATECP) cpKnown_ = false;
  return TRUE;
}

// Records path brackets and the calls that use a finished path. While pathOpen_ is set, outlines
// grow pathBounds_ instead of the picture's bounds; starting a path resets them, and aborting one
// leaves the picture's bounds untouched.
BOOL EmfRecorder::path(Dc &dc, RecOp op, int mode) {
  sync(dc);
  flushPixels();
  switch (op) {
    case RecOp::BeginPath:
      pathOpen_ = true;
      pathBounds_ = RECT{0, 0, -1, -1};
      simple(emr::BeginPath, {});
      break;
    case RecOp::EndPath:
      pathOpen_ = false;
      simple(emr::EndPath, {});
      break;
    case RecOp::CloseFigure: simple(emr::CloseFigure, {}); break;
    case RecOp::AbortPath:
      pathOpen_ = false;
      simple(emr::AbortPath, {});
      break;
    case RecOp::SelectClipPath: simple(emr::SelectClipPath, {mode}); break;
    default: {
      const uint32_t type = op == RecOp::StrokePath ? emr::StrokePath
                            : op == RecOp::FillPath ? emr::FillPath
                                                    : emr::StrokeAndFillPath;
      // Painting the path is what makes its outline visible, so its collected bounds join the
      // picture's now. An empty path still holds the inverted marker and adds nothing.
      addBounds(pathBounds_);
      const size_t at = begin(type);
      putRect(pathBounds_);
      end(at);
    }
  }
  return TRUE;
}

// Writes any of the bitmap records. b.rop fills the same field for several meanings: a raster
// operation, the blend settings for AlphaBlend, or the key colour for TransparentBlt. With a null
// bmi the offsets and bitmap header size are 0, which is how a pattern fill without a source is
// stored.
void EmfRecorder::writeBitmapRecord(uint32_t type, const RECT &bounds, const gdi::RecBlit &b,
                                    const BITMAPINFOHEADER *bmi, const std::vector<uint8_t> &colors,
                                    const std::vector<uint8_t> &bits) {
  const size_t at = begin(type);
  putRect(bounds);
  const uint32_t cbBmi = bmi ? static_cast<uint32_t>(sizeof(BITMAPINFOHEADER) + colors.size()) : 0;
  if (type == emr::StretchDiBits) {
    // Size of the fixed part in front of the bitmap header; it must match the fields written
    // below, as the offsets are counted from the record's start.
    const uint32_t fixed = 80;
    out_.i32(b.x);
    out_.i32(b.y);
    out_.i32(b.xs);
    out_.i32(b.ys);
    out_.i32(b.ws);
    out_.i32(b.hs);
    out_.u32(fixed);
    out_.u32(cbBmi);
    out_.u32(fixed + cbBmi);
    out_.u32(static_cast<uint32_t>(bits.size()));
    out_.u32(DIB_RGB_COLORS);
    out_.u32(b.rop);
    out_.i32(b.w);
    out_.i32(b.h);
  } else {
    // The other bitmap records share one layout, except that BitBlt lacks the source width and
    // height at the end: 100 bytes against 108.
    const uint32_t fixed = type == emr::BitBlt ? 100 : 108;
    out_.i32(b.x);
    out_.i32(b.y);
    out_.i32(b.w);
    out_.i32(b.h);
    out_.u32(b.rop);
    out_.i32(b.xs);
    out_.i32(b.ys);
    for (float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) out_.f32(v);  // source transform: identity
    out_.u32(0xFFFFFF);                                                // source background colour
    out_.u32(DIB_RGB_COLORS);
    out_.u32(bmi ? fixed : 0);
    out_.u32(cbBmi);
    out_.u32(bmi ? fixed + cbBmi : 0);
    out_.u32(static_cast<uint32_t>(bits.size()));
    if (type != emr::BitBlt) {
      out_.i32(b.ws);
      out_.i32(b.hs);
    }
  }
  if (bmi) {
    out_.raw(bmi, sizeof(BITMAPINFOHEADER));
    out_.raw(colors.data(), colors.size());
    out_.raw(bits.data(), bits.size());
  }
  end(at);
}

BOOL EmfRecorder::blit(Dc &dc, const gdi::RecBlit &b) {
  sync(dc);
  flushPixels();
  const POINT corners[2] = {{b.x, b.y}, {b.x + b.w, b.y + b.h}};
  const RECT bounds = deviceBounds(dc, corners, 2, false, true);
  gdi::RecBlit rec = b;
  if (b.op == RecOp::StretchDIBits) {
    // Copied as a top-down 32-bit DIB of the whole source, whatever its format.
    gdi::Pixels32 px;
    if (!gdi::dibPixels(b.info, b.bits, b.usage, px)) return FALSE;
    // Source rows of a bottom-up DIB count from its bottom.
    if (b.info->bmiHeader.biHeight > 0) rec.ys = px.height - b.ys - b.hs;
    const BITMAPINFOHEADER bih = dibHeader(px.width, px.height, 32, 0);
    writeBitmapRecord(emr::StretchDiBits, bounds, rec, &bih, {}, dib32(px.pixels, false));
    return TRUE;
  }
  if (b.op == RecOp::PatBlt) {
    writeBitmapRecord(emr::BitBlt, bounds, rec, nullptr, {}, {});
    return TRUE;
  }
  gdi::Pixels32 px;
  // Fetches just the source rectangle. On failure the call returns before begin(), so no partial
  // bitmap record is left in the buffer.
  if (!gdi::sourcePixels(b.src, b.xs, b.ys, b.ws, b.hs, px)) return FALSE;
  // The recorded bitmap holds the source rectangle alone, so its origin becomes 0,0 and its size
  // that of the pixels fetched.
  rec.xs = rec.ys = 0;
  rec.ws = px.width;
  rec.hs = px.height;
  const BITMAPINFOHEADER bih = dibHeader(px.width, px.height, 32, 0);
  const uint32_t type = b.op == RecOp::BitBlt       ? emr::BitBlt
                        : b.op == RecOp::StretchBlt ? emr::StretchBlt
                        : b.op == RecOp::AlphaBlend ? emr::AlphaBlend
                                                    : emr::TransparentBlt;
  if (type == emr::TransparentBlt) {
    // The key is matched against the recorded pixels, which hold resolved colours.
    gdi::Dc *src = gdi::dcs().get(b.src);
    // The key passed in rop is converted the way the source DC would show it, so that it equals
    // the stored pixels. If the source DC is not found, the key is kept as given.
    rec.rop = src ? gdi::colorOf(src->pixel(b.rop)) : b.rop;
  }
  writeBitmapRecord(type, bounds, rec, &bih, {}, dib32(px.pixels, type == emr::AlphaBlend));
  return TRUE;
}

// Writes collected pixels as a single bitmap record. An area with gaps becomes an alpha blend that
// leaves the unset pixels alone; a full one is copied in the smaller of two opaque formats.
void EmfRecorder::writeImage(const gdi::PixelRuns::Image &image) {
  const int w = image.area.right - image.area.left, h = image.area.bottom - image.area.top;
  gdi::RecBlit b{RecOp::StretchDIBits, image.area.left, image.area.top, w, h, 0, 0, w, h};
  RECT bounds{image.area.left, image.area.top, image.area.right - 1, image.area.bottom - 1};
  if (!image.full) {
    // Unset pixels are transparent: a per-pixel alpha blend of premultiplied pixels (alpha 0 or 255).
    b.rop = uint32_t(AC_SRC_OVER) | 255u << 16 | uint32_t(AC_SRC_ALPHA) << 24;
    const BITMAPINFOHEADER bih = dibHeader(w, h, 32, 0);
    writeBitmapRecord(emr::AlphaBlend, bounds, b, &bih, {}, dib32(image.pixels, true));
    return;
  }
  b.rop = SRCCOPY;
  // Few colours go as 8-bit indices into a colour table, others as 24-bit pixels.
  std::vector<uint32_t> table;
  std::unordered_map<uint32_t, uint8_t> index;
  for (uint32_t p : image.pixels) {
    if (index.count(p)) continue;
    // A 257th colour does not fit an 8-bit index. Emptying the table is the signal, read below, to
    // use 24-bit pixels; the partly filled index map is not consulted in that case.
    if (table.size() == 256) {
      table.clear();
      break;
    }
    index[p] = static_cast<uint8_t>(table.size());
    table.push_back(p);
  }
  const int bpp = table.empty() ? 24 : 8;
  const int stride = gdi::dibStride(w, bpp);
  std::vector<uint8_t> bits(size_t(stride) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = image.pixels[size_t(y) * w + x];
      uint8_t *row = &bits[size_t(y) * stride];
      if (bpp == 8) {
        row[x] = index[p];
      } else {
        // 24-bit pixels are stored lowest byte first, which is blue, green, red.
        row[x * 3] = static_cast<uint8_t>(p);
        row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(p >> 16);
      }
    }
  std::vector<uint8_t> colors(table.size() * 4);
  for (size_t i = 0; i < table.size(); ++i) {
    const uint32_t v = table[i] & 0xFFFFFF;
    std::memcpy(&colors[i * 4], &v, 4);
  }
  const BITMAPINFOHEADER bih = dibHeader(w, h, bpp, static_cast<int>(table.size()));
  writeBitmapRecord(emr::StretchDiBits, bounds, b, &bih, colors, bits);
}

// take() hands over the collected pixels. Does nothing when none are pending, so callers need not
// check.
void EmfRecorder::flushPixels() {
  if (!pixels_.empty()) writeImage(pixels_.take());
}

// Closes the buffer in a fixed order: pending pixels first, as they may add a record, then the end
// record, and the header last, since it needs the final size, record count and bounds.
std::vector<uint8_t> EmfRecorder::finish() {
  flushPixels();
  const size_t eof = begin(emr::Eof);
  out_.u32(0);   // no palette entries
  out_.u32(16);  // where they would start
  out_.u32(20);  // this record's size, repeated last
  end(eof);
  const RECT bounds = bounds_.value_or(RECT{0, 0, -1, -1});
  RECT frame;
  const int hres = std::max(1, ref_.cap(HORZRES)), vres = std::max(1, ref_.cap(VERTRES));
  const int hmm = ref_.cap(HORZSIZE), vmm = ref_.cap(VERTSIZE);
  if (frame_) {
    frame = *frame_;
  } else {
    // Without a caller's frame, the bounds are converted from pixels to hundredths of a
    // millimetre: pixel 192 on a device of 320 mm and 1920 pixels becomes 192 * 100 * 320 / 1920 =
    // 3200.
    auto toFrame = [](LONG v, int mm, int res) { return gdi::saturatedInt(v * 100.0 * mm / res); };
    frame = RECT{toFrame(bounds.left, hmm, hres), toFrame(bounds.top, vmm, vres), toFrame(bounds.right, hmm, hres),
                 toFrame(bounds.bottom, vmm, vres)};
  }
  RecordWriter h;
  h.u32(emr::Header);
  // The header record's size covers the description and its padding, which the constructor placed
  // directly after the fixed part. The rounding here must match that padding, or the next record
  // would not be found.
  h.u32(static_cast<uint32_t>(emr::kHeaderSize + ((description_.size() * 2 + 3) & ~size_t(3))));
  for (LONG v :
       {bounds.left, bounds.top, bounds.right, bounds.bottom, frame.left, frame.top, frame.right, frame.bottom})
    h.i32(v);
  h.u32(emr::kSignature);
  h.u32(emr::kVersion);
  h.u32(static_cast<uint32_t>(out_.size()));
  h.u32(records_);
  // The table size includes slot 0, which stands for the metafile itself, so it is one more than
  // the highest index handed out.
  h.u16(static_cast<uint16_t>(slots_.size()));
  h.u16(0);
  h.u32(static_cast<uint32_t>(description_.size()));
  h.u32(description_.empty() ? 0 : emr::kHeaderSize);
  h.u32(0);  // palette entries
  h.i32(hres);
  h.i32(vres);
  h.i32(hmm);
  h.i32(vmm);
  h.u32(0);  // no pixel format
  h.u32(0);
  h.u32(0);  // no OpenGL
  h.i32(hmm * 1000);
  h.i32(vmm * 1000);
  // Copied over the zeroed space reserved by the constructor, so the fields above must not add up
  // to more than kHeaderSize or they would overwrite the description.
  std::copy(h.bytes.begin(), h.bytes.end(), out_.bytes.begin());
  return std::move(out_.bytes);
}

}  // namespace wp::metafile
