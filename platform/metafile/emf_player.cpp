// PlayEnhMetaFile: every record read through a bounded reader and replayed as the GDI call it stands for on the
// target DC. The metafile's own mapping is kept on a private memory DC; points go from metafile logical units to
// reference-device pixels by that mapping, then onto the target rectangle by the frame's scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/geom.h"
#include "metafile/emf_file.h"
#include "metafile/dib_record.h"
#include "metafile/emf_records.h"
#include "metafile/record_buffer.h"
#include "winport/base.h"
#include "winport/gdi.h"

using namespace wp;
using namespace wp::metafile;

namespace {

// Built once per playback: the constructor saves the target DC and works out the frame's scale,
// play is then called for the records in file order, and the destructor restores the DC. Drawing
// attributes and objects go to hdc_, while mapping records go to shadow_, so the caller's own
// mapping stays in force on the target.
class EmfPlayer {
 public:
  EmfPlayer(HDC hdc, const ENHMETAHEADER &h, const RECT *rect);
  ~EmfPlayer();
  void play(const EmfRecord &rec);

 private:
  struct PointD {
    double x, y;
  };
  PointD device(double x, double y) const;  // metafile logical -> reference device
  POINT target(double x, double y) const;   // metafile logical -> target logical
  // Points are kept within a range every DC can draw in reasonable time, however far a record sends them.
  static LONG bounded(double v) { return static_cast<LONG>(std::lround(std::clamp(v, -kReach, kReach))); }
  POINT targetFromDevice(double x, double y) const { return POINT{bounded(ax_ * x + bx_), bounded(ay_ * y + by_)}; }
  // Target units per metafile logical unit, without the sign: a flipped axis mirrors positions but
  // must not make a pen width or font size negative.
  double scaleX() const { return std::fabs(sx_ * ax_); }
  double scaleY() const { return std::fabs(sy_ * ay_); }
  // A length in metafile logical units on the target, at most kLongest.
  int length(double v, double scale) const {
    // The limit is applied before rounding, so a huge product cannot overflow the int.
    return static_cast<int>(std::lround(std::min(std::fabs(v) * scale, kLongest)));
  }
  static constexpr double kReach = 1 << 17, kLongest = 1 << 12;
  void refreshMapping();
  HGDIOBJ object(uint32_t index) const;
  void store(uint32_t index, HGDIOBJ h);
  std::vector<POINT> points(SpanReader &r, size_t at, uint32_t count, bool small);
  HRGN region(SpanReader &r, size_t at, uint32_t cb, bool deviceOfTarget);
  void selectClip(HRGN rgn);
  void text(SpanReader &r, bool wide);
  void bitmapRecord(SpanReader &r, uint32_t type);

