#include "rendering/drawn_extents.h"

#include <algorithm>

#include "rendering/mapping_extents.h"
#include "support/output_kind.h"
#include "text/note_chain.h"

inline namespace kv_rendering {

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

void Shift(DrawContext &context, RECT &e, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  double(&plot)[4] = context.result.Drawn.PlotRect;
  plot[kX0] += dx, plot[kX1] += dx, plot[kY0] += dy, plot[kY1] += dy;
  if (context.device.Display())  // the window's axis hit rectangles, laid out with the plot
    for (RECT &hit : context.result.Drawn.AxisHitRects)
      hit.left += dx, hit.right += dx, hit.top += dy, hit.bottom += dy;
  e.left += dx, e.right += dx, e.top += dy, e.bottom += dy;
  DrawnBoxes *boxes = context.result.Boxes;
  if (boxes == nullptr) return;
  kv_ForEachNote(context.doc, [dx, dy, boxes](const NoteRecord &note, uint32_t handle) {
    const auto laid = boxes->Notes.find(handle);
    if ((note.Flags & kNoteButton) != 0 || laid == boxes->Notes.end()) return;
    RECT &box = laid->second;
    box.left += dx, box.right += dx, box.top += dy, box.bottom += dy;
  });
}

// The shift along one axis that starts a metafile drawing at the near side of its bounds less the margin. Where
// the bounds and margins overrun the frame the margin gives way, so that nothing is moved out of the frame.
int MetafileShift(LONG low, LONG high, int margin, LONG frame_low, LONG frame_high) {
  const LONG shift = frame_low - (low - margin), overrun = high + margin + shift - frame_high;
  return static_cast<int>(overrun > 0 ? std::max(shift - overrun, std::min(shift, frame_low - low)) : shift);
}

void Map(const DrawRequest &request, const RECT &rect) {
  DrawRequest mapped = request;
  mapped.rect = rect;
  kv_SetMappingExtents(mapped);
}

}  // namespace

ExtentsWork kv_DrawnExtentsWork(const DrawContext &context) {
  return context.device.Metafile() || context.doc.CropPicture != 0 || context.device.HiDpi() ? ExtentsWork::kMeasure
                                                                                             : ExtentsWork::kNone;
}

bool kv_KeepsFigureInside(const DrawContext &context) { return context.layout.fixed && !context.device.Metafile(); }

void kv_AddNotesToExtents(const DrawContext &context, RECT &e) {
  const PlotDocument &doc = context.doc;
  const DrawnBoxes *boxes = context.result.Boxes;
  if (boxes == nullptr) return;
  kv_ForEachNote(doc, [&doc, &e, boxes](const NoteRecord &note, uint32_t handle) {
    const auto laid = boxes->Notes.find(handle);
    if ((note.Flags & (kNoteButton | kNoteHidden)) != 0 || kv_IsCurveKeyNote(doc, note) || laid == boxes->Notes.end())
      return;
    const RECT &box = laid->second;
    e.left = std::min(e.left, box.left), e.top = std::min(e.top, box.top);
    e.right = std::max(e.right, box.right), e.bottom = std::max(e.bottom, box.bottom);
  });
}

RECT kv_FinishDrawnExtents(DrawContext &context, RECT e, int margin) {
  const PlotDocument &doc = context.doc;
  const bool metafile = context.device.Metafile();
  if (metafile) {
    // The margin gives way where the frame has no room for it; e reaches past the frame only where the drawing
    // itself does, and the metafile's frame then grows to hold it.
    const RECT &frame = context.rect;
    Shift(context, e, MetafileShift(e.left, e.right, margin, frame.left, frame.right),
          MetafileShift(e.top, e.bottom, margin, frame.top, frame.bottom));
    e.left = std::max<LONG>(e.left - margin, frame.left), e.top = std::max<LONG>(e.top - margin, frame.top);
    e.right = std::max(std::min<LONG>(e.right + margin, frame.right), e.right);
    e.bottom = std::max(std::min<LONG>(e.bottom + margin, frame.bottom), e.bottom);
  } else if (context.device.HiDpi()) {
    Shift(context, e, e.left < 0 ? 10 - e.left : 0, e.top < 0 ? 10 - e.top : 0);
  }
  if (metafile || doc.CropPicture != 0) context.crop = e;
  if (metafile) Map(context, e);
  return e;
}

POINT kv_MoveExtentsInside(DrawContext &context, RECT &e) {
  const auto along = [](LONG low, LONG high, LONG from, LONG to) -> LONG {
    if (high - low > to - from) return 0;
    return low < from ? from - low : high > to ? to - high : 0;
  };
  const RECT &room = context.rect;
  const POINT move{along(e.left, e.right, room.left, room.right), along(e.top, e.bottom, room.top, room.bottom)};
  Shift(context, e, static_cast<int>(move.x), static_cast<int>(move.y));
  return move;
}

RECT kv_CropDrawnExtents(DrawContext &context, RECT box) {
  const bool metafile = context.device.Metafile();
  if (metafile || context.doc.CropPicture != 0) context.crop = box;
  if (!metafile) return context.rect;
  Shift(context, box, -box.left, -box.top);
  Map(context, box);
  return box;
}

}  // namespace kv_rendering
