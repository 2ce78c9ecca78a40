// The recorder behind an enhanced-metafile DC: turns each drawing call, and every attribute change before it,
// into its record, and keeps the bounds of what was drawn in the reference device's pixels.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/recording.h"
#include "gdi/pixel_runs.h"
#include "metafile/record_buffer.h"
#include "metafile/state_sync.h"

namespace wp::metafile {

// The device capabilities a metafile DC answers: those of its reference device, taken when it was made.
struct ReferenceDevice {
  std::array<int, 128> caps{};
  int cap(int index) const { return index >= 0 && index < int(caps.size()) ? caps[index] : 0; }
  static ReferenceDevice of(HDC ref);  // the screen when ref is null
};

class EmfRecorder : public gdi::DcRecorder, private StateSink {
 public:
  EmfRecorder(const ReferenceDevice &ref, std::optional<RECT> frame, std::u16string description);

  int caps(int index) const override { return ref_.cap(index); }
  DWORD objectType() const override { return OBJ_ENHMETADC; }
  BOOL points(gdi::Dc &dc, gdi::RecOp op, const POINT *pts, const INT *counts, int polys) override;
  BOOL box(gdi::Dc &dc, gdi::RecOp op, const RECT &r, const POINT *extra) override;
  BOOL rect(gdi::Dc &dc, gdi::RecOp op, const RECT &r, HBRUSH brush) override;
  BOOL pixel(gdi::Dc &dc, int x, int y, COLORREF c) override;
  BOOL text(gdi::Dc &dc, POINT at, UINT options, const RECT *rect, std::string_view s, const INT *dx) override;
  BOOL path(gdi::Dc &dc, gdi::RecOp op, int mode) override;
  BOOL region(gdi::Dc &dc, gdi::RecOp op, const gdi::Region &rgn, HBRUSH brush, int w, int h) override;
  BOOL blit(gdi::Dc &dc, const gdi::RecBlit &b) override;
  void objectDeleted(const void *h) override;

  // Ends the recording: pending pixels, the end record and the header. The recorder is spent afterwards.
  std::vector<uint8_t> finish();

 private:
  // Writes the records that bring playback to the DC's current attributes.
  void sync(gdi::Dc &dc);
  void beforeChange() override;
  void attribute(Attr which, int a, int b) override;
  void clip(gdi::Dc &dc, const std::optional<gdi::Region> &clip) override;
  void palette(gdi::Dc &dc, HPALETTE h) override;
  void flushPixels();
  size_t begin(uint32_t type);
  void end(size_t start);
  void simple(uint32_t type, std::initializer_list<int32_t> values);
  uint32_t objectIndex(gdi::Dc &dc, const void *h);  // writes the object's creation record when needed
  void select(gdi::Dc &dc, const void *h) override;
  void writeRegionData(const gdi::Region &r);
  void writeBitmapRecord(uint32_t type, const RECT &bounds, const gdi::RecBlit &b, const BITMAPINFOHEADER *bmi,
                         const std::vector<uint8_t> &colors, const std::vector<uint8_t> &bits);
  void writeImage(const gdi::PixelRuns::Image &image);
  void moveTo(gdi::Dc &dc);
  RECT deviceBounds(const gdi::Dc &dc, const POINT *pts, size_t n, bool pen, bool box = false);
  void addBounds(const RECT &r);
  void putRect(const RECT &r);

  ReferenceDevice ref_;
  std::optional<RECT> frame_;
  std::u16string description_;
  RecordWriter out_;
  uint32_t records_ = 0;
  StateSync state_;
  POINT cp_{};  // the current position playback has, when known
  bool cpKnown_ = false;
  std::unordered_map<const void *, uint32_t> objects_;  // handle -> object table index
  std::vector<bool> slots_{true};                       // index 0 is the metafile itself
  std::optional<RECT> bounds_;
  gdi::PixelRuns pixels_;
  RECT pathBounds_{};
  bool pathOpen_ = false;
};

}  // namespace wp::metafile