  HDC hdc_;
  // Nothing is drawn on this DC; it holds the metafile's mapping mode, origins and extents, and
  // saves and restores them.
  HDC shadow_;
  // The level SaveDC returned. Restoring to it also drops states the metafile saved and left open.
  int saved_;
  int saves_ = 0;  // states the metafile saved and has not restored
  // The caller's clip region in device units, owned here; null when the target had none.
  HRGN initialClip_ = nullptr;
  double ax_ = 1, bx_ = 0, ay_ = 1, by_ = 0;  // reference device -> target logical
  // Metafile mapping, refreshed after every mapping record.
  int mapMode_ = MM_TEXT;
  POINT winOrg_{}, vpOrg_{};
  double sx_ = 1, sy_ = 1;
  // Objects made by the metafile, by record index, owned here until a record or the destructor
  // deletes them. Slot 0 stays empty.
  std::vector<HGDIOBJ> objects_;
};

EmfPlayer::EmfPlayer(HDC hdc, const ENHMETAHEADER &h, const RECT *rect)
    : hdc_(hdc), shadow_(CreateCompatibleDC(nullptr)), saved_(SaveDC(hdc)) {
  objects_.assign(h.nHandles, nullptr);
  // The frame in reference-device pixels, mapped onto the rectangle.
  auto px = [](LONG v, LONG res, LONG mm) { return mm > 0 ? v * double(res) / (mm * 100.0) : double(v); };
  // The frame is in hundredths of a millimetre. For 2540 on a device of 1920 pixels and 508 mm, px
  // gives 2540 * 1920 / (508 * 100) = 96 pixels.
  const double fl = px(h.rclFrame.left, h.szlDevice.cx, h.szlMillimeters.cx);
  const double fr = px(h.rclFrame.right, h.szlDevice.cx, h.szlMillimeters.cx);
  const double ft = px(h.rclFrame.top, h.szlDevice.cy, h.szlMillimeters.cy);
  const double fb = px(h.rclFrame.bottom, h.szlDevice.cy, h.szlMillimeters.cy);
  const double l = std::round(fl), r = std::round(fr), t = std::round(ft), b = std::round(fb);
  // Without a rectangle the identity scale stays, and reference pixels are used as target logical
  // units.
  if (rect) {
    // A frame from 10 to 110 onto a rectangle from 50 to 250 gives ax_ = 200 / 100 = 2 and bx_ =
    // 50 - 10 * 2 = 30, so 10 lands on 50 and 110 on 250. A frame that rounds to no width keeps
    // scale 1 instead of dividing by zero.
    ax_ = r != l ? (rect->right - rect->left) / (r - l) : 1;
    ay_ = b != t ? (rect->bottom - rect->top) / (b - t) : 1;
    bx_ = rect->left - l * ax_;
    by_ = rect->top - t * ay_;
  }
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 when a clip region is set; 0 (none) and -1 (error) leave nothing to keep,
  // so the region is freed.
  if (GetClipRgn(hdc, clip) == 1)
    initialClip_ = clip;
  else
    DeleteObject(clip);
}

EmfPlayer::~EmfPlayer() {
  // This has to come before the deletions: it puts the caller's objects back into the DC, and GDI
  // refuses to delete a pen or brush that is still selected.
  if (saved_) RestoreDC(hdc_, saved_);
  for (HGDIOBJ h : objects_)
    if (h) DeleteObject(h);
  if (initialClip_) DeleteObject(initialClip_);
  DeleteDC(shadow_);
}

// Reads the mapping back from shadow_ instead of computing it from the record, so GDI's own rules
// decide what a mapping call changed. Needed after each change to shadow_, because device() uses
// the cached values.
void EmfPlayer::refreshMapping() {
  mapMode_ = GetMapMode(shadow_);
  SIZE we{1, 1}, ve{1, 1};
  GetWindowOrgEx(shadow_, &winOrg_);
  GetViewportOrgEx(shadow_, &vpOrg_);
  GetWindowExtEx(shadow_, &we);
  GetViewportExtEx(shadow_, &ve);
  // A window extent of 1000 over a viewport extent of 500 gives 0.5, so logical 200 with both
  // origins at 0 falls on pixel 100. A zero window extent falls back to 1 to avoid the division.
  sx_ = mapMode_ == MM_TEXT || we.cx == 0 ? 1.0 : double(ve.cx) / we.cx;
  sy_ = mapMode_ == MM_TEXT || we.cy == 0 ? 1.0 : double(ve.cy) / we.cy;
}

EmfPlayer::PointD EmfPlayer::device(double x, double y) const {
  return PointD{(x - winOrg_.x) * sx_ + vpOrg_.x, (y - winOrg_.y) * sy_ + vpOrg_.y};
}

POINT EmfPlayer::target(double x, double y) const {
  const PointD d = device(x, y);
  return targetFromDevice(d.x, d.y);
}

HGDIOBJ EmfPlayer::object(uint32_t index) const {
  // The top bit marks a stock object and the rest is its GetStockObject number: 0x80000005 asks
  // for number 5. Other indices look in the table, and one outside it gives nullptr.
  if (index & emr::kStockObject) return GetStockObject(static_cast<int>(index & 0x7FFFFFFF));
  return index < objects_.size() ? objects_[index] : nullptr;
}

void EmfPlayer::store(uint32_t index, HGDIOBJ h) {
  // Takes ownership of h in every case: with no slot to hold it, the object is deleted here
  // instead of leaking.
  if (index == 0 || index >= objects_.size()) {
    if (h) DeleteObject(h);
    return;
  }
  if (objects_[index]) DeleteObject(objects_[index]);  // fails while selected, as GDI does
  objects_[index] = h;
}

std::vector<POINT> EmfPlayer::points(SpanReader &r, size_t at, uint32_t count, bool small) {
  std::vector<POINT> out;
  const size_t each = small ? 4 : 8;
  // The span is tested before reserve, so a false count cannot cause a large allocation. Clearing
  // r.ok lets callers tell a cut-off array from one with a count of 0, which is also empty.
  if (!r.has(at, size_t(count) * each)) {
    r.ok = false;
    return out;
  }
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t p = at + i * each;
    const double x = small ? r.i16(p) : r.i32(p), y = small ? r.i16(p + 2) : r.i32(p + 4);
    out.push_back(target(x, y));
  }
  return out;
}

