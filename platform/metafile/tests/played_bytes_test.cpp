// A metafile's bytes stay whole for a play under way when its handle is deleted meanwhile (by a record's call, or
// by another thread): the play holds them, the handle does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "metafile/emf_recorder.h"
#include "winport.h"

namespace {

using wp::metafile::EmfRecorder;
using wp::metafile::ReferenceDevice;

constexpr int kLines = 20000;  // over a megabyte of records: freed, such a block goes back to the system at once

// A metafile DC's recorder that keeps every point it is handed and calls `first` at its first drawing call.
class WatchingRecorder : public EmfRecorder {
 public:
  WatchingRecorder(std::vector<POINT> &seen, std::function<void()> first)
      : EmfRecorder(ReferenceDevice::of(nullptr), std::nullopt, u""), seen_(seen), first_(std::move(first)) {}
  BOOL points(wp::gdi::Dc &dc, wp::gdi::RecOp op, const POINT *pts, const INT *counts, int polys) override {
    if (first_) std::exchange(first_, nullptr)();
    int n = 0;
    for (int k = 0; k < polys; ++k) n += counts[k];
    seen_.insert(seen_.end(), pts, pts + n);
    return EmfRecorder::points(dc, op, pts, counts, polys);
  }

 private:
  std::vector<POINT> &seen_;
  std::function<void()> first_;
};

void drawLines(HDC dc) {
  for (int line = 0; line < kLines; ++line) {
    const POINT p[3] = {{line % 200, line / 200}, {line % 200 + 7, line / 200 + 3}, {line % 200 + 2, line / 200 + 9}};
    Polyline(dc, p, 3);
  }
}

struct Kind {
  const char *name;
  std::function<HANDLE()> record;
  std::function<BOOL(HDC, HANDLE)> play;
  std::function<BOOL(HANDLE)> remove;
};

const Kind kKinds[] = {
    {"enhanced",
     [] {
       HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
       drawLines(dc);
       return static_cast<HANDLE>(CloseEnhMetaFile(dc));
     },
     [](HDC dc, HANDLE h) {
       const RECT to{0, 0, 400, 300};
       return PlayEnhMetaFile(dc, static_cast<HENHMETAFILE>(h), &to);
     },
     [](HANDLE h) { return DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h)); }},
    {"windows",
     [] {
       HDC dc = CreateMetaFileA(nullptr);
       drawLines(dc);
       return static_cast<HANDLE>(CloseMetaFile(dc));
     },
     [](HDC dc, HANDLE h) { return PlayMetaFile(dc, static_cast<HMETAFILE>(h)); },
     [](HANDLE h) { return DeleteMetaFile(static_cast<HMETAFILE>(h)); }},
};

// The points a play of `h` hands to a metafile DC, with `first` called at its first drawing call.
std::vector<POINT> playedPoints(const Kind &kind, HANDLE h, std::function<void()> first) {
  std::vector<POINT> seen;
  HDC dc = wp::gdi::createRecordingDC(std::make_unique<WatchingRecorder>(seen, std::move(first)));
  EXPECT_NE(dc, nullptr);
  EXPECT_TRUE(kind.play(dc, h)) << kind.name;
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  return seen;
}

bool samePoints(const std::vector<POINT> &a, const std::vector<POINT> &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const POINT &p, const POINT &q) { return p.x == q.x && p.y == q.y; });
}

TEST(PlayedMetafileBytes, OutliveTheHandleDeletedDuringThePlay) {
  for (const Kind &kind : kKinds) {
    SCOPED_TRACE(kind.name);
    HANDLE kept = kind.record(), deleted = kind.record();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(deleted, nullptr);
    const std::vector<POINT> whole = playedPoints(kind, kept, nullptr);
    ASSERT_EQ(whole.size(), size_t(3) * kLines);
    std::vector<uint8_t> reuse;
    const std::vector<POINT> cut = playedPoints(kind, deleted, [&] {
      EXPECT_TRUE(kind.remove(deleted));
      reuse.assign(size_t(2) << 20, 0xAB);  // memory a freed block of bytes would hand out again
    });
    EXPECT_FALSE(kind.remove(deleted));  // it was gone during the play
    EXPECT_TRUE(samePoints(whole, cut)) << "the play read other bytes once its handle was deleted";
    kind.remove(kept);
  }
}

}  // namespace
