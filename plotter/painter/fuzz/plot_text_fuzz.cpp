// Plot texts from any source: the text variables and formulas of a document replaced, then the result and the raw
// bytes prepared, measured and drawn as formatted text at any angle and alignment: no fault, no overrun.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "documents/document_table.h"
#include "drawing/draw_context.h"
#include "drawing/formatted_text.h"
#include "drawing/line_state.h"
#include "drawing/text_markup.h"
#include "support/output_kind.h"
#include "text/text_variables.h"

namespace {

PlotDocument document;
// Four points for each of three curves, matching CurvePoints and CurveCapacity below; change them
// together.
double xs[4 * 3], ys[4 * 3];

void FillDocument(FuzzedDataProvider &in) {
  std::memset(&document, 0, sizeof document);
  document.DocumentKind = in.ConsumeIntegralInRange<int32_t>(-1, 10);
  document.NumCurves = in.ConsumeIntegralInRange<int32_t>(0, 3);
  document.CurveCapacity = 3;
  document.CurvePoints = 4;
  // Counts of -1 and 0 are tried too, but never more than the four points that the arrays hold.
  for (int k = 1; k <= 3; ++k) document.NumPoints[k] = in.ConsumeIntegralInRange<int32_t>(-1, 4);
  for (double &v : xs) v = in.ConsumeFloatingPoint<double>();
  for (double &v : ys) v = in.ConsumeFloatingPoint<double>();
  document.XData = xs;
  document.YData = ys;
  document.Settled.ExtentXLow = in.ConsumeFloatingPoint<double>();
  document.Settled.ExtentXHigh = in.ConsumeFloatingPoint<double>();
  document.NumberFormatX = in.ConsumeIntegralInRange<int32_t>(0, 40);
  // The last byte stays zero from the memset, so the title is terminated however much data
  // arrives.
  in.ConsumeData(document.FileTitle, sizeof document.FileTitle - 1);
  // The substitution is given document number 1, so the record has to be in that slot before it
  // runs.
  g_DocTable[1] = &document;
}

// dc must stay declared before bitmap, whose initializer uses it: members are initialized in
// declaration order.
struct Canvas {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
  Canvas() { SelectObject(dc, bitmap); }
};

void Draw(const std::string &text, FuzzedDataProvider &in) {
  static Canvas canvas;
  PreparedText prepared;
  // The length is passed along with the bytes, so zeros inside the text do not end it. The
  // prepared result is not used further.
  kv_PrepareFormattedText(text.data(), text.size(), prepared);
  // Font angles are in tenths of a degree, so this covers a full turn either way.
  const int angle = in.ConsumeIntegralInRange<int>(-3600, 3600);
  HFONT font = CreateFontA(-in.ConsumeIntegralInRange<int>(1, 40), 0, angle, angle, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SIZE size{};
  const int hAlign = in.PickValueInArray({0, 2, 6});
  const int vAlign = in.PickValueInArray({0, 8, 24});
  DrawRequest request = kv_ScreenRequest(canvas.dc);
  request.document = 1;  // drawn straight onto its device: links are recorded in the record
  DrawContext context(request, document);
  kv_DrawFormattedText(context, canvas.dc, canvas.dc, text.data(), text.size(), font, 0, 10, 30, hAlign, vAlign, size,
                       in.ConsumeBool(), in.ConsumeIntegralInRange<int>(0, 50));
  // The font has to leave the DC before it is deleted, and the canvas outlives this call.
  SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  FillDocument(in);
  // The record has at most three curves, so this range runs past both ends of the valid numbers.
  const int curve = in.ConsumeIntegralInRange<int>(-2, 101);
  std::string text = in.ConsumeRandomLengthString(1500);
  const std::string raw = text;
  char out[1024];
  kv_SubstituteTextVariables(1, curve, text.c_str(), out, sizeof out);
  Draw(std::string(out, sizeof out), in);
  Draw(raw, in);
  // The slot is emptied so that the table does not keep pointing at this run's record.
  g_DocTable[1] = nullptr;
  return 0;
}
