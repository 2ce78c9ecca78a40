// Reading [Colors], [Fonts], [Legend], [Flags] and [ToolBar] of a settings file.
#include <algorithm>
#include <cstring>

#include "files/color_table.h"
#include "files/font_line.h"
#include "files/settings_reading.h"
#include "support/number_text.h"

inline namespace kv_files {

namespace {

void ReadFonts(SettingsSource &s, PlotDocument &d) {
  s.Section("Fonts");
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    const std::string key = kv_FormatC("Font%d", slot);
    if (!s.Has(key)) continue;
    LOGFONTA work{};
    // A font line that cannot be read ends the whole section: the later fonts and the two axis
    // label settings below keep their values.
    if (!kv_ReadFontLine(s, key, work)) return;
    // A font without a positive height is passed over, and the slot keeps the document's font.
    if (work.lfHeight > 0) kv_CopyLogFont(work, d.FontSlot[slot]);
  }
  d.HorzYAxis = std::clamp(s.Int("HorzYAxis", 0), 0, 1);
  d.TopDownY2 = std::clamp(s.Int("TopDownY2", 0), 0, 1);
}

void SetBit(int32_t &flags, int32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

void ReadLegend(SettingsSource &s, PlotDocument &d) {
  s.Section("Legend");
  s.List("LineLength", {In(d.LegendLineLength)}, {"LegendParams"});
  s.List("MaxRows", {In(d.MaxLegendRows)}, {"LegendParams", 2});
  // With none of the three keys present, bits 1 and 2 are set and bit 4 is cleared. Other bits of
  // the flags are kept.
  SetBit(d.LegendFlags, 1, s.Int("Frame", 1) != 0);
  SetBit(d.LegendFlags, 2, s.Int("Opaque", 1) != 0);
  SetBit(d.LegendFlags, 4, s.Int("Hide", 0) != 0);
  d.NumLegendSymbols = s.RangedInt("NumSymbols", d.NumLegendSymbols, "LegendParams", 7);
  d.Legend_bkColor = s.Int("Legend_bkColor", -1);
  s.List("Location", {In(d.LegendLocation[0]), In(d.LegendLocation[1])}, {"LegendParams", 5});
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
  t.X = s.RangedInt("X", t.X, "SetWindowPos", 3);
  t.Y = s.RangedInt("Y", t.Y, "SetWindowPos", 4);
  t.Columns = std::max(s.Int("Columns", t.Columns), 1);
}

}  // namespace

// Reads the sections in turn, the colours first. Each helper selects its own section before it
// asks for keys.
void kv_ReadLookSettings(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  r.palette = kv_ReadColorSection(s, d, 0);
  // The keys Font1, Font2 and so on stand for colours here and for typefaces in the Fonts section,
  // so this loop must run before ReadFonts changes the section. The first colour that cannot be
  // read ends it.
  for (int slot = 1; slot <= kFontSlots; ++slot)
    if (s.Has(kv_FormatC("Font%d", slot)) && !s.Hex8(kv_FormatC("Font%d", slot), d.FontColor[slot])) break;
  ReadFonts(s, d);
  ReadLegend(s, d);
  ReadFlags(s, d, r.program);
  ReadToolbar(s, r.program.Toolbar);
}

}  // namespace kv_files
