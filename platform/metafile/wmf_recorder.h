// The recorder behind a Windows-metafile DC: 16-bit records of the calls the 16-bit format can hold. Coordinates
// are clamped to 16 bits; paths, alpha and per-pixel masks have no record of their own (see the .cpp).
#pragma once

#include <vector>

#include "gdi/pixel_runs.h"
#include "gdi/recording.h"
#include "metafile/record_buffer.h"
#include "metafile/state_sync.h"

namespace wp::metafile {

class WmfRecorder : public gdi::DcRecorder, private StateSink {
 public:
  WmfRecorder();

  int caps(int index) const override;
  DWORD objectType() const override { return OBJ_METADC; }
  BOOL points(gdi::Dc &dc, gdi::RecOp op, const POINT *pts, const INT *counts, int polys) override;
  BOOL box(gdi::Dc &dc, gdi::RecOp op, const RECT &r, const POINT *extra) override;
  BOOL rect(gdi::Dc &dc, gdi::RecOp op, const RECT &r, HBRUSH brush) override;
  BOOL pixel(gdi::Dc &dc, int x, int y, COLORREF c) override;
  BOOL text(gdi::Dc &dc, POINT at, UINT options, const RECT *rect, std::string_view s, const INT *dx) override;
  BOOL path(gdi::Dc &dc, gdi::RecOp op, int mode) override;
  BOOL region(gdi::Dc &dc, gdi::RecOp op, const gdi::Region &rgn, HBRUSH brush, int w, int h) override;
  BOOL blit(gdi::Dc &dc, const gdi::RecBlit &b) override;
  void objectDeleted(const void *h) override;
  bool recordsMappingOnly() const override { return true; }  // as a Windows metafile DC: no device of its own

  // Ends the recording: the header (memory or disk type) and the end record.
  std::vector<uint8_t> finish(bool disk);

 private:
  void beforeChange() override;
  void attribute(Attr which, int a, int b) override;
  void clip(gdi::Dc &dc, const std::optional<gdi::Region> &clip) override;
  void palette(gdi::Dc &dc, HPALETTE h) override;
  void select(gdi::Dc &dc, const void *h) override;

  void sync(gdi::Dc &dc);
  size_t begin(uint16_t function);
  void end(size_t start);
  void record(uint16_t function, std::initializer_list<int> words);
  int objectSlot(gdi::Dc &dc, const void *h);  // -1 when the object cannot be recorded
  void moveTo(gdi::Dc &dc);
  void writeDib(const gdi::Pixels32 &px, bool keepAlpha);
  void stretchDib(int x, int y, int w, int h, const gdi::Pixels32 &px, DWORD rop);
  void fillRects(gdi::Dc &dc, const gdi::Region &rgn, DWORD rop);
  void flushPixels();
  // The image stretched over x, y, w, h, its pixels of alpha 0 leaving what is under them.
  void keyedImage(int x, int y, int w, int h, gdi::Pixels32 px);

  RecordWriter out_;
  StateSync state_{StateSync::Start::Changes};
  StateSync savedState_{StateSync::Start::Changes};  // what playback holds at the SaveDC before a clip
  POINT cp_{};
  bool cpKnown_ = false;
  std::vector<const void *> slots_;  // object table: the handle in each slot, nullptr when free
  uint32_t maxRecord_ = 0;           // words
  gdi::PixelRuns pixels_;
  std::optional<gdi::Region> clip_;  // the clip written, device coordinates
  bool clipSaved_ = false;           // a SaveDC holds the state from before the clip
};

}  // namespace wp::metafile