HRGN EmfPlayer::region(SpanReader &r, size_t at, uint32_t cb, bool deviceOfTarget) {
  if (cb < emr::kRegionHeaderSize || !r.has(at, cb)) return nullptr;
  const uint32_t headerSize = r.u32(at), count = r.u32(at + 8);
  // Dividing the room left avoids a product that could wrap: cb 64 with a 32-byte header leaves
  // space for (64 - 32) / 16 = 2 rectangles.
  if (headerSize < emr::kRegionHeaderSize || headerSize > cb || count > (cb - headerSize) / 16) return nullptr;
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t p = at + headerSize + i * 16;
    // Region rectangles are already in reference-device pixels, so the metafile's window and
    // viewport mapping is skipped.
    POINT a = targetFromDevice(r.i32(p), r.i32(p + 4)), b = targetFromDevice(r.i32(p + 8), r.i32(p + 12));
    // Clip regions are taken in device units of the DC, while FillRgn and its relatives take
    // logical units; the caller's flag chooses between them.
    if (deviceOfTarget) {
      POINT both[2] = {a, b};
      LPtoDP(hdc_, both, 2);
      a = both[0], b = both[1];
    }
    // A mirrored scale can swap the corners, so they are put in order again before the region is
    // made.
    HRGN one = CreateRectRgn(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    CombineRgn(out, out, one, RGN_OR);
    DeleteObject(one);
  }
  return out;
}

// Replaces the clip but keeps it inside the caller's region, so a playback does not draw where the
// caller had clipped. A null rgn goes back to the caller's clip, or to none. The region passed in
// is modified and still belongs to the caller, since SelectClipRgn selects a copy.
void EmfPlayer::selectClip(HRGN rgn) {
  if (rgn && initialClip_) CombineRgn(rgn, rgn, initialClip_, RGN_AND);
  SelectClipRgn(hdc_, rgn ? rgn : initialClip_);
}

void EmfPlayer::text(SpanReader &r, bool wide) {
  // Fixed part: type, size, bounds, graphics mode, two scales; then the text block at 36.
  const LONG x = r.i32(36), y = r.i32(40);
  const uint32_t n = r.u32(44), offString = r.u32(48), options = r.u32(52), offDx = r.u32(72);
  const RECT rc{r.i32(56), r.i32(60), r.i32(64), r.i32(68)};
  // The length is capped at 1048576 characters and its bytes are checked against the record before
  // the string is allocated.
  if (!r.ok || n > (1u << 20) || !r.has(offString, size_t(n) * (wide ? 2 : 1))) return;
  std::string s(n, '\0');
  for (uint32_t i = 0; i < n; ++i) {
    // The text is drawn through the ANSI call, so wide characters from 256 up become '?'.
    const unsigned v = wide ? r.u16(offString + 2 * i) : r.data()[offString + i];
    s[i] = static_cast<char>(v < 256 ? v : '?');
  }
  std::vector<INT> dx;
  // When the spacing array is absent or does not fit, dx stays empty and the text is drawn with
  // the font's own advances.
  if (offDx && r.has(offDx, size_t(n) * 4)) {
    double along = 0;
    LONG placed = 0;
    for (uint32_t i = 0; i < n; ++i) {
      // Positions are summed first and rounded after, so errors do not pile up. Three advances of
      // 3 at scale 0.5 reach 1.5, 3 and 4.5, rounded to 2, 3 and 5, which gives steps 2, 1, 2.
      // Rounding each step alone would give 2, 2, 2 and end at 6.
      along = std::clamp(along + r.i32(offDx + 4 * i) * scaleX(), -kReach, kReach);
      const LONG next = static_cast<LONG>(std::lround(along));
      dx.push_back(next - placed);
      placed = next;
    }
  }
  const POINT p = target(x, y);
  RECT mapped{};
  // The rectangle counts when an option uses it and it has a positive width; otherwise ExtTextOutA
  // gets a null one.
  const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) && rc.right > rc.left;
  if (hasRect) {
    const POINT a = target(rc.left, rc.top), b = target(rc.right, rc.bottom);
    mapped = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  ExtTextOutA(hdc_, p.x, p.y, options, hasRect ? &mapped : nullptr, s.data(), n, dx.empty() ? nullptr : dx.data());
}

