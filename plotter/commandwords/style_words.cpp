#include "commandwords/style_words.h"

#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <vector>

#include <winport.h>

#include "commands/command_text.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "drawing/antialias.h"
#include "drawing/draw_context.h"
#include "drawing/line_state.h"
#include "documents/drawing_settings.h"
#include "preferences/general_options.h"

inline namespace kv_commandwords {

namespace {

constexpr int kPaletteEntries = kMaxCurves;
// The preset of a required integer of a list-directed reading: a list that leaves it so gave no value.
constexpr int32_t kRequiredInt = INT32_MIN;

// The curve palette of the document built again from its 100 curve colours and realized once in its window.
void RebuildCurvePalette(PlotDocument &doc, int n) {
  kv_DeleteCurvePalette(doc);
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
  ArgumentValues values(run, word);
  if (!values.Found()) return CommandOutcome::kFailed;
  int32_t curve = 0, rgb[3] = {0, 0, 0};
  if (values.Int(curve) != 1) return CommandOutcome::kFailed;
  for (int32_t &component : rgb)
    if (values.More() && values.Int(component) < 0) return CommandOutcome::kFailed;
  if (curve < -2 || curve > kMaxCurves) return CommandOutcome::kFailed;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  const int32_t colour = kv_RgbValue(rgb[0], rgb[1], rgb[2]);
  if (curve == 0) {
    doc->GridColor = colour;
  } else if (curve == -2) {
    doc->MinorGridColor = doc->BorderColor = colour;
  } else {
    for (int k = curve == -1 ? 1 : curve; k <= (curve == -1 ? kMaxCurves : curve); ++k) doc->CurveColor[k] = colour;
    RebuildCurvePalette(*doc, run.slot->Document);
  }
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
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
  // The device widths are the next drawing's to derive.
  if (curve == -2) {
    const int last = doc->CurveCapacity < kMaxCurves ? doc->CurveCapacity : kMaxCurves;
    for (int k = 1; k <= last; ++k) *kv_LineWidthSlot(*doc, k) = width;
  } else {
    *kv_LineWidthSlot(*doc, curve == -3 ? -2 : curve == -4 ? -3 : curve) = width;
  }
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// Curves 1..last, or the one curve k.
template <class F>
void ForCurves(int32_t k, int32_t last, F &&set) {
  if (k < 0)
    for (int32_t i = 1; i <= last && i <= kMaxCurves; ++i) set(i);
  else
    set(k);
}

// ColorBasis(n): what the colours of three-dimensional scatter plots follow; not redrawn.
CommandOutcome ColorBasis(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadArgumentList(run, word, {doc->ColorBasis}, close)) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParenBracket, false);
}

// ColorCycle(n): curves n+1..100 repeat the colours of curves 1..n (1 <= n <= 99; other n change nothing).
CommandOutcome ColorCycle(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParenBracket, n, close)) return CommandOutcome::kFailed;
  const bool cycles = n >= 1 && n <= kMaxCurves - 1;
  for (int k = n + 1; cycles && k <= kMaxCurves; ++k) doc->CurveColor[k] = doc->CurveColor[(k - 1) % n + 1];
  return kv_WordDone(run, close, ListEnd::kParenBracket, cycles);
}

