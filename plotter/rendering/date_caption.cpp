/*
 * Draws the date and the caption as right-aligned text in the Numbers font and colour, with (x, y)
 * as the right-hand corner. The formatted caption goes through the markup renderer and, on the
 * display, leaves its rectangle in the result, while the date and the plain caption go straight to
 * GDI.
 */
#include "rendering/date_caption.h"

#include <cstring>

#include "axes/date_pictures.h"
#include "support/regional_settings.h"
#include "drawing/document_fonts.h"
#include "drawing/formatted_text.h"
#include "support/output_kind.h"
#include "support/text_utils.h"

inline namespace kv_rendering {

namespace {

HFONT NumbersFont(const PlotDocument &doc) { return kv_HandleFrom<HFONT>(doc.Drawn.FontHandle[kFontNumbers]); }
COLORREF NumbersColour(const PlotDocument &doc) { return static_cast<COLORREF>(doc.FontColor[kFontNumbers]); }

}  // namespace

void kv_DrawDateStamp(HDC target, const PlotDocument &doc, int x, int y) {
  if (doc.Date == 0) return;
  char text[64] = {};
  kv_FormatDateValue(doc.Date, text, sizeof text, kv_Regional().DatePicture, sizeof kv_Regional().DatePicture);
  // The font, colour and alignment set here stay on the target after the return, so later text has
  // to set its own.
  SelectObject(target, NumbersFont(doc));
  SetTextColor(target, NumbersColour(doc));
  SetTextAlign(target, TA_RIGHT | TA_TOP);
  TextOutA(target, x, y, text, static_cast<int>(strnlen(text, sizeof text)));
}

void kv_DrawCaption(DrawContext &context, HDC target, HDC reference, const PlotDocument &doc, int x, int y,
                    const RECT &page) {
  const size_t length = strnlen(doc.FileTitle, sizeof doc.FileTitle);
  if (doc.Caption != 0 && kv_TextLength(doc.FileTitle) > 0) {
    SetTextColor(target, NumbersColour(doc));
    SIZE size{0, 0};
    kv_DrawFormattedText(context, target, reference, doc.FileTitle, length, NumbersFont(doc), NumbersColour(doc), x, y,
                         kAlignEnd, kAlignBottom, size, 1, 0);
    // The text extends left and up from (x, y), so a size of 80 by 12 at (500, 300) gives 420,
    // 288, 500, 300.
    if (context.device.Display()) context.result.Drawn.LayoutRect[0] = {x - size.cx, y - size.cy, x, y};
  } else if (context.device.Display()) {
    context.result.Drawn.LayoutRect[0] = {page.right - 100, page.bottom - 12, page.right, page.bottom};
  }
}

void kv_DrawPlainCaption(HDC target, const PlotDocument &doc, int x, int y) {
  if (doc.Caption == 0 || doc.FileTitle[0] == '\0') return;
  SelectObject(target, NumbersFont(doc));
  SetTextColor(target, NumbersColour(doc));
  SetTextAlign(target, TA_RIGHT | TA_BOTTOM);
  // The length is bounded by the array, so a FileTitle filled to its end needs no closing null.
  TextOutA(target, x, y, doc.FileTitle, static_cast<int>(strnlen(doc.FileTitle, sizeof doc.FileTitle)));
}

}  // namespace kv_rendering