void EmfPlayer::bitmapRecord(SpanReader &r, uint32_t type) {
  if (type == emr::StretchDiBits) {
    const LONG x = r.i32(24), y = r.i32(28), xs = r.i32(32), ys = r.i32(36), ws = r.i32(40), hs = r.i32(44);
    const uint32_t offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
    const DWORD rop = r.u32(68);
    const LONG cx = r.i32(72), cy = r.i32(76);
    if (!r.ok || !gdi::addressable(xs, ys, ws, hs)) return;
    const BITMAPINFO *info = nullptr;
    HBITMAP bm = dibFromRecord(r, offBmi, cbBmi, offBits, cbBits, &info, nullptr);
    if (!bm) return;
    // The far corner is added in double, as x + cx could overflow a LONG. Taking the size from two
    // mapped corners makes neighbouring images share an edge after rounding.
    const POINT a = target(x, y), b = target(double(x) + cx, double(y) + cy);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    // Source rows of a bottom-up DIB count from its bottom.
    const int64_t h = std::abs(int64_t{info->bmiHeader.biHeight});
    // With h = 100, ys = 10 and hs = 20 in a bottom-up DIB, the copy starts at row 100 - 10 - 20 =
    // 70 of the top-down bitmap. The result is kept in 64 bits until isInt has accepted it.
    const int64_t top = info->bmiHeader.biHeight > 0 ? h - ys - hs : ys;
    if (gdi::isInt(top)) StretchBlt(hdc_, a.x, a.y, b.x - a.x, b.y - a.y, mem, xs, static_cast<int>(top), ws, hs, rop);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bm);
    return;
  }
  const LONG x = r.i32(24), y = r.i32(28), cx = r.i32(32), cy = r.i32(36);
  const DWORD rop = r.u32(40);
  const LONG xs = r.i32(44), ys = r.i32(48);
  const uint32_t offBmi = r.u32(84), cbBmi = r.u32(88), offBits = r.u32(92), cbBits = r.u32(96);
  LONG ws = cx, hs = cy;
  // A BitBlt record has no source size of its own, so it uses the destination's; the other types
  // store theirs at 100 and 104.
  if (type != emr::BitBlt) ws = r.i32(100), hs = r.i32(104);
  if (!r.ok || !gdi::addressable(xs, ys, ws, hs)) return;
  const POINT a = target(x, y), b = target(double(x) + cx, double(y) + cy);
  // A BitBlt without a bitmap is a pattern fill with the current brush. The other types need a
  // source and draw nothing.
  if (cbBmi == 0) {
    if (type == emr::BitBlt) PatBlt(hdc_, a.x, a.y, b.x - a.x, b.y - a.y, rop);
    return;
  }
  HBITMAP bm = dibFromRecord(r, offBmi, cbBmi, offBits, cbBits, nullptr, nullptr);
  if (!bm) return;
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bm);
  if (type == emr::AlphaBlend) {
    // For this type the field at 40 packs the blend function instead of a raster operation, lowest
    // byte first: 0x01FF0000 means operation 0, flags 0, constant alpha 255 and alpha format 1.
    BLENDFUNCTION fn{static_cast<BYTE>(rop), static_cast<BYTE>(rop >> 8), static_cast<BYTE>(rop >> 16),
                     static_cast<BYTE>(rop >> 24)};
    AlphaBlend(hdc_, a.x, a.y, b.x - a.x, b.y - a.y, mem, xs, ys, ws, hs, fn);
  } else if (type == emr::TransparentBlt) {
    // Here the same field is the colour to leave out.
    TransparentBlt(hdc_, a.x, a.y, b.x - a.x, b.y - a.y, mem, xs, ys, ws, hs, rop);
  } else {
    // BitBlt records come here too, since the frame's scale may give the target a different size
    // from the source.
    StretchBlt(hdc_, a.x, a.y, b.x - a.x, b.y - a.y, mem, xs, ys, ws, hs, rop);
  }
  // The bitmap has to leave the memory DC before DeleteObject, which fails on a selected bitmap.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
}

