// Reading [Colors], [Fonts], [Legend], [Flags] and [ToolBar] of a settings file.
#include <algorithm>
#include <cstring>

#include "files/color_table.h"
#include "files/settings_reading.h"
#include "support/number_text.h"

namespace {

// A font line: 45 integers, the last 32 the face name's bytes; false when it cannot be read.
bool ReadFontLine(SettingsSource &s, const std::string &key, LOGFONTA &font) {
  int32_t values[45] = {};
  std::vector<ListField> fields;
  for (int32_t &value : values) fields.push_back(In(value));
  if (s.List(key, fields) != ListRead::Complete) return false;
  font.lfHeight = values[0];
  font.lfWidth = values[1];
  font.lfEscapement = values[2];
  font.lfOrientation = values[3];
  font.lfWeight = values[4];
  BYTE *bytes[] = {&font.lfItalic,  &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                   &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily};
  for (int i = 0; i < 8; ++i) *bytes[i] = static_cast<BYTE>(values[5 + i]);
  for (int i = 0; i < LF_FACESIZE; ++i) font.lfFaceName[i] = static_cast<char>(values[13 + i]);
  return true;
}

// Copies a font slot; an empty face name becomes "Arial".
void CopyLogFont(const LOGFONTA &source, LOGFONTA &target) {
  target = source;
  target.lfFaceName[LF_FACESIZE - 1] = '\0';
  if (target.lfFaceName[0] == '\0') std::strcpy(target.lfFaceName, "Arial");
}

void ReadFonts(SettingsSource &s, PlotDocument &d) {
  s.Section("Fonts");
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    const std::string key = kv_FormatC("Font%d", slot);
    if (!s.Has(key)) continue;
    LOGFONTA work{};
    if (!ReadFontLine(s, key, work)) return;
    if (work.lfHeight > 0) CopyLogFont(work, d.FontSlot[slot]);
  }
  d.HorzYAxis = std::clamp(s.Int("HorzYAxis", 0), 0, 1);
  d.TopDownY2 = std::clamp(s.Int("TopDownY2", 0), 0, 1);
}

void SetBit(int32_t &flags, int32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

void ReadLegend(SettingsSource &s, PlotDocument &d) {
  s.Section("Legend");
  s.List("LineLength", {In(d.LegendLineLength)});
  s.List("MaxRows", {In(d.MaxLegendRows)});
  SetBit(d.LegendFlags, 1, s.Int("Frame", 1) != 0);
  SetBit(d.LegendFlags, 2, s.Int("Opaque", 1) != 0);
  SetBit(d.LegendFlags, 4, s.Int("Hide", 0) != 0);
  d.NumLegendSymbols = s.Int("NumSymbols", d.NumLegendSymbols);
  d.Legend_bkColor = s.Int("Legend_bkColor", -1);
  s.List("Location", {In(d.LegendLocation[0]), In(d.LegendLocation[1])});
  d.LegendAlignment = s.Int("Alignment", d.LegendAlignment);
}

void ReadFlags(SettingsSource &s, PlotDocument &d, ProgramSettings &p) {
  s.Section("Flags");
  p.DebugFlag = s.Int("debug", 0);
  p.StatusBarShown = s.Int("Status Bar", p.StatusBarShown);
  d.Date = s.Int("Date", d.Date);
  p.PrintBW = s.Int("PrintBW", p.PrintBW);
}

void ReadToolbar(SettingsSource &s, ToolbarState &t) {
  s.Section("ToolBar");
  t.Visible = s.Int("Visible", t.Visible);
  t.Style = s.Int("Style", t.Style);
  t.X = s.Int("X", t.X);
  t.Y = s.Int("Y", t.Y);
  t.Columns = std::max(s.Int("Columns", t.Columns), 1);
}

}  // namespace

void kv_ReadLookSettings(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  r.palette = kv_ReadColorSection(s, d, 0);
  for (int slot = 1; slot <= kFontSlots; ++slot)
    if (s.Has(kv_FormatC("Font%d", slot)) && !s.Hex8(kv_FormatC("Font%d", slot), d.FontColor[slot])) break;
  ReadFonts(s, d);
  ReadLegend(s, d);
  ReadFlags(s, d, r.program);
  ReadToolbar(s, r.program.Toolbar);
}
