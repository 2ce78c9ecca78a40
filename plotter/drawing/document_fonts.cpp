#include "drawing/document_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "documents/value_limits.h"
#include "drawing/line_state.h"
#include "support/frame_windows.h"
#include "support/output_kind.h"
#include "documents/scale_type_names.h"

inline namespace kv_drawing {

namespace {

constexpr int kDefaultPoints[9] = {0, 10, 18, 12, 12, 12, 10, 10, 12};
constexpr int kPlotter = 0;
constexpr double kPointsPerInch = 72.0;

long RoundHalfAway(double v) { return std::lround(v); }

HDC MeasuringDc(const DrawContext &context, HDC hdc, HDC refDc) { return context.device.Metafile() ? refDc : hdc; }

// The factor by which the display fonts shrink with a window smaller than the reference screen.
double WindowShrink(const RECT &rect) {
  const double sx = std::min(GetSystemMetrics(SM_CXFULLSCREEN), 800);
  double avail = std::min(GetSystemMetrics(SM_CYFULLSCREEN), 600);
  avail -= kv_FrameBarsHeight();
  double f = 1.0;
  if (avail > 0) f = std::min(f, (rect.bottom - rect.top + 1) / avail);
  if (sx > 0) f = std::min(f, (rect.right - rect.left + 1) / sx);
  return f;
}

// Creates the font or, after logging the failure, gives the stock system font.
HFONT CreateOrStock(int height, int escapement, const LOGFONTA &lf, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char *face) {
  HFONT font = CreateFontA(height, 0, escapement, escapement, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut,
                           charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face);
  if (font != nullptr) return font;
  // A box here would run a message loop inside the drawing; the failure goes to the log instead.
  winport_log("CreateFont failed, error code=0x%08x", static_cast<unsigned>(GetLastError()));
  return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// Slot k's font as it is made: a height below 1 takes the slot's default and a height past the largest page is
// capped (a settings file or a command may bring any height); a font without a face is "Arial". The record keeps
// what the user gave.
LOGFONTA DrawnFont(const PlotDocument &doc, int slot) {
  LOGFONTA lf = doc.FontSlot[slot];
  if (lf.lfHeight < 1) lf.lfHeight = kDefaultPoints[slot];
  lf.lfHeight = std::min<LONG>(lf.lfHeight, kMaxFontPoints);
  if (lf.lfFaceName[0] == '\0') {
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strcpy(lf.lfFaceName, "Arial");
  }
  return lf;
}

// The line height (height plus external leading) the slot's font would have at `asked` device units, unrounded:
// its lines measured at a size where whole units round off no share of them. The measured height when the font is
// the stock one or cannot be made larger.
double LineSpan(HDC dc, HFONT font, double asked, int measured) {
  constexpr int kLarge = 4096;
  LOGFONTA lf{};
  if (font == GetStockObject(SYSTEM_FONT) || GetObjectA(font, sizeof lf, &lf) != sizeof lf) return measured;
  lf.lfHeight = -kLarge;
  HFONT large = CreateFontIndirectA(&lf);
  if (large == nullptr) return measured;
  const HGDIOBJ old = SelectObject(dc, large);
  TEXTMETRICA tm{};
  const bool read = GetTextMetricsA(dc, &tm) != 0;
  SelectObject(dc, old);
  DeleteObject(large);
  return read ? (tm.tmHeight + tm.tmExternalLeading) * asked / kLarge : measured;
}

// `asked` is the font's height in device units before it was rounded to whole ones.
void MeasureSlot(DrawResult &result, int slot, HDC dc, double asked) {
  HFONT font = kv_HandleFrom<HFONT>(result.Drawn.FontHandle[slot]);
  SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  result.Drawn.FontCharWidth[slot] = tm.tmAveCharWidth;
  result.Drawn.FontLineHeight[slot] = tm.tmHeight + tm.tmExternalLeading;
  result.Drawn.FontLineSpan[slot] = LineSpan(dc, font, asked, result.Drawn.FontLineHeight[slot]);
}

void DeleteSlotFonts(DrawResult &result) {
  const uint32_t stock = kv_HandleId(GetStockObject(SYSTEM_FONT));
  for (int k = 1; k <= kFontSlots; ++k) {
    if (result.Drawn.FontHandle[k] != 0 && result.Drawn.FontHandle[k] != stock)
      DeleteObject(kv_HandleFrom<HGDIOBJ>(result.Drawn.FontHandle[k]));
    result.Drawn.FontHandle[k] = 0;
  }
}

}  // namespace

int kv_FontSlotEscapement(const PlotDocument &doc, int slot) {
  const bool triangle = doc.ScaleType == kTriangleScale;
  const bool mirrored = (doc.TriangleOptions & 2) != 0;
  switch (slot) {
    case kFontYAxis:
      if (triangle) return mirrored ? 600 : -600;
      return doc.HorzYAxis == 1 || doc.Drawn.AxesSwapped != 0 ? 0 : 900;
    case kFontXAxis: return doc.Drawn.AxesSwapped != 0 ? 900 : 0;
    case kFontZAxis:
      if (triangle) return mirrored ? -600 : 600;
      return 0;
    default: return 0;
  }
}

double kv_FontSlotPoints(const PlotDocument &doc, int slot) { return DrawnFont(doc, slot).lfHeight; }

void kv_MakeFonts(DrawContext &context, HDC hdc, HDC refDc, const RECT &rect) {
  const PlotDocument &doc = context.doc;
  const DrawDevice &device = context.device;
  HDC measuring = MeasuringDc(context, hdc, refDc);
  const bool shrink = device.Display() && !context.BitmapPicture() && doc.UserSize == 0 && doc.OutputWindow == 0;
  const double f = shrink ? WindowShrink(rect) : 1.0;
  for (int k = 1; k <= kFontSlots; ++k) {
    const LOGFONTA lf = DrawnFont(doc, k);
    double base = shrink ? static_cast<double>(RoundHalfAway(lf.lfHeight * f)) : lf.lfHeight;
    if (device.HiDpi()) base = static_cast<double>(RoundHalfAway(base * device.HiDpiFactor()));
    const double asked = base * device.metrics.PixelsPerInchY / kPointsPerInch;
    const int height = -static_cast<int>(RoundHalfAway(asked));
    const int esc = kv_FontSlotEscapement(doc, k);
    HFONT font = device.kind == kPlotter
                     ? CreateOrStock(height, esc, lf, OEM_CHARSET, OUT_STROKE_PRECIS, 0x12, 0, 0x32, "Modern")
                     : CreateOrStock(height, esc, lf, lf.lfCharSet, OUT_TT_PRECIS, 0, PROOF_QUALITY,
                                     lf.lfPitchAndFamily, lf.lfFaceName);
    context.result.Drawn.FontHandle[k] = kv_HandleId(font);
    MeasureSlot(context.result, k, measuring, asked);
  }
}

int kv_CreateFontSlots(DrawContext &context, HDC hdc, HDC refDc, double scale) {
  const PlotDocument &doc = context.doc;
  const DrawDevice &device = context.device;
  HDC measuring = MeasuringDc(context, hdc, refDc);
  SelectObject(measuring, GetStockObject(SYSTEM_FONT));
  int before[kFontSlots + 1];
  for (int k = 1; k <= kFontSlots; ++k) before[k] = doc.Drawn.FontLineHeight[k];
  DeleteSlotFonts(context.result);
  const double hiDpi = device.HiDpiFactor();
  int result = 1;
  for (int k = 1; k <= kFontSlots; ++k) {
    LOGFONTA lf = DrawnFont(doc, k);
    const double asked = lf.lfHeight * hiDpi * device.metrics.PixelsPerInchY * scale / kPointsPerInch;
    const int height = -static_cast<int>(RoundHalfAway(asked));
    lf.lfQuality = device.kind == kPlotter ? 0 : PROOF_QUALITY;
    HFONT font = CreateOrStock(height, kv_FontSlotEscapement(doc, k), lf, lf.lfCharSet, OUT_TT_PRECIS, 0, lf.lfQuality,
                               lf.lfPitchAndFamily, lf.lfFaceName);
    context.result.Drawn.FontHandle[k] = kv_HandleId(font);
    MeasureSlot(context.result, k, measuring, asked);
    if (doc.Drawn.FontLineHeight[k] > before[k]) result = 0;
  }
  return result;
}

bool kv_ShrinkFontsForRoom(DrawContext &context, HDC hdc, HDC refDc, const RECT &output, double roomWidth,
                           double roomHeight, double &scale) {
  if (roomWidth >= 1 && roomHeight >= 1) return false;
  constexpr double kStep = 0.8, kSmallest = 1e-4;
  int tallest = 1;
  for (int k = 1; k <= kFontSlots; ++k) tallest = std::max<int>(tallest, context.doc.Drawn.FontLineHeight[k]);
  const double held = (output.bottom - output.top) / (8.0 * tallest);
  const double smaller = scale * std::min(kStep, held);
  if (!(smaller >= kSmallest)) return false;
  scale = smaller;
  kv_CreateFontSlots(context, hdc, refDc, scale);
  return true;
}

void kv_DeleteDocumentFonts(DrawContext &context, HDC hdc, HDC refDc) {
  HGDIOBJ stock = GetStockObject(SYSTEM_FONT);
  SelectObject(hdc, stock);
  if (refDc != hdc) SelectObject(refDc, stock);
  DeleteSlotFonts(context.result);
}

}  // namespace kv_drawing
