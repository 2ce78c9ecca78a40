/*
 * Strokes each reference line from one side of the plot rectangle to the other at the device place
 * of its value, then sets its label at the middle of that line if both label flags are on. The
 * label text is read from a fixed-size record field by a function of its own, which needs no
 * drawing. Lines are taken in record order, so a later one is painted over an earlier one where
 * they meet.
 */
#include "onedplot/stat_reference_lines.h"

#include <algorithm>
#include <cstring>

#include "axes/rounding.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "onedplot/stat_strokes.h"
#include "onedplot/value_axis.h"

inline namespace kv_onedplot {

// The search is bounded by the field's size because a full field need not hold a NUL. "Goal"
// padded with blanks to the end gives "Goal"; blanks alone give an empty string.
std::string kv_StatRefLineLabel(const PlotDocument &doc, int r) {
  const char *text = doc.RefLines[r].RefLineText;
  const size_t size = sizeof doc.RefLines[r].RefLineText;
  const void *nul = std::memchr(text, '\0', size);
  size_t length = nul != nullptr ? static_cast<size_t>(static_cast<const char *>(nul) - text) : size;
  if (nul == nullptr)
    while (length > 0 && text[length - 1] == ' ') --length;
  return std::string(text, length);
}

void kv_DrawStatReferenceLines(DrawContext &context) {
  const PlotDocument &doc = context.doc;
  HDC target = context.target, reference = context.reference;
  const int count = std::min(doc.NumRefLines, kMaxRefLines);
  if (count <= 0) return;
  HFONT font = kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontLegend]);
  // Labels of a rotated plot stand along their vertical lines.
  LOGFONTA turned{};
  GetObjectA(font, sizeof turned, &turned);
  // In tenths of a degree: a quarter turn anticlockwise, so the text reads upward.
  turned.lfEscapement = turned.lfOrientation = 900;
  HFONT upright = CreateFontIndirectA(&turned);
  const COLORREF textColour = static_cast<COLORREF>(doc.FontColor[kFontLegend]);
  const double *r = doc.Drawn.PlotRect;
  const bool rotated = doc.stat_rotated != 0;
  for (int k = 1; k <= count; ++k) {
    const ReferenceLine &line = doc.RefLines[k];
    if (doc.Settled.stat_logscale != 0 && line.RefLineValue <= 0) continue;  // no place on a logarithmic axis
    const int v = kv_StatValueToDevice(doc, line.RefLineValue);
    const int width = std::max(1, kv_StatMils(context, line.RefLineWidth));
    const COLORREF colour = static_cast<COLORREF>(line.RefLineColor);
    if (rotated)
      kv_StatStyledLine(context, v, kv_NearestInt(r[kBottom]), v, kv_NearestInt(r[kTop]), width, colour,
                        line.RefLineType);
    else
      kv_StatStyledLine(context, kv_NearestInt(r[kLeft]), v, kv_NearestInt(r[kRight]), v, width, colour,
                        line.RefLineType);
    // Both bits must be set: 2 | 4 is 6, so flags 7 pass, while flags 3 draw the line without its
    // label.
    const int32_t onPlot = kRefLineLabelled | kRefLineLabelOnPlot;
    if ((line.RefLineFlags & onPlot) != onPlot) continue;
    const std::string label = kv_StatRefLineLabel(doc, k);
    SIZE size{};
    if (rotated)
      kv_DrawFormattedText(context, target, reference, label.c_str(), upright, textColour, v,
                           kv_NearestInt((r[kTop] + r[kBottom]) / 2), kAlignMiddle, kAlignBottom, size, 1, 0);
    else
      kv_DrawFormattedText(context, target, reference, label.c_str(), font, textColour,
                           kv_NearestInt((r[kLeft] + r[kRight]) / 2), v, kAlignMiddle, kAlignBottom, size, 1, 0);
  }
  // Only the turned copy is made here; the legend font comes from the document's record and must
  // outlive this call.
  DeleteObject(upright);
}

}  // namespace kv_onedplot
