/*
 * Lays out and draws point labels with their leaders, boxes and text. One LabelPainter serves a
 * whole run over the labels and holds the pens, brush and turned font they share. Lay finds the
 * anchor, the label's place and its box without drawing; Draw calls it and then paints leader, box
 * and words in that order. kv_DrawLabels also records the boxes, while kv_PointLabelBoxes stops
 * after Lay, so both use the same geometry.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "annotations/data_places.h"
#include "annotations/note_drawing.h"
#include "annotations/point_labels.h"
#include "axes/point_transforms.h"
#include "documents/data_blocks.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/shapes.h"
#include "drawing/text_placement.h"
#include "support/device_coordinates.h"
#include "support/text_utils.h"
#include "support/window_calls.h"
#include "documents/scale_type_names.h"
#include "documents/label_flags.h"

inline namespace kv_annotations {

namespace {

// Indices into PlotRect, in the order left, bottom, right, top; kY1 is therefore the smaller
// device y.
enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

struct LeaderSizes {
  int head = -1, width = 0, line = 0;  // arrowhead length (-1 none) and width; line width (0 no leaders)
};

LeaderSizes Leaders(const DrawContext &context, const PlotDocument &doc) {
  const int32_t line = doc.PointLabelLeader[0], height = doc.PointLabelLeader[1], width = doc.PointLabelLeader[2];
  LeaderSizes s;
  s.head = height < 0 ? -1 : kv_MilsToDevice(context, height == 0 ? 150 : height);
  s.width = s.head < 1 ? 0 : width < 1 ? s.head / 2 : kv_MilsToDevice(context, width);
  s.line = line > 0 ? std::max(1, kv_MilsToDevice(context, line)) : line == 0 ? 1 : 0;
  return s;
}

// Whether v lies beyond both ends of a..b by more than 1 on either side.
bool Beyond(double v, double a, double b) { return v < std::min(a, b) - 1 || v > std::max(a, b) + 1; }
bool Outside(double v, double a, double b) { return v < std::min(a, b) || v > std::max(a, b); }

class LabelPainter {
 public:
  explicit LabelPainter(const NoteOutput &out) : out_(out), doc_(out.doc), sizes_(Leaders(out.context, out.doc)) {
    const COLORREF axis = static_cast<COLORREF>(doc_.AxisColor);
    if (sizes_.line >= 1) leader_ = CreatePen(PS_SOLID, sizes_.line, axis);
    frame_ = CreatePen(PS_SOLID, 1, axis);
    brush_ = CreateSolidBrush(axis);
    // The font stays the document's, so the destructor does not delete it.
    font_ = kv_HandleFrom<HFONT>(doc_.Drawn.FontHandle[kFontNumbers]);
  }
  ~LabelPainter() {
    // GDI objects must not be deleted while selected into a device context, so stock ones are
    // selected into both contexts first.
    for (HDC dc : {out_.target, out_.reference}) {
      SelectObject(dc, GetStockObject(BLACK_PEN));
      SelectObject(dc, GetStockObject(NULL_BRUSH));
    }
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(leader_), static_cast<HGDIOBJ>(frame_), static_cast<HGDIOBJ>(brush_),
                      static_cast<HGDIOBJ>(turned_)})
      if (o != nullptr) DeleteObject(o);
  }
  LabelPainter(const LabelPainter &) = delete;
  LabelPainter &operator=(const LabelPainter &) = delete;

  // Where the label's box goes, with its text lines, font and anchor; false when the label is not drawn.
  struct Laid {
    POINT a, q;
    std::vector<std::string> lines;
    HFONT font;
    bool vertical;
    int w, h;
    RECT box;
  };
  bool Lay(PointLabel &label, Laid &laid) {
    if ((label.Flags & kLabelUnderMouse) != 0 || !Valid(label)) return false;
    const double *r = doc_.Drawn.PlotRect;
    const POINT a = kv_GetPointLabelAnchor(doc_, label);
    // A point up to 1 unit past the plot's edge still gets its label; the label's own place,
    // tested below, has no such margin but is not tested on polar plots.
    if (Beyond(a.x, r[kX0], r[kX1]) || Beyond(a.y, r[kY1], r[kY0])) return false;
    const POINT q = Place(label, a);
    if (doc_.ScaleType != kPolarScale && (Outside(q.x, r[kX0], r[kX1]) || Outside(q.y, r[kY1], r[kY0]))) return false;
    const bool vertical = (label.Flags & kLabelVertical) != 0;
    HFONT font = vertical ? Turned() : font_;
    std::vector<std::string> lines = kv_LabelLines(kv_BuildPointLabelText(doc_, label));
    int widest = 0, height = 0;
    for (const std::string &line : lines) {
      SIZE s{0, 0};
      kv_DrawFormattedText(out_.context, out_.target, out_.reference, line.c_str(), line.size(), font, Colour(), 0, 0,
                           kAlignStart, kAlignTop, s, 0, 0);
      widest = std::max<int>(widest, s.cx);
      height += s.cy;
    }
    const int cw = doc_.Drawn.FontCharWidth[kFontNumbers], lh = doc_.Drawn.FontLineHeight[kFontNumbers];
    const int w = vertical ? height + lh : widest + cw + 1, h = vertical ? widest + cw + 1 : height + lh;
    RECT box{};
    // Without an alignment flag the box starts at q.x and is centred on q.y. If both flags of a
    // direction are set, centred wins over right-aligned and top over bottom.
    box.left = (label.Flags & kLabelCentred) != 0        ? q.x - w / 2
               : (label.Flags & kLabelRightAligned) != 0 ? q.x - w
                                                         : q.x;
    box.right = box.left + w;
    box.top = (label.Flags & kLabelTopAligned) != 0      ? q.y
              : (label.Flags & kLabelBottomAligned) != 0 ? q.y - h
                                                         : q.y - h / 2;
    box.bottom = box.top + h;
    // A label whose offset would put its words past the output's side stands as near it as keeps them on it.
    kv_KeepTextOnOutput(out_.context, box);
    laid = Laid{a, q, std::move(lines), font, vertical, w, h, box};
    return true;
  }

  // Draws the label and returns its box; kNotDrawn when it is not drawn.
  RECT Draw(PointLabel &label) {
    Laid laid;
    if (!Lay(label, laid)) return kNotDrawn;
    const RECT &box = laid.box;
    const POINT a = laid.a, q = laid.q;
    const int w = laid.w, h = laid.h;
    const double *r = doc_.Drawn.PlotRect;
    const bool inside = a.x >= q.x - 1 && a.x <= q.x + w + 1 && a.y >= q.y - h / 2 - 1 && a.y <= q.y + h / 2 + 1;
    if (!inside) {
      if (doc_.ScaleType == kPolarScale &&
          (q.x + w < r[kX0] || q.x > r[kX1] || q.y + h / 2 < r[kY1] || q.y - h / 2 > r[kY0]))
        return box;
      Leader(a, q, box, w);
    }
    // The box goes before the text, since an opaque fill painted later would hide the words.
    Box(label, box);
    Text(laid.lines, box, laid.font, laid.vertical, h);
    return box;
  }

 private:
  bool Valid(PointLabel &label) const {
    const PlotDocument &d = doc_;
    if (d.DocumentKind == kKindGrid) {
      if (label.Curve == 0 || label.Point == 0) kv_MatchPointLabelNode(d, label);
      if (label.Curve < 1 || label.Curve > d.GridNx + 1 || label.Point > d.GridNy + 1) return false;
    } else if (d.DocumentKind == kKindScattered) {
      if (label.Point == 0) kv_MatchPointLabelNode(d, label);
      if (label.Point > d.NumNodes) return false;
    } else if (label.Curve < 1 || label.Curve > std::min(d.NumCurves, d.CurveCapacity) || label.Point < 1 ||
               label.Point > d.NumPoints[label.Curve] || d.CurveHidden[label.Curve] != 0) {
      return false;
    }
    // Rejects a grid or scattered label whose matching found no node and left Point at 0.
    return label.Point >= 1;
  }

  POINT Place(const PointLabel &label, POINT a) const {
    if ((label.Flags & kLabelOffset) != 0) {
      // Offsets are in inches scaled with the layout, with y pointing up: at scale 1 and 96 pixels
      // per inch, (0.5, 0.25) puts the label 48 to the right of the anchor and 24 above it.
      const double ppi = out_.context.layout.scale * out_.context.device.metrics.PixelsPerInchX;
      return POINT{kv_TruncatedPlotCoordinate(a.x + label.PositionX * ppi),
                   kv_TruncatedPlotCoordinate(a.y - label.PositionY * ppi)};
    }
    const int axis = doc_.DocumentKind == kKindXY ? std::clamp(doc_.AxisNum[label.Curve], 1, 8) : 1;
    int32_t x = 0, y = 0;
    kv_DataToPlotPoint(doc_, axis, label.PositionX, label.PositionY, x, y);
    return POINT{x, y};
  }

  // The leader from the anchor to the middle of the box side that faces it, through an elbow two characters out.
  void Leader(POINT a, POINT q, const RECT &box, int w) {
    if (leader_ == nullptr) return;
    const int g = 2 * doc_.Drawn.FontCharWidth[kFontNumbers], dx = w / 2 + q.x - a.x, dy = q.y - a.y;
    const int my = (box.top + box.bottom) / 2, mx = (box.left + box.right) / 2;
    POINT end{}, elbow{};
    // The larger distance decides whether the leader meets a side or the top or bottom. For an
    // anchor at (100, 100), a box from x 200 to 248 with its middle at y 100, and cw 7, it ends at
    // (200, 100) with the elbow at (186, 100).
    if (std::abs(dx) > std::abs(dy)) {
      end = q.x > a.x ? POINT{box.left, my} : POINT{box.right, my};
      elbow = {q.x > a.x ? end.x - g : end.x + g, my};
    } else {
      end = q.y > a.y ? POINT{mx, box.top} : POINT{mx, box.bottom};
      elbow = {mx, q.y > a.y ? end.y - g : end.y + g};
    }
    const long long ex = elbow.x - a.x, ey = elbow.y - a.y, l = sizes_.head;
    SelectObject(out_.target, leader_);
    // The arrow needs a first leg longer than its head: with a head of 10 the limit is 110, so a
    // leg of 11 passes and one of 10 does not. Without a head, l is -1 and the limit 0, so a leg
    // of any length above 0 takes this branch.
    if (ex * ex + ey * ey > l * (l + 1)) {
      SelectObject(out_.target, brush_);
      const POINT points[3] = {a, elbow, end};
      kv_DrawArrowPolyline(out_.context, out_.target, std::max(sizes_.head, 0), sizes_.width, 3, points,
                           static_cast<COLORREF>(doc_.AxisColor), sizes_.line);
    } else {
      MoveToEx(out_.target, a.x, a.y, nullptr);
      LineTo(out_.target, elbow.x, elbow.y);
      LineTo(out_.target, end.x, end.y);
    }
  }

  void Box(const PointLabel &label, const RECT &box) {
    HDC dc = out_.target;
    if ((label.Flags & kLabelOpaqueBox) != 0) {
      HBRUSH fill = CreateSolidBrush(kv_AnnotationBackground(doc_, label.Background));
      // FillRect leaves out the right and bottom edges, so the rectangle grows by 1 to cover the
      // frame's line there.
      const RECT whole{box.left, box.top, box.right + 1, box.bottom + 1};
      FillRect(dc, &whole, fill);
      DeleteObject(fill);
    }
    if ((label.Flags & kLabelFramed) != 0) {
      SelectObject(dc, frame_);
      const POINT corners[5] = {{box.left, box.top},
                                {box.left, box.bottom},
                                {box.right, box.bottom},
                                {box.right, box.top},
                                {box.left, box.top}};
      Polyline(dc, corners, 5);
    }
  }

  void Text(const std::vector<std::string> &lines, const RECT &box, HFONT font, bool vertical, int h) {
    const int cw = doc_.Drawn.FontCharWidth[kFontNumbers], lh = doc_.Drawn.FontLineHeight[kFontNumbers];
    SetBkMode(out_.target, TRANSPARENT);
    // The starting margins are half of what Lay added to the box. Vertical text starts near the
    // bottom and runs upwards, so its lines advance to the right.
    int x = vertical ? box.left + lh / 2 : box.left + cw / 2;
    int y = vertical ? (box.top + box.bottom) / 2 + h / 2 - cw / 2 : box.top + lh / 2;
    for (const std::string &line : lines) {
      SIZE s{0, 0};
      kv_DrawFormattedText(out_.context, out_.target, out_.reference, line.c_str(), line.size(), font, Colour(), x, y,
                           kAlignStart, kAlignTop, s, 1, 0);
      (vertical ? x : y) += lh;
    }
  }

  // Made at the first vertical label and kept for the rest; when it cannot be made the upright
  // font stands in.
  HFONT Turned() {
    if (turned_ != nullptr) return turned_;
    LOGFONTA lf{};
    if (GetObjectA(font_, sizeof lf, &lf) == 0) return font_;
    // The angles are in tenths of a degree: 900 is a quarter turn counterclockwise.
    lf.lfEscapement = lf.lfOrientation = 900;
    turned_ = CreateFontIndirectA(&lf);
    return turned_ != nullptr ? turned_ : font_;
  }

  COLORREF Colour() const { return static_cast<COLORREF>(doc_.FontColor[kFontNumbers]); }

  // Held by reference, so the output and its document must outlive the painter.
  const NoteOutput &out_;
  const PlotDocument &doc_;
  LeaderSizes sizes_;
  HPEN leader_ = nullptr, frame_ = nullptr;
  HBRUSH brush_ = nullptr;
  HFONT font_ = nullptr, turned_ = nullptr;
};

}  // namespace

std::vector<std::string> kv_LabelLines(const std::string &text) {
  std::vector<std::string> lines;
  int left = static_cast<int>(text.size());
  const char *p = text.c_str();
  while (true) {
    const int cut = kv_FindLineBreak(left, p);
    if (cut <= 0) {
      lines.emplace_back(p, static_cast<size_t>(left));
      return lines;
    }
    // The cut counts from 1 and names the escape's first character: in a, b, backslash, n, c it is
    // 3, so the line takes 2 characters and p moves 4 to reach c.
    lines.emplace_back(p, static_cast<size_t>(cut - 1));
    p += cut + 1;
    left -= cut + 1;
  }
}

namespace {

// The count is clamped to the block's capacity, so the loop over the labels never reads past the
// block.
int LabelsInUse(const PlotDocument &doc) {
  return doc.LabelData != nullptr ? std::clamp(doc.NumPointLabels, 0, doc.PointLabelCapacity) : 0;
}

// Runs visit with the painter over a copy of every label of the document and its place in the label block: the
// drawing matches a label's node in its copy, never in the record.
template <typename Visit>
void ForEachLabel(const NoteOutput &out, Visit visit) {
  const PlotDocument &doc = out.doc;
  if (LabelsInUse(doc) == 0) return;
  LabelPainter painter(out);
  for (int n = 0; n < LabelsInUse(doc); ++n) {
    PointLabel label = doc.LabelData[n];
    visit(painter, label, n);
  }
}

}  // namespace

void kv_DrawLabels(const NoteOutput &out) {
  DrawnBoxes *boxes = out.context.result.Boxes;
  // Every label gets a slot up front, so that Boxes->Labels keeps the numbering of the label block
  // even for labels that are not drawn.
  if (boxes != nullptr) boxes->Labels.assign(static_cast<size_t>(LabelsInUse(out.doc)), DrawnLabel{});
  ForEachLabel(out, [boxes](LabelPainter &painter, PointLabel &label, int n) {
    const RECT box = painter.Draw(label);
    if (boxes != nullptr) boxes->Labels[static_cast<size_t>(n)] = DrawnLabel{box, label.Curve, label.Point};
  });
}

// Holds only the labels that Lay accepts, so an index into the result is not a label number.
std::vector<RECT> kv_PointLabelBoxes(const NoteOutput &out) {
  std::vector<RECT> boxes;
  ForEachLabel(out, [&boxes](LabelPainter &painter, PointLabel &label, int) {
    LabelPainter::Laid laid;
    if (painter.Lay(label, laid)) boxes.push_back(laid.box);
  });
  return boxes;
}

}  // namespace kv_annotations
