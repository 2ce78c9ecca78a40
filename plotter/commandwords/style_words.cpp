#include "commandwords/style_words.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <winport.h>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "drawing/line_state.h"

namespace {

constexpr int kPaletteEntries = kMaxCurves;
constexpr double kThousandthsPerMM = 39.37;
// The preset of a required integer of a list-directed reading: a list that leaves it so gave no value.
constexpr int32_t kRequiredInt = INT32_MIN;

// red + 256 green + 65536 blue in 32-bit integers, unchecked: a component above 255 carries into the next.
int32_t Colour(int32_t red, int32_t green, int32_t blue) {
  return static_cast<int32_t>(static_cast<uint32_t>(red) + 256u * static_cast<uint32_t>(green) +
                              65536u * static_cast<uint32_t>(blue));
}

// The curve palette of the document built again from its 100 curve colours and realized once in its window.
void RebuildCurvePalette(PlotDocument &doc, int n) {
  if (doc.Palette != 0) {
    HPALETTE old = kv_HandleFrom<HPALETTE>(doc.Palette);
    UnrealizeObject(old);
    DeleteObject(old);
    doc.Palette = 0;
  }
  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + (kPaletteEntries - 1) * sizeof(PALETTEENTRY));
  auto *palette = reinterpret_cast<LOGPALETTE *>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = kPaletteEntries;
  for (int i = 1; i <= kPaletteEntries; ++i) {
    const COLORREF c = static_cast<COLORREF>(doc.CurveColor[i]);
    palette->palPalEntry[i - 1] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), PC_RESERVED};
  }
  HPALETTE made = CreatePalette(palette);
  doc.Palette = kv_HandleId(made);
  HWND window = n >= 1 && n <= kMaxDocuments ? g_DocumentWindows[n] : nullptr;
  if (made == nullptr || window == nullptr) return;
  HDC dc = GetDC(window);
  HPALETTE previous = SelectPalette(dc, made, FALSE);
  RealizePalette(dc);
  SelectPalette(dc, previous, TRUE);
  ReleaseDC(window, dc);
}

// Color(curve, red, green, blue): -1 every curve, 1..100 one curve, 0 the grid, -2 the minor grid and border.
CommandOutcome Color(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(length));
  int32_t curve = 0, rgb[3] = {0, 0, 0};
  if (values.Int(curve) != 1) return CommandOutcome::kFailed;
  for (int32_t &component : rgb)
    if (values.More() && values.Int(component) < 0) return CommandOutcome::kFailed;
  if (curve < -2 || curve > kMaxCurves) return CommandOutcome::kFailed;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  const int32_t colour = Colour(rgb[0], rgb[1], rgb[2]);
  if (curve == 0) {
    doc->GridColor = colour;
  } else if (curve == -2) {
    doc->MinorGridColor = doc->BorderColor = colour;
  } else {
    for (int k = curve == -1 ? 1 : curve; k <= (curve == -1 ? kMaxCurves : curve); ++k) doc->CurveColor[k] = colour;
    RebuildCurvePalette(*doc, run.slot->Document);
  }
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// The pen width in screen pixels of a width in thousandths of an inch: 0 for a negative width, else at least 1.
int32_t ScreenPixels(double width) {
  if (width < 0) return 0;
  if (g_DeviceMetrics.WidthPixels <= 0) {
    HDC screen = GetDC(nullptr);
    g_DeviceMetrics.WidthPixels = GetDeviceCaps(screen, HORZRES);
    g_DeviceMetrics.WidthMM = GetDeviceCaps(screen, HORZSIZE);
    ReleaseDC(nullptr, screen);
  }
  if (g_DeviceMetrics.WidthMM <= 0) return 1;
  const double pixels = std::round(width * g_DeviceMetrics.WidthPixels / (g_DeviceMetrics.WidthMM * kThousandthsPerMM));
  return pixels < 1 ? 1 : static_cast<int32_t>(pixels);
}

void SetLineWidth(PlotDocument &doc, int index, double width, int32_t pixels) {
  *kv_LineWidthSlot(doc, index) = width;
  doc.LinePixelWidths[index + 3] = pixels;
}

// LineWidth(curve, width): -2 every allocated curve, -1 the axes, 0 the grid, 1..100 a curve, -3 the minor grid,
// -4 the wireframe pen.
CommandOutcome LineWidth(CommandRun &run, const CommandWord &word) {
  int32_t curve = kRequiredInt, close = 0;
  double width = NAN;
  if (!kv_ReadParenList(run, word, {curve, width}, close) || curve == kRequiredInt || std::isnan(width))
    return CommandOutcome::kFailed;
  if (curve < -4 || curve > kMaxCurves) return CommandOutcome::kFailed;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  const int32_t pixels = ScreenPixels(width);
  if (curve == -2) {
    const int last = doc->CurveCapacity < kMaxCurves ? doc->CurveCapacity : kMaxCurves;
    for (int k = 1; k <= last; ++k) SetLineWidth(*doc, k, width, pixels);
  } else {
    SetLineWidth(*doc, curve == -3 ? -2 : curve == -4 ? -3 : curve, width, pixels);
  }
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

}  // namespace

void kv_InstallStyleWords() {
  kv_SetCommandHandler("Color", Color);
  kv_SetCommandHandler("LineWidth", LineWidth);
}