void EmfPlayer::play(const EmfRecord &rec) {
  SpanReader r(rec.data, rec.size);
  // Arguments follow the 8 bytes of type and size, so arg(2) reads offset 16.
  auto arg = [&](int i) { return r.i32(8 + 4 * i); };
  switch (rec.type) {
    case emr::SetMapMode:
      SetMapMode(shadow_, arg(0));
      refreshMapping();
      break;
    case emr::SetWindowExtEx:
      SetWindowExtEx(shadow_, arg(0), arg(1), nullptr);
      refreshMapping();
      break;
    case emr::SetViewportExtEx:
      SetViewportExtEx(shadow_, arg(0), arg(1), nullptr);
      refreshMapping();
      break;
    case emr::SetWindowOrgEx:
      SetWindowOrgEx(shadow_, arg(0), arg(1), nullptr);
      refreshMapping();
      break;
    case emr::SetViewportOrgEx:
      SetViewportOrgEx(shadow_, arg(0), arg(1), nullptr);
      refreshMapping();
      break;
    case emr::SetBrushOrgEx: SetBrushOrgEx(hdc_, arg(0), arg(1), nullptr); break;
    case emr::SetBkMode: SetBkMode(hdc_, arg(0)); break;
    case emr::SetPolyFillMode: SetPolyFillMode(hdc_, arg(0)); break;
    case emr::SetRop2: SetROP2(hdc_, arg(0)); break;
    case emr::SetStretchBltMode: SetStretchBltMode(hdc_, arg(0)); break;
    case emr::SetTextAlign: SetTextAlign(hdc_, static_cast<UINT>(arg(0))); break;
    case emr::SetTextColor: SetTextColor(hdc_, static_cast<COLORREF>(arg(0))); break;
    case emr::SetBkColor: SetBkColor(hdc_, static_cast<COLORREF>(arg(0))); break;
    case emr::SetArcDirection: SetArcDirection(hdc_, arg(0)); break;
    case emr::SaveDc:
      // Both DCs are saved together, and a failed save on the target skips the shadow, so one
      // relative level in RestoreDc means the same state on both.
      if (SaveDC(hdc_)) SaveDC(shadow_), ++saves_;
      break;
    case emr::RestoreDc: {
      // Only states the metafile saved, counted back from the last (the caller's own stay untouched).
      const int level = arg(0);
      if (level >= 0 || -level > saves_) break;
      RestoreDC(hdc_, level);
      RestoreDC(shadow_, level);
      saves_ += level;
      // The restore changed the mapping on shadow_, so the cached copy has to be read again.
      refreshMapping();
      break;
    }
    case emr::MoveToEx: {
      const POINT p = target(arg(0), arg(1));
      MoveToEx(hdc_, p.x, p.y, nullptr);
      break;
    }
    case emr::LineTo: {
      const POINT p = target(arg(0), arg(1));
      LineTo(hdc_, p.x, p.y);
      break;
    }
    case emr::SetPixelV: {
      const POINT p = target(arg(0), arg(1));
      SetPixelV(hdc_, p.x, p.y, static_cast<COLORREF>(arg(2)));
      break;
    }
    case emr::Polyline:
    case emr::Polyline16:
    case emr::PolylineTo:
    case emr::PolylineTo16:
    case emr::Polygon:
    case emr::Polygon16:
    case emr::PolyBezier:
    case emr::PolyBezier16:
    case emr::PolyBezierTo:
    case emr::PolyBezierTo16: {
      // This relies on the record numbers: the 16-bit variants in this group are numbered from
      // PolyBezier16 up and the 32-bit ones lie below. A type added to the group has to fit that
      // order.
      const bool small = rec.type >= emr::PolyBezier16;
      // The count follows the 16 bytes of bounds at offset 8, and the points start right after it.
      const uint32_t n = r.u32(24);
      const std::vector<POINT> p = points(r, 28, n, small);
      if (!r.ok || p.empty()) break;
      const int count = static_cast<int>(p.size());
      switch (rec.type) {
        case emr::Polyline:
        case emr::Polyline16: Polyline(hdc_, p.data(), count); break;
        case emr::PolylineTo:
        case emr::PolylineTo16: PolylineTo(hdc_, p.data(), count); break;
        case emr::Polygon:
        case emr::Polygon16: Polygon(hdc_, p.data(), count); break;
        case emr::PolyBezier:
        case emr::PolyBezier16: PolyBezier(hdc_, p.data(), p.size()); break;
        default: PolyBezierTo(hdc_, p.data(), p.size());
      }
      break;
    }
    case emr::PolyPolyline:
    case emr::PolyPolyline16:
    case emr::PolyPolygon:
    case emr::PolyPolygon16: {
      const bool small = rec.type == emr::PolyPolyline16 || rec.type == emr::PolyPolygon16;
      const uint32_t polys = r.u32(24), total = r.u32(28);
      // The counts array has to fit in the record before a vector of that size is allocated.
      if (!r.ok || polys == 0 || !r.has(32, size_t(polys) * 4)) break;
      std::vector<INT> counts(polys);
      uint64_t sum = 0;
      for (uint32_t i = 0; i < polys; ++i) sum += counts[i] = static_cast<INT>(r.u32(32 + 4 * i));
      if (sum != total) break;
      // The points follow the counts: with 3 polygons they start at 32 + 3 * 4 = 44.
      const std::vector<POINT> p = points(r, 32 + size_t(polys) * 4, total, small);
      if (!r.ok) break;
      if (rec.type == emr::PolyPolygon || rec.type == emr::PolyPolygon16) {
        PolyPolygon(hdc_, p.data(), counts.data(), static_cast<int>(polys));
      } else {
        // PolyPolyline takes its counts as DWORD, unlike PolyPolygon, hence the copy.
        std::vector<DWORD> c(counts.begin(), counts.end());
        PolyPolyline(hdc_, p.data(), c.data(), polys);
      }
      break;
    }
    case emr::Rectangle:
    case emr::Ellipse:
    case emr::RoundRect:
    case emr::Arc:
    case emr::ArcTo:
    case emr::Pie:
    case emr::Chord: {
      const POINT a = target(arg(0), arg(1)), b = target(arg(2), arg(3));
      if (!r.ok) break;
      if (rec.type == emr::Rectangle)
        Rectangle(hdc_, a.x, a.y, b.x, b.y);
      else if (rec.type == emr::Ellipse)
        Ellipse(hdc_, a.x, a.y, b.x, b.y);
      else if (rec.type == emr::RoundRect)
        RoundRect(hdc_, a.x, a.y, b.x, b.y, length(arg(4), scaleX()), length(arg(5), scaleY()));
      else {
        // Arcs, pies and chords carry two more points, which fix where the curve starts and ends.
        // Rectangle and Ellipse records are shorter, so these are read in this branch alone.
        const POINT s = target(arg(4), arg(5)), e = target(arg(6), arg(7));
        if (!r.ok) break;
        auto *fn = rec.type == emr::Arc ? Arc : rec.type == emr::ArcTo ? ArcTo : rec.type == emr::Pie ? Pie : Chord;
        fn(hdc_, a.x, a.y, b.x, b.y, s.x, s.y, e.x, e.y);
      }
      break;
    }
    case emr::BeginPath: BeginPath(hdc_); break;
    case emr::EndPath: EndPath(hdc_); break;
    case emr::CloseFigure: CloseFigure(hdc_); break;
    case emr::AbortPath: AbortPath(hdc_); break;
    case emr::StrokePath: StrokePath(hdc_); break;
    case emr::FillPath: FillPath(hdc_); break;
    case emr::StrokeAndFillPath: StrokeAndFillPath(hdc_); break;
    case emr::SelectClipPath: SelectClipPath(hdc_, arg(0)); break;
    case emr::IntersectClipRect:
    case emr::ExcludeClipRect: {
      const POINT a = target(arg(0), arg(1)), b = target(arg(2), arg(3));
      if (!r.ok) break;
      (rec.type == emr::IntersectClipRect ? IntersectClipRect : ExcludeClipRect)(hdc_, a.x, a.y, b.x, b.y);
      break;
    }
    case emr::ExtSelectClipRgn: {
      const uint32_t cb = r.u32(8), mode = r.u32(12);
      if (!r.ok) break;
      // No region data with RGN_COPY resets the clip to the caller's; with other modes the record
      // has no effect.
      if (cb == 0) {
        if (mode == RGN_COPY) selectClip(nullptr);
        break;
      }
      HRGN rgn = region(r, 16, cb, true);
      if (!rgn) break;
      if (mode == RGN_COPY)
        selectClip(rgn);
      else
        ExtSelectClipRgn(hdc_, rgn, static_cast<int>(mode));
      DeleteObject(rgn);
      break;
    }
    case emr::FillRgn:
    case emr::PaintRgn:
    case emr::InvertRgn:
    case emr::FrameRgn: {
      const uint32_t cb = r.u32(24);
      const bool brush = rec.type == emr::FillRgn || rec.type == emr::FrameRgn;
      // The region data begins after the fields each type puts first: 28 for PaintRgn and
      // InvertRgn, 32 after FillRgn's brush index, 40 after FrameRgn's brush index, width and
      // height.
      const size_t at = rec.type == emr::FrameRgn ? 40 : brush ? 32 : 28;
      HRGN rgn = r.ok ? region(r, at, cb, false) : nullptr;
      if (!rgn) break;
      HBRUSH b = brush ? static_cast<HBRUSH>(object(r.u32(28))) : nullptr;
      // A brush index that finds no object skips the fill or frame. Frame sizes are scaled by the
      // frame's factor alone, like the region itself, and are at least 1.
      if (rec.type == emr::FillRgn && b)
        FillRgn(hdc_, rgn, b);
      else if (rec.type == emr::FrameRgn && b)
        FrameRgn(hdc_, rgn, b, std::max(1, length(r.i32(32), std::fabs(ax_))),
                 std::max(1, length(r.i32(36), std::fabs(ay_))));
      else if (rec.type == emr::PaintRgn)
        PaintRgn(hdc_, rgn);
      else if (rec.type == emr::InvertRgn)
        InvertRgn(hdc_, rgn);
      DeleteObject(rgn);
      break;
    }
    case emr::SelectObject: {
      // An empty or unknown slot leaves the current selection as it is.
      if (HGDIOBJ h = object(r.u32(8)); r.ok && h) SelectObject(hdc_, h);
      break;
    }
    case emr::DeleteObject: {
      const uint32_t i = r.u32(8);
      // Stock objects have the top bit set and fall outside the table, so they are not touched
      // here.
      if (r.ok && i > 0 && i < objects_.size() && objects_[i]) {
        // A selected object stays until the playback ends, as GDI keeps it.
        if (DeleteObject(objects_[i])) objects_[i] = nullptr;
      }
      break;
    }
    case emr::SelectPalette: {
      if (HGDIOBJ h = object(r.u32(8)); r.ok && h) SelectPalette(hdc_, static_cast<HPALETTE>(h), FALSE);
      break;
    }
    case emr::RealizePalette: RealizePalette(hdc_); break;
    case emr::CreatePen: {
      const uint32_t i = r.u32(8), style = r.u32(12);
      const LONG w = r.i32(16);
      const COLORREF c = r.u32(24);
      // Width 0 is passed on, as it asks for a one-pixel pen at any scale. Other widths stay at
      // least 1: width 1 at scale 0.25 rounds to 0 and is raised to 1.
      if (r.ok) store(i, CreatePen(static_cast<int>(style), w ? std::max(1, length(w, scaleX())) : 0, c));
      break;
    }
    case emr::ExtCreatePen: {
      const uint32_t i = r.u32(8), style = r.u32(28), w = r.u32(32), n = r.u32(48);
      LOGBRUSH lb{r.u32(36), r.u32(40), r.u32(44)};
      if (!r.ok || n > 16 || !r.has(52, size_t(n) * 4)) break;
      // Pattern styles would take lbHatch as a handle or pointer, which a number from a record
      // cannot be, so they are replaced by a solid brush.
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      std::vector<DWORD> entries(n);
      for (uint32_t k = 0; k < n; ++k) entries[k] = r.u32(52 + 4 * k);
      const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
      // Geometric widths are in logical units and get scaled; cosmetic widths are in device units
      // and pass unchanged.
      const DWORD width = geometric ? static_cast<DWORD>(std::max(1, length(w, scaleX()))) : w;
      store(i, ExtCreatePen(style, width, &lb, n, n ? entries.data() : nullptr));
      break;
    }
    case emr::CreateBrushIndirect: {
      const uint32_t i = r.u32(8);
      LOGBRUSH lb{r.u32(12), r.u32(16), r.u32(20)};
      if (!r.ok) break;
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      store(i, CreateBrushIndirect(&lb));
      break;
    }
    case emr::CreateMonoBrush:
    case emr::CreateDibPatternBrushPt: {
      const uint32_t i = r.u32(8);
      HBITMAP bm = r.ok ? dibFromRecord(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28), nullptr, nullptr) : nullptr;
      if (!bm) break;
      store(i, CreatePatternBrush(bm));
      // The pattern brush does not depend on the bitmap once created, so the bitmap can go at
      // once.
      DeleteObject(bm);
      break;
    }
    case emr::ExtCreateFontIndirectW: {
      const uint32_t i = r.u32(8);
      // This covers the whole font structure, including the raw bytes at 32 and the face name from
      // 40 on.
      if (!r.has(12, emr::kLogFontWSize)) break;
      LOGFONTA lf{};
      // The sign is kept because it chooses between character height (negative) and cell height
      // (positive), while length() returns a magnitude: -20 at scale 0.5 becomes -10.
      lf.lfHeight = (r.i32(12) < 0 ? -1 : 1) * length(r.i32(12), scaleY());
      lf.lfWidth = length(r.i32(16), scaleX());
      lf.lfEscapement = r.i32(20);
      lf.lfOrientation = r.i32(24);
      lf.lfWeight = r.i32(28);
      const uint8_t *b = r.data() + 32;
      lf.lfItalic = b[0], lf.lfUnderline = b[1], lf.lfStrikeOut = b[2], lf.lfCharSet = b[3];
      lf.lfOutPrecision = b[4], lf.lfClipPrecision = b[5], lf.lfQuality = b[6], lf.lfPitchAndFamily = b[7];
      // One element is left untouched, so the zeroed structure ends the name even when all 31
      // characters are used.
      for (int k = 0; k < LF_FACESIZE - 1; ++k) {
        const unsigned c = r.u16(40 + 2 * k);
        if (!c) break;
        lf.lfFaceName[k] = static_cast<char>(c < 256 ? c : '?');
      }
      store(i, CreateFontIndirectA(&lf));
      break;
    }
    case emr::CreatePalette: {
      const uint32_t i = r.u32(8);
      const uint16_t n = r.u16(14);
      if (!r.ok || n == 0 || !r.has(16, size_t(n) * 4)) break;
      // LOGPALETTE already contains one entry, so the buffer has room for one more than the n
      // copied.
      std::vector<uint8_t> buf(sizeof(LOGPALETTE) + size_t(n) * 4);
      auto *lp = reinterpret_cast<LOGPALETTE *>(buf.data());
      lp->palVersion = 0x300;
      lp->palNumEntries = n;
      std::memcpy(lp->palPalEntry, r.data() + 16, size_t(n) * 4);
      store(i, CreatePalette(lp));
      break;
    }
    case emr::ExtTextOutA: text(r, false); break;
    case emr::ExtTextOutW: text(r, true); break;
    case emr::BitBlt:
    case emr::StretchBlt:
    case emr::StretchDiBits:
    case emr::AlphaBlend:
    case emr::TransparentBlt: bitmapRecord(r, rec.type); break;
    default: break;  // records without an effect here (comments, colour management)
  }
}

}  // namespace

extern "C" BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT *lprect) {
  // Held here: a record, or another thread, may delete the handle, never the bytes being read.
  const MetafileBytes bytes = enhMetaFileBytes(hmf);
  if (!bytes) return FALSE;
  if (GetObjectType(hdc) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const ENHMETAHEADER h = emfHeader(*bytes);
  // The player restores the DC in its destructor, so the target is back in the caller's state when
  // this function returns.
  EmfPlayer player(hdc, h, lprect);
  // A record that play cannot use is skipped and the rest still runs, so TRUE means the records
  // were walked, not that each one drew.
  for (const EmfRecord &rec : emfRecords(*bytes))
    if (rec.type != emr::Header && rec.type != emr::Eof) player.play(rec);
  return TRUE;
}
