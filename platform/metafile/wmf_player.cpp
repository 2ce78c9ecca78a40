// PlayMetaFile: Windows metafile records replayed on a DC in its own coordinate system, each read through a
// bounded reader.
#include <algorithm>
#include <cstring>
#include <vector>

#include "metafile/dib_record.h"
#include "metafile/wmf_file.h"
#include "metafile/wmf_records.h"
#include "winport/base.h"
#include "winport/gdi.h"

using namespace wp;
using namespace wp::metafile;

namespace {

// Plays records on a DC and leaves its state as found: the constructor saves it and the destructor
// restores it. The object table has as many slots as the metafile header announces, and records
// name objects by slot number.
class WmfPlayer {
 public:
  WmfPlayer(HDC hdc, size_t objects) : hdc_(hdc), saved_(SaveDC(hdc)), objects_(objects), used_(objects) {}
  ~WmfPlayer() {
    // The restore comes first, because it deselects the metafile's objects and a selected object
    // may refuse deletion. Going back to the level saved at the start also drops saves the
    // metafile left open.
    if (saved_) RestoreDC(hdc_, saved_);
    for (HGDIOBJ h : objects_)
      if (h) DeleteObject(h);
    for (HGDIOBJ h : leftovers_) DeleteObject(h);
  }
  void play(const WmfRecord &rec);

 private:
  // A created object takes the lowest free slot, even when its creation failed.
  void store(HGDIOBJ h) {
    // Slot numbers are implied by the order of creation, so this search must match the one in
    // WmfRecorder::objectSlot. A failed creation still takes its slot, or later objects would
    // shift to wrong numbers.
    auto slot = std::find(used_.begin(), used_.end(), false);
    if (slot == used_.end()) {
      if (h) DeleteObject(h);  // more objects than the header announced
      return;
    }
    *slot = true;
    objects_[size_t(slot - used_.begin())] = h;
  }
  void remove(size_t i) {
    if (i >= used_.size() || !used_[i]) return;
    // The slot is freed even if the deletion fails, because the metafile expects its next object
    // to land there.
    if (objects_[i] && !DeleteObject(objects_[i])) leftovers_.push_back(objects_[i]);  // still selected
    objects_[i] = nullptr;
    used_[i] = false;
  }
  HGDIOBJ object(size_t i) const { return i < objects_.size() ? objects_[i] : nullptr; }
  std::vector<POINT> points(SpanReader &r, size_t at, size_t n) {
    std::vector<POINT> out;
    // The whole array is checked at 4 bytes a point before any is read, so the result holds either
    // n points or none.
    if (!r.has(at, n * 4)) return out;
    for (size_t i = 0; i < n; ++i) out.push_back(POINT{r.i16(at + 4 * i), r.i16(at + 4 * i + 2)});
    return out;
  }

