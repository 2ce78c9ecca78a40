#include "contourplot/contour_extents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contourplot/contour_texts.h"
#include "drawing/document_fonts.h"
#include "drawing/output_state.h"
#include "rendering/draw_texts.h"
#include "rendering/mapping_extents.h"
#include "text/note_chain.h"

namespace {

enum { kX0 = 0, kY0 = 1, kX1 = 2, kY1 = 3 };

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// A title measured whole, escapes included, widens the extents about the plot's middle.
void CentredText(const ContourContext &c, const char *text, int slot, RECT &e) {
  const std::string whole(text, static_cast<size_t>(kv_DrawTextLength(text)));
  const int w = kv_MeasureSlotText(c, whole.c_str(), slot).cx;
  const int xm = Trunc((c.doc.PlotRect[kX0] + c.doc.PlotRect[kX1]) * 0.5);
  e.left = std::min<LONG>(e.left, xm - w / 2), e.right = std::max<LONG>(e.right, xm + w / 2);
}

int Lines(const char *text) { return static_cast<int>(kv_TitleLines(text).size()); }

void AddAxes(const ContourContext &c, RECT &e) {
  const PlotDocument &d = c.doc;
  if (d.Contour3DAxes == 0) return;
  const int cw = c.numberCharWidth;
  e.left = Trunc(e.left - 3 * cw - c.maxYLabelWidth);
  e.top -= c.numberLineHeight;
  e.bottom = Trunc(e.bottom + 3 * cw + c.maxXLabelHeight);
}

void AddLegend(const ContourContext &c, RECT &e) {
  const PlotDocument &d = c.doc;
  if (d.ShowLegend <= 0 || d.ContourMethod == 3) {
    e.right += c.maxXLabelWidth / 2;
    return;
  }
  const int room = c.legend.boxWidth + d.FontCharWidth[kFontLegend];
  switch (d.LegendSide) {
    case 0: e.left -= room; break;
    case 1: e.right += room; break;
    case 2: e.top -= c.legend.boxHeight; break;
    case 3: e.bottom += c.legend.boxHeight; break;
    default: break;
  }
}

void AddTitles(const ContourContext &c, RECT &e) {
  const PlotDocument &d = c.doc;
  if (d.Contour3DAxes != 0 && kv_TextPresent(g_DrawTexts.XAxis)) {
    e.bottom += c.numberCharWidth + Lines(g_DrawTexts.XAxis) * d.FontLineHeight[kFontXAxis];
    CentredText(c, g_DrawTexts.XAxis, kFontXAxis, e);
  }
  if (d.Contour3DAxes != 0 && kv_TextPresent(g_DrawTexts.YAxis[1])) {
    const int lh5 = d.FontLineHeight[kFontYAxis];
    if (d.HorzYAxis != 0) {
      int w = 0;
      for (const std::string &line : kv_TitleLines(g_DrawTexts.YAxis[1]))
        w = std::max<int>(w, kv_MeasureSlotText(c, line.c_str(), kFontYAxis).cx);
      e.left -= w + lh5;
    } else {
      e.left -= Lines(g_DrawTexts.YAxis[1]) * lh5 + c.numberCharWidth;
    }
  }
  for (int k = 1; k <= 4; ++k) {
    if (!kv_TextPresent(g_DrawTexts.Title[k])) continue;
    const int slot = k == 1 ? kFontTitle1 : kFontTitle2;
    e.top -= Lines(g_DrawTexts.Title[k]) * d.FontLineHeight[slot];
    CentredText(c, g_DrawTexts.Title[k], slot, e);
  }
}

void AddNotes(const ContourContext &c, RECT &e) {
  kv_ForEachNote(c.doc, [&e](NoteRecord &note, uint32_t) {
    if ((note.Flags & (kNoteButton | kNoteHidden)) != 0) return;
    e.left = std::min<LONG>(e.left, note.Left), e.top = std::min<LONG>(e.top, note.Top);
    e.right = std::max<LONG>(e.right, note.Right), e.bottom = std::max<LONG>(e.bottom, note.Bottom);
  });
}

void Shift(ContourContext &c, RECT &e, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  PlotDocument &d = c.doc;
  d.PlotRect[kX0] += dx, d.PlotRect[kX1] += dx, d.PlotRect[kY0] += dy, d.PlotRect[kY1] += dy;
  e.left += dx, e.right += dx, e.top += dy, e.bottom += dy;
  kv_ForEachNote(d, [dx, dy](NoteRecord &note, uint32_t) {
    if ((note.Flags & kNoteButton) != 0) return;
    note.Left += dx, note.Right += dx, note.Top += dy, note.Bottom += dy;
  });
}

void SetMapping(const ContourContext &c, const RECT &e) {
  DrawRequest mapped = c.request;
  mapped.rect = e;
  kv_SetMappingExtents(mapped);
}

}  // namespace

void kv_RecordContourExtents(ContourContext &c) {
  const PlotDocument &d = c.doc;
  const bool metafile = c.metafile();
  if (metafile && g_BitmapDrawing != 0) {
    SetMapping(c, c.rect);
    g_CropRectValid = 0;
    return;
  }
  if (!metafile && d.CropPicture == 0 && g_HiDpiOn == 0) return;
  RECT e{Trunc(d.PlotRect[kX0]), Trunc(d.PlotRect[kY1]), Trunc(d.PlotRect[kX1]), Trunc(d.PlotRect[kY0])};
  AddAxes(c, e);
  AddLegend(c, e);
  AddTitles(c, e);
  AddNotes(c, e);
  if (metafile) {
    const int cw = c.numberCharWidth;
    e.left -= cw, e.top -= cw, e.right += cw, e.bottom += cw;
  }
  if (metafile)
    Shift(c, e, -e.left, -e.top);
  else if (g_HiDpiOn != 0)
    Shift(c, e, e.left < 0 ? 10 - e.left : 0, e.top < 0 ? 10 - e.top : 0);
  c.rect = e;
  if (d.CropPicture != 0) g_CropRect = e, g_CropRectValid = 1;
  if (metafile) SetMapping(c, e);
}