// LineType(curve,style): one curve 1..100, or every allocated curve for a negative curve.
CommandOutcome LineType(CommandRun &run, const CommandWord &word) {
  std::array<int32_t, 2> v{};
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenIntegers(run, word, v, close) || v[0] == 0 || v[0] > kMaxCurves)
    return CommandOutcome::kFailed;
  ForCurves(v[0], doc->CurveCapacity, [&](int k) { doc->LineType[k] = v[1]; });
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// SymbolCycleColors(curve,on): one curve 1..CurveCapacity, or all of them for a negative curve.
CommandOutcome SymbolCycleColors(CommandRun &run, const CommandWord &word) {
  std::array<int32_t, 2> v{};
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenIntegers(run, word, v, close) || v[0] == 0 || v[0] > doc->CurveCapacity ||
      v[0] > kMaxCurves)
    return CommandOutcome::kFailed;
  ForCurves(v[0], doc->CurveCapacity, [&](int k) { doc->SymbolCycleColors[k] = v[1]; });
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// SymbolFrequency(n) or SymbolFrequency(curve,n): a symbol on every n-th point (at least 1); a curve 0 or above
// 100 changes nothing.
CommandOutcome SymbolFrequency(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close)) return CommandOutcome::kFailed;
  const char *list = g_CommandText + first;
  const size_t size = static_cast<size_t>(length);
  std::array<int32_t, 2> v{-1, 0};
  std::array<int32_t, 1> one{};
  if (std::memchr(list, ',', size) != nullptr) {
    if (!kv_ReadRequiredIntegers(list, size, v)) return CommandOutcome::kFailed;
  } else {
    if (!kv_ReadRequiredIntegers(list, size, one)) return CommandOutcome::kFailed;
    v[1] = one[0];
  }
  const int32_t n = v[1] <= 0 ? 1 : v[1];
  if (v[0] < 0 || (v[0] >= 1 && v[0] <= kMaxCurves))
    ForCurves(v[0], kMaxCurves, [&](int k) { doc->SymbolFrequency[k] = n; });
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// SymbolClip(n): stored (0..1) and marked only when it changes.
CommandOutcome SymbolClip(CommandRun &run, const CommandWord &word) {
  return kv_SwitchWord(run, word, &PlotDocument::SymbolClip);
}