  HDC hdc_;
  int saved_;
  int saves_ = 0;
  std::vector<HGDIOBJ> objects_;
  std::vector<bool> used_;
  std::vector<HGDIOBJ> leftovers_;  // deleted by the metafile while selected: deleted after the restore
};

void WmfPlayer::play(const WmfRecord &rec) {
  SpanReader r(rec.data, rec.size);
  // Parameters start at byte 6, after the size and function. Most records store them in reverse of
  // the call's order, so w(0) is often the last argument, such as y.
  auto w = [&](int i) { return r.i16(6 + 2 * i); };  // the i-th parameter word, signed
  const size_t words = (rec.size - 6) / 2;
  switch (rec.function) {
    case meta::SetBkMode: SetBkMode(hdc_, w(0)); break;
    case meta::SetMapMode: SetMapMode(hdc_, w(0)); break;
    case meta::SetRop2: SetROP2(hdc_, w(0)); break;
    case meta::SetPolyFillMode: SetPolyFillMode(hdc_, w(0)); break;
    case meta::SetStretchBltMode: SetStretchBltMode(hdc_, w(0)); break;
    case meta::SetTextAlign: SetTextAlign(hdc_, static_cast<UINT>(r.u16(6))); break;
    case meta::SetBkColor: SetBkColor(hdc_, r.u32(6)); break;
    case meta::SetTextColor: SetTextColor(hdc_, r.u32(6)); break;
    case meta::SetWindowOrg: SetWindowOrgEx(hdc_, w(1), w(0), nullptr); break;
    case meta::SetWindowExt: SetWindowExtEx(hdc_, w(1), w(0), nullptr); break;
    case meta::SetViewportOrg: SetViewportOrgEx(hdc_, w(1), w(0), nullptr); break;
    case meta::SetViewportExt: SetViewportExtEx(hdc_, w(1), w(0), nullptr); break;
    case meta::SaveDc:
      // Only saves that succeeded are counted, to keep the limit for RestoreDc exact.
      if (SaveDC(hdc_)) ++saves_;
      break;
    // After two saves, -2 restores both and brings the count to 0. A -3 would reach the state the
    // constructor saved, so it is ignored, as are absolute (positive) levels.
    case meta::RestoreDc:
      // Only states the metafile saved, counted back from the last.
      if (w(0) < 0 && -w(0) <= saves_ && RestoreDC(hdc_, w(0))) saves_ += w(0);
      break;
    case meta::MoveTo: MoveToEx(hdc_, w(1), w(0), nullptr); break;
    case meta::LineTo: LineTo(hdc_, w(1), w(0)); break;
    case meta::IntersectClipRect: IntersectClipRect(hdc_, w(3), w(2), w(1), w(0)); break;
    case meta::ExcludeClipRect: ExcludeClipRect(hdc_, w(3), w(2), w(1), w(0)); break;
    case meta::Rectangle: Rectangle(hdc_, w(3), w(2), w(1), w(0)); break;
    case meta::Ellipse: Ellipse(hdc_, w(3), w(2), w(1), w(0)); break;
    case meta::RoundRect: RoundRect(hdc_, w(5), w(4), w(3), w(2), w(1), w(0)); break;
    case meta::Arc:
    case meta::Pie:
    case meta::Chord: {
      auto *fn = rec.function == meta::Arc ? Arc : rec.function == meta::Pie ? Pie : Chord;
      if (words >= 8) fn(hdc_, w(7), w(6), w(5), w(4), w(3), w(2), w(1), w(0));
      break;
    }
    // The colour fills words 0 and 1, which puts y in word 2 and x in word 3.
    case meta::SetPixel: SetPixelV(hdc_, w(3), w(2), r.u32(6)); break;
    case meta::Polyline:
    case meta::Polygon: {
      const int n = w(0);
      const std::vector<POINT> p = n > 0 ? points(r, 8, size_t(n)) : std::vector<POINT>{};
      // Also catches a count larger than the record holds, since points() then returns nothing.
      // Past this line p holds exactly n points.
      if (p.size() < 2) break;
      if (rec.function == meta::Polyline)
        Polyline(hdc_, p.data(), n);
      else
        Polygon(hdc_, p.data(), n);
      break;
    }
    case meta::PolyPolygon: {
      const int polys = w(0);
      // One word for the number of polygons and one for each polygon's count must be present.
      if (polys <= 0 || words < size_t(polys) + 1) break;
      std::vector<INT> counts(polys);
      size_t total = 0;
      for (int i = 0; i < polys; ++i) total += counts[i] = r.u16(8 + 2 * i);
      // Points follow the counts. For two polygons of 3 and 4 points, the counts are at 8 and 10
      // and the 28 bytes of points start at 12.
      const std::vector<POINT> p = points(r, 8 + 2 * size_t(polys), total);
      if (p.size() == total && total) PolyPolygon(hdc_, p.data(), counts.data(), polys);
      break;
    }
    case meta::TextOut: {
      const int n = w(0);
      // The text is padded to an even length. Five characters take 6 bytes, which puts y at 14 and
      // x at 16.
      const size_t padded = (size_t(std::max(n, 0)) + 1) & ~size_t(1);
      if (n <= 0 || !r.has(8, padded + 4)) break;
      TextOutA(hdc_, r.i16(8 + padded + 2), r.i16(8 + padded), reinterpret_cast<const char *>(r.data() + 8), n);
      break;
    }
    case meta::ExtTextOut: {
      const int y = w(0), x = w(1), n = w(2);
      const UINT options = r.u16(12);
      size_t at = 14;
      RECT rc{};
      // The options alone tell whether a rectangle follows. With one, the text starts at 22
      // instead of 14.
      const bool withRect = options & (ETO_OPAQUE | ETO_CLIPPED);
      if (withRect) {
        rc = RECT{r.i16(14), r.i16(16), r.i16(18), r.i16(20)};
        at += 8;
      }
      if (!r.ok || n < 0 || !r.has(at, size_t(n))) break;
      const char *s = reinterpret_cast<const char *>(r.data() + at);
      const size_t dxAt = at + ((size_t(n) + 1) & ~size_t(1));
      std::vector<INT> dx;
      // The advances are optional. If they are missing or cut off, none is used and the text gets
      // its default spacing.
      if (n && r.has(dxAt, size_t(n) * 2))
        for (int i = 0; i < n; ++i) dx.push_back(r.i16(dxAt + 2 * i));
      ExtTextOutA(hdc_, x, y, options, withRect ? &rc : nullptr, s, static_cast<UINT>(n),
                  dx.empty() ? nullptr : dx.data());
      break;
    }
    case meta::SelectObject: {
      // An unknown or empty slot leaves the current selection as it is.
      if (HGDIOBJ h = object(r.u16(6)); r.ok && h) SelectObject(hdc_, h);
      break;
    }
    case meta::SelectPalette: {
      if (HGDIOBJ h = object(r.u16(6)); r.ok && h) SelectPalette(hdc_, static_cast<HPALETTE>(h), FALSE);
      break;
    }
    case meta::RealizePalette: RealizePalette(hdc_); break;
    case meta::DeleteObject:
      if (r.ok) remove(r.u16(6));
      break;
    case meta::CreatePenIndirect:
      // The width is stored as a point. Its x is at 8, and its y at 10 is skipped.
      if (r.has(6, 10))
        store(CreatePen(r.u16(6), r.i16(8), r.u32(12)));
      else
        store(nullptr);
      break;
    case meta::CreateBrushIndirect: {
      LOGBRUSH lb{r.u16(6), r.u32(8), r.u16(12)};
      // Other styles need data this record does not carry, so they are drawn as solid in the
      // record's colour.
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      store(r.ok ? CreateBrushIndirect(&lb) : nullptr);
      break;
    }
    case meta::DibCreatePatternBrush: {
      HBITMAP bm = packedDibFromRecord(r, 10);
      // The bitmap is only a step towards the brush and is deleted once the brush exists.
      store(bm ? CreatePatternBrush(bm) : nullptr);
      if (bm) DeleteObject(bm);
      break;
    }
    case meta::CreateFontIndirect: {
      // Five words and eight single bytes are required, while the face name behind them may be
      // short or absent.
      if (!r.has(6, 18)) {
        store(nullptr);
        break;
      }
      LOGFONTA lf{};
      lf.lfHeight = r.i16(6), lf.lfWidth = r.i16(8), lf.lfEscapement = r.i16(10), lf.lfOrientation = r.i16(12);
      lf.lfWeight = r.i16(14);
      const uint8_t *b = r.data() + 16;
      lf.lfItalic = b[0], lf.lfUnderline = b[1], lf.lfStrikeOut = b[2], lf.lfCharSet = b[3];
      lf.lfOutPrecision = b[4], lf.lfClipPrecision = b[5], lf.lfQuality = b[6], lf.lfPitchAndFamily = b[7];
      // Stops at a zero byte, at the record's end or after LF_FACESIZE - 1 characters. The
      // structure starts zeroed, so the name stays terminated.
      for (size_t i = 0; i < LF_FACESIZE - 1 && r.has(24 + i, 1) && r.data()[24 + i]; ++i)
        lf.lfFaceName[i] = static_cast<char>(r.data()[24 + i]);
      store(CreateFontIndirectA(&lf));
      break;
    }
    case meta::CreatePalette: {
      const uint16_t n = r.u16(8);
      if (!r.ok || n == 0 || !r.has(10, size_t(n) * 4)) {
        store(nullptr);
        break;
      }
      // LOGPALETTE already includes one entry, so the buffer has room for one more than n.
      std::vector<uint8_t> buf(sizeof(LOGPALETTE) + size_t(n) * 4);
      auto *lp = reinterpret_cast<LOGPALETTE *>(buf.data());
      lp->palVersion = 0x300;
      lp->palNumEntries = n;
      std::memcpy(lp->palPalEntry, r.data() + 10, size_t(n) * 4);
      store(CreatePalette(lp));
      break;
    }
    case meta::PatBlt:
      // The raster operation takes words 0 and 1, leaving height, width, y and x in words 2 to 5.
      if (words >= 6) PatBlt(hdc_, w(5), w(4), w(3), w(2), r.u32(6));
      break;
    case meta::StretchDib: {
      // Two words of raster operation, one of colour usage and eight of geometry make 11 words or
      // 22 bytes, so the bitmap starts at 6 + 22 = 28.
      if (words < 11) break;
      const DWORD rop = r.u32(6);
      const int hs = w(3), ws = w(4), ys = w(5), xs = w(6), h = w(7), wd = w(8), y = w(9), x = w(10);
      HBITMAP bm = packedDibFromRecord(r, 28);
      if (!bm) break;
      HDC mem = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(mem, bm);
      StretchBlt(hdc_, x, y, wd, h, mem, xs, ys, ws, hs, rop);
      // The bitmap must be out of the memory DC before it can be deleted.
      SelectObject(mem, old);
      DeleteDC(mem);
      DeleteObject(bm);
      break;
    }
    default: break;  // records without an effect here (escapes, regions of other writers)
  }
}

}  // namespace

// Returns TRUE once playback has run, even if single records were skipped or failed. The player
// goes out of scope on return and restores the DC.
extern "C" BOOL WINAPI PlayMetaFile(HDC hdc, HMETAFILE hmf) {
  // Held here: a record, or another thread, may delete the handle, never the bytes being read.
  const std::shared_ptr<const std::vector<uint8_t>> bytes = winMetaFileBytes(hmf);
  if (!bytes) return FALSE;
  if (GetObjectType(hdc) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SpanReader r(bytes->data(), bytes->size());
  // The header word at offset 10 is the number of object slots.
  WmfPlayer player(hdc, r.u16(10));
  for (const WmfRecord &rec : wmfRecords(*bytes))
    if (rec.function != meta::Eof) player.play(rec);
  return TRUE;
}
