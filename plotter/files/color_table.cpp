/*
 * Loads a document's colours from a settings section and builds the Windows palette that goes with
 * its curve colours. Curve colours come either from one list that repeats every 16 curves or from
 * a key per curve, with the default table filling gaps on request. The palette is rebuilt only
 * after the curve colours were read, since it is made from them. The default table is filled
 * during static initialisation.
 */
#include "files/color_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "documents/document_table.h"
#include "support/number_text.h"
#include "support/user_file.h"

inline namespace kv_files {

namespace {

// The low byte is red and the third byte blue, as kv_CurveColorPalette unpacks them: 0x0000FF is
// red, 0xFF0000 blue.
constexpr int32_t kStartupColors[16] = {0x0000FF, 0x5500FF, 0xAA00FF, 0xFF00FF, 0xFF00AA, 0xFF0055, 0xFF0000, 0xFF5500,
                                        0xFFAA00, 0xFFFF00, 0x55FF00, 0x00FF00, 0x00FFAA, 0x00FFFF, 0x00AAFF, 0x0055FF};

// "color": 16 colours of 8 hexadecimal digits, each followed by one separator, repeated over the 100 curves.
bool ReadColorList(const std::string &text, PlotDocument &doc) {
  for (int k = 1; k <= 16; ++k) {
    // Eight digits and a separator make a step of 9, so the third colour starts at offset 18.
    const std::optional<int32_t> colour = kv_ReadHex8(text, static_cast<size_t>(k - 1) * 9);
    if (!colour) return false;
    doc.CurveColor[k] = *colour;
  }
  // Curve 17 repeats curve 1, and curve 100 repeats curve 4 (99 % 16 + 1).
  for (int k = 17; k <= kMaxCurves; ++k) doc.CurveColor[k] = doc.CurveColor[(k - 1) % 16 + 1];
  return true;
}

}  // namespace

int32_t g_MakeDefaultColors = 0;

static const bool kDefaultColorsSet = [] {
  for (int k = 1; k <= kMaxCurves; ++k) g_DefaultColorTable[k] = kStartupColors[(k - 1) % 16];
  return true;
}();

bool kv_ReadColorSection(SettingsSource &source, PlotDocument &doc, int fill) {
  source.Section("Colors");
  doc.bkColor = source.Int("WindowBackground", -1);
  doc.bkPlotColor = source.Int("PlotBackground", -1);
  bool palette = true;
  if (const std::optional<std::string> list = source.Value("color")) {
    palette = ReadColorList(*list, doc);
    if (!palette) source.Damaged("color");
  } else {
    for (int k = 1; k <= kMaxCurves; ++k) {
      const int colour = source.Int(kv_FormatC("Color%03d", k), -1);
      // Zero is black and valid; -1 stands for a missing key, and other negative values are
      // treated the same.
      if (colour >= 0) {
        doc.CurveColor[k] = colour;
      } else if (fill != 0) {
        doc.CurveColor[k] = g_DefaultColorTable[k];
      } else {
        break;
      }
    }
  }
  source.Hex8("gridcolor", doc.GridColor);
  // The grid colour has to be read before this line, as it is the fallback for the minor grid.
  if (!source.Has("minorgridcolor")) doc.MinorGridColor = doc.GridColor;
  source.Hex8("minorgridcolor", doc.MinorGridColor);
  source.Hex8("axiscolor", doc.AxisColor);
  source.Hex8("bordercolor", doc.BorderColor);
  return palette;
}

HPALETTE kv_CurveColorPalette(const int32_t *colors, int count) {
  // Same layout as LOGPALETTE, which declares room for a single entry, here with space for 100.
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[kMaxCurves];
  } description{0x300, static_cast<WORD>(std::clamp(count, 0, kMaxCurves)), {}};
  for (int k = 0; k < description.count; ++k) {
    const uint32_t colour = static_cast<uint32_t>(colors[k]);
    description.entries[k] = PALETTEENTRY{static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8),
                                          static_cast<BYTE>(colour >> 16), PC_RESERVED};
  }
  return CreatePalette(reinterpret_cast<const LOGPALETTE *>(&description));
}

void kv_RebuildPalette(PlotDocument &doc) {
  // The old palette is released before its handle is overwritten. Entry 0 of CurveColor belongs to
  // no curve, so the new palette starts at entry 1.
  kv_DeleteCurvePalette(doc);
  doc.Palette = kv_HandleId(kv_CurveColorPalette(doc.CurveColor + 1, kMaxCurves));
}

void kv_ReadColors(PlotDocument &doc, const char *file, int fill) {
  // A missing file reads as one without keys (with fill, every curve takes its default colour).
  if (kv_UserFileRefused(kv_CheckUserFile(file, kSettingsFileLimit), "colour file", file, kSettingsFileLimit)) return;
  SettingsSource source(file);
  // With a damaged "color" list the existing palette stays in place.
  if (kv_ReadColorSection(source, doc, fill)) kv_RebuildPalette(doc);
}

}  // namespace kv_files