// The 0..1 switches that always mark.
template <int32_t PlotDocument::*Field>
CommandOutcome SymbolSwitch(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close)) return CommandOutcome::kFailed;
  doc->*Field = kv_Clamp(n, 0, 1);
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// SymbolSizeUnits(n): 0 thousandths of an inch, 1 data units; an empty value keeps the setting.
CommandOutcome SymbolSizeUnits(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenList(run, word, {doc->SymbolUnits}, close)) return CommandOutcome::kFailed;
  doc->SymbolUnits = kv_Clamp(doc->SymbolUnits, 0, 1);
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// SymbolOutlineColor(curve,colour): -1 every curve in use, or one of them; outlines are switched on.
CommandOutcome SymbolOutlineColor(CommandRun &run, const CommandWord &word) {
  int32_t curve = 0, colour = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  if (values.Int(curve) != 1 || (curve != -1 && (curve < 1 || curve > doc->NumCurves || curve > kMaxCurves)) ||
      values.Int(colour) != 1)
    return CommandOutcome::kFailed;
  ForCurves(curve, doc->NumCurves, [&](int k) { doc->SymbolOutlineColors[k] = colour; });
  doc->OutlineSymbols = 1;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// SymbolOpacity(curve,percent): rounded, 0..100; one curve 1..100 or all 100 for a negative curve.
CommandOutcome SymbolOpacity(CommandRun &run, const CommandWord &word) {
  int32_t curve = kRequiredInt, close = 0;
  double opacity = NAN;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenList(run, word, {curve, opacity}, close) || curve == kRequiredInt ||
      std::isnan(opacity) || curve == 0 || curve > kMaxCurves)
    return CommandOutcome::kFailed;
  const double rounded = std::round(opacity < 0 ? 0 : opacity > 100 ? 100 : opacity);
  ForCurves(curve, kMaxCurves, [&](int k) { doc->SymbolOpacity[k] = static_cast<int32_t>(rounded); });
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// SymbolSize(curve,size): one curve 1..100 or all 100; an empty size given after the curve is 0 (automatic).
CommandOutcome SymbolSize(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0, curve = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(length));
  const bool sized = std::memchr(g_CommandText + first, ',', static_cast<size_t>(length)) != nullptr;
  double size = 0;
  if (values.Int(curve) != 1 || !sized || values.Real(size) < 0 || curve == 0 || curve > kMaxCurves)
    return CommandOutcome::kFailed;
  ForCurves(curve, kMaxCurves, [&](int k) { doc->SymbolSize[k] = size; });
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// SymbolType(curve,type): one curve 1..100 or all 100; the type is not tested.
CommandOutcome SymbolType(CommandRun &run, const CommandWord &word) {
  int32_t curve = 0, type = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  if (values.Int(curve) != 1 || values.Int(type) != 1 || curve == 0 || curve > kMaxCurves)
    return CommandOutcome::kFailed;
  ForCurves(curve, kMaxCurves, [&](int k) { doc->SymbolType[k] = type; });
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// BkColor(colour) and BkPlotColor(colour): read straight into the field (an empty value keeps it).
template <int32_t PlotDocument::*Field>
CommandOutcome Background(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  if (values.Int(doc->*Field) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// ScatterPlotLines(flags,segment width,dropline width): the line settings of three-dimensional scatter plots.
CommandOutcome ScatterPlotLines(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  if (values.Int(doc->LineSegmentFlags) < 0) return CommandOutcome::kFailed;
  for (int k = 1; k <= 2 && values.More(); ++k)
    if (values.Real(doc->LineWidth[k]) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// Shadows(a,b,c): the three values, all required, straight into ShadowParams; the document's window comes to the
// front. Not redrawn.
CommandOutcome Shadows(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  for (int32_t &value : doc->ShadowParams)
    if (values.Int(value) != 1) return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, false);
}

// GeneralOptions(mask,values): each option whose bit is in mask is switched on or off by its bit in values; the
// smooth drawing of the screen follows the AntiAliasSymbols option.
CommandOutcome GeneralOptions(CommandRun &run, const CommandWord &word) {
  ArgumentValues values(run, word);
  int32_t mask = 0, bits = 0;
  if (!values.Found() || values.Length() < 3 || values.Int(mask) < 0 || values.Int(bits) < 0)
    return CommandOutcome::kFailed;
  const auto options = kv_GeneralOptions();
  for (int i = 0; i < kGeneralOptions; ++i) {
    const int32_t bit = 1 << i;
    if ((mask & bit) != 0) *options[i] = (bits & bit) != 0 ? 1 : 0;
  }
  const int32_t smooth = 1 << (kAntiAliasOption - 1);
  if ((mask & smooth) != 0) { kv_ChangeDrawingSettings().AntiAliasPreference = *options[kAntiAliasOption - 1]; }
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, false);
}

}  // namespace

void kv_InstallStyleWords() {
  kv_SetCommandHandler("GeneralOptions", GeneralOptions);
  kv_SetCommandHandler("Color", Color);
  kv_SetCommandHandler("LineWidth", LineWidth);
  kv_SetCommandHandler("ColorBasis", ColorBasis);
  kv_SetCommandHandler("ColorCycle", ColorCycle);
  kv_SetCommandHandler("LineType", LineType);
  kv_SetCommandHandler("SymbolClip", SymbolClip);
  kv_SetCommandHandler("SymbolCycleColors", SymbolCycleColors);
  kv_SetCommandHandler("SymbolFrequency", SymbolFrequency);
  kv_SetCommandHandler("SymbolFillBackground", SymbolSwitch<&PlotDocument::symbolfillbackground>);
  kv_SetCommandHandler("SymbolOutline", SymbolSwitch<&PlotDocument::OutlineSymbols>);
  kv_SetCommandHandler("SymbolOutlineColor", SymbolOutlineColor);
  kv_SetCommandHandler("SymbolOpacity", SymbolOpacity);
  kv_SetCommandHandler("SymbolSize", SymbolSize);
  kv_SetCommandHandler("SymbolType", SymbolType);
  kv_SetCommandHandler("SymbolSizeUnits", SymbolSizeUnits);
  kv_SetCommandHandler("BkColor", Background<&PlotDocument::bkColor>);
  kv_SetCommandHandler("BkPlotColor", Background<&PlotDocument::bkPlotColor>);
  kv_SetCommandHandler("ScatterPlotLines", ScatterPlotLines);
  kv_SetCommandHandler("Shadows", Shadows);
}

}  // namespace kv_commandwords
