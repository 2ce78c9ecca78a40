// Reading the document sections of the preferences file into document 1's staged record.
#include <algorithm>
#include <cstring>
#include <vector>

#include "documents/value_limits.h"
#include "files/color_table.h"
#include "files/font_line.h"
#include "files/settings_reading.h"
#include "preferences/preference_reading.h"
#include "support/number_text.h"

inline namespace kv_preferences {

namespace {

// Fills field[1] to field[20] from one list; field[0] and entries past 20 stay as they were. The
// array must therefore have at least 21 entries.
template <class T>
void ReadList20(SettingsSource &s, const char *key, T (&field)[kMaxCurves + 1], SetBy set_by = {}) {
  std::vector<ListField> fields;
  for (int k = 1; k <= 20; ++k) fields.push_back(In(field[k]));
  s.List(key, fields, set_by);
}

// Zero and negative values give the fallback, not 1: a TickLength of -5 becomes 80.
int AtLeastOne(int value, int fallback) { return value <= 0 ? fallback : value; }

// Selects the section first, because the key lookups that follow carry no section name of their
// own.
void ReadStyles(PreferenceReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Styles");
  ReadList20(s, "lines", d.LineType);
  ReadList20(s, "symbols", d.SymbolType);
  // kv_LeadingInt gives nothing for a missing key, so the staged value stays. The s.Int calls
  // further down pass a value to use instead.
  if (auto v = kv_LeadingInt(s, "symbol outlines")) d.OutlineSymbols = *v;
  if (auto v = kv_LeadingInt(s, "symbolfillbackground")) d.symbolfillbackground = *v;
  // One list carries 22 widths: the axes, the major grid lines, then curves 1 to 20. The third
  // number therefore belongs to curve 1, and the order of the targets must match the file.
  std::vector<ListField> widths{In(d.AxisLineWidth), In(d.MajorGridLineWidth)};
  for (int k = 1; k <= 20; ++k) widths.push_back(In(d.LineWidth[k]));
  s.List("line width", widths, {"LineWidth", 2, true});
  ReadList20(s, "symbol size", d.SymbolSize, {"SymbolSize", 2, true});
  d.SymbolUnits = s.Int("symbol units", 0);
  s.List("PatternLengthMM", {In(r.other.PatternLengthMM)});
  // Runs whether or not the key was there, so the staged length is at least 3: 1.5 becomes 3.0.
  r.other.PatternLengthMM = std::max(r.other.PatternLengthMM, 3.0);
  r.prefs.BarChartFlags = s.Int("barchartflags", 0);
  d.ProbabilityFlags = s.Int("probflags", 0);
  d.TickLength = AtLeastOne(s.RangedInt("TickLength", 80, "TickMarks", 2), 80);
  d.MinorTickLength = AtLeastOne(s.RangedInt("MinorTickLength", 40, "TickMarks", 3), 40);
  d.TickOptions = AtLeastOne(s.Int("TickOptions", 1), 1);
}

// The label is a blank-padded field of 16 bytes without a closing NUL. The text is read into a
// buffer of its own, at most 15 characters, and laid over the blanks: "cm" is followed by 14
// blanks. A missing key gives an all-blank label.
void ReadUnitLabel(SettingsSource &s, const char *key, char (&label)[16]) {
  char text[16] = {};
  kv_ReadTextField(s, key, text, sizeof text);
  std::memset(label, ' ', sizeof label);
  std::memcpy(label, text, std::strlen(text));
}

void ReadFormat(PreferenceReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Format");
  r.grain_size_scale = kv_ReadScaling(s, d);
  d.Settled.UnitConversion1 = kv_LeadingReal(s, "unit conversion 1").value_or(1.0);
  d.Settled.UnitConversion2 = kv_LeadingReal(s, "unit conversion 2").value_or(1.0);
  ReadUnitLabel(s, "unit label 1", d.Settled.UnitLabel1);
  ReadUnitLabel(s, "unit label 2", d.Settled.UnitLabel2);
  if (auto v = kv_LeadingInt(s, "gridtype")) {
    // The range check works on a double, so the integer goes through a local one and reaches the
    // document only when the check accepts it.
    double type = *v;
    if (s.Ranged("gridtype", "AxisType", 1, type)) d.GridType = static_cast<int32_t>(type);
  }
  if (auto v = kv_LeadingInt(s, "gridlinesontop")) d.GridLinesOnTop = *v;
  s.List("minorgridlines", {In(d.MinorGridLines[1]), In(d.MinorGridLines[2])}, {"DenseGridLines"});
  s.List("axes_at_zero", {In(d.AxesAtZero)});
  d.UserSize = s.Int("UserSize", 0) != 0 ? 1 : 0;
  s.List("width", {In(d.PlotWidth)}, {"Size", 2});
  s.List("height", {In(d.PlotHeight)}, {"Size", 3});
  // A plot without a positive width or height falls back on 6.0 for that side alone.
  if (d.PlotWidth <= 0) d.PlotWidth = 6.0;
  if (d.PlotHeight <= 0) d.PlotHeight = 6.0;
  d.Settled.NumTicks[1] = s.RangedInt("XTicks", 6, "NumTicks", 2);
  d.Settled.NumTicks[2] = s.RangedInt("YTicks", 6, "NumTicks", 3);
  d.Arrowheads = s.Int("Arrowheads", 1);
  r.prefs.DelineateThousands = s.Int("DelineateThousands", 0);
  s.IntIfNotNegative("TripartiteOptions", d.TripartiteOptions);
  s.IntIfNotNegative("TriangleOptions", d.TriangleOptions);
  s.IntIfNotNegative("TriangleClassColor", d.TriangleClassColor);
  for (int k = 1; k <= kUserGrainSizeClasses; ++k) {
    UserGrainSize &grain = r.program.UserGrainSizes[k];
    // The value is a size, a comma and a description: "75,Fine sand" gives Size 75 and "Fine
    // sand". A missing key clears the class, while a value with no comma, or with nothing before
    // it, leaves the staged class as it was.
    const std::optional<std::string> value = s.Value(kv_FormatC("UserGrainSize%d", k));
    if (!value) {
      grain.Size = 0;
      std::memset(grain.Description, ' ', sizeof grain.Description);
      continue;
    }
    const size_t comma = value->find(',');
    if (comma == std::string::npos || comma == 0) continue;
    grain.Size = std::atoi(value->substr(0, comma).c_str());
    const std::string label = value->substr(comma + 1, sizeof grain.Description);
    std::memset(grain.Description, ' ', sizeof grain.Description);
    // The value may hold a NUL byte, so the copy stops there and the blanks set above fill the
    // rest. A description that fills the field has no closing NUL.
    std::memcpy(grain.Description, label.data(), strnlen(label.data(), label.size()));
  }
  if (s.Has("Margins")) {
    // The four margins sit in [1] to [4], so the copy runs from m + 1 up to but not including m +
    // 5. The document takes them only when the whole list was read.
    double *m = r.program.PrintMargins;
    r.program.PrintMarginsInUse = d.UseMargins = 1;
    if (s.List("Margins", {In(m[1]), In(m[2]), In(m[3]), In(m[4])}, {"FilePageSetup"}) == ListRead::Complete)
      std::copy(m + 1, m + 5, d.Margins + 1);
  }
  r.prefs.PrintBorders = s.Int("PrintBorders", 0);
  r.prefs.PrintBorderWidth = s.RangedInt("PrintBorderWidth", 10, "SetPrintBorder", 3);
  r.prefs.PrintBorderColor = s.Int("PrintBorderColor", 0);
  r.program.PrintOrientation = kv_PrintOrientation(s.Int("PrintOrientation", 1));
  // Without the key, all three arrow sizes become 0 instead of keeping their staged values.
  if (s.List("NoteLeader", {In(d.NoteArrowHeadWidth), In(d.NoteArrowHeadHeight), In(d.NoteArrowLineWidth)},
             {"TextNoteLeader"}) == ListRead::Missing)
    d.NoteArrowHeadWidth = d.NoteArrowHeadHeight = d.NoteArrowLineWidth = 0;
}

void ReadColors(PreferenceReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Colors");
  if (const std::optional<std::string> list = s.Value("color")) {
    int read = 0;
    // Colours start nine characters apart, eight for the value and one between: the third starts
    // at position 18. The document's curves take the colours only when all 16 could be read;
    // otherwise the key is reported as damaged.
    for (; read < 16; ++read) {
      const std::optional<int32_t> colour = kv_ReadHex8(*list, static_cast<size_t>(read) * 9);
      if (!colour) break;
      r.other.DefaultColors[read + 1] = *colour;
    }
    if (read == 16)
      std::copy(r.other.DefaultColors + 1, r.other.DefaultColors + 17, d.CurveColor + 1);
    else
      s.Damaged("color");
  }
  s.Hex8("gridcolor", d.GridColor);
  // Must follow the reading of gridcolor, since the minor grid lines take that colour when they
  // have no key of their own.
  if (!s.Has("minorgridcolor")) d.MinorGridColor = d.GridColor;
  s.Hex8("minorgridcolor", d.MinorGridColor);
  s.Hex8("axiscolor", d.AxisColor);
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    const std::string key = kv_FormatC("Font%d", slot);
    // A missing slot is skipped, but the first colour that cannot be read ends the loop, and later
    // slots keep their staged colours.
    if (s.Has(key) && !s.Hex8(key, d.FontColor[slot])) break;
  }
  // Text in the window's background colour could not be seen, so its red, green and blue bits are
  // inverted: on a white window, FFFFFF becomes 000000.
  const int32_t window = static_cast<int32_t>(GetSysColor(COLOR_WINDOW));
  for (int slot = 1; slot <= kFontSlots; ++slot)
    if (d.FontColor[slot] == window) d.FontColor[slot] = window ^ 0xFFFFFF;
  if (!s.Has("bordercolor")) d.BorderColor = 0;
  s.Hex8("bordercolor", d.BorderColor);
}

void SetBit(int32_t &flags, int32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

void ReadFontsAndLegend(PreferenceReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Fonts");
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    // The same key names stand for colours in [Colors] and for fonts here; the section selected
    // above tells them apart.
    const std::string key = kv_FormatC("Font%d", slot);
    if (!s.Has(key)) continue;
    // The line is read into a local record, so a line that fails leaves the slot's font untouched.
    // It also ends the loop. A font without a positive height is not taken over.
    LOGFONTA work{};
    if (!kv_ReadFontLine(s, key, work)) break;
    if (work.lfHeight > 0) kv_CopyLogFont(work, d.FontSlot[slot]);
  }
  s.Section("Legend");
  if (auto v = kv_LeadingReal(s, "LineLength"); v && s.Ranged("LineLength", "LegendParams", 1, *v))
    d.LegendLineLength = *v;
  if (auto v = kv_LeadingInt(s, "MaxRows")) {
    double rows = *v;
    if (s.Ranged("MaxRows", "LegendParams", 2, rows)) d.MaxLegendRows = static_cast<int32_t>(rows);
  }
  // Only bits 1, 2 and 4 are set or cleared; the other legend flags stay as staged.
  SetBit(d.LegendFlags, 1, s.Int("Frame", 1) != 0);
  SetBit(d.LegendFlags, 2, s.Int("Opaque", 1) != 0);
  SetBit(d.LegendFlags, 4, s.Int("Hide", 0) != 0);
  r.prefs.UseFileName = s.Int("UseFileName", 0);
}

}  // namespace

void kv_ReadDocumentPreferences(PreferenceReading &r) {
  ReadStyles(r);
  ReadFormat(r);
}

void kv_ReadLookPreferences(PreferenceReading &r) {
  ReadColors(r);
  ReadFontsAndLegend(r);
}

void kv_ReadContourPreferences(PreferenceReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Contour");
  d.Azimuth = s.Int("Azimuth", 30);
  const int32_t elevation = s.Int("Elevation", 30);
  // An elevation outside the accepted values is reported, and the staged one stays.
  if (kv_IsElevation(elevation))
    d.Elevation = elevation;
  else
    s.Damaged("Elevation");
  // Limits a present value to 0..1, so 1.7 becomes 1.0; a missing key keeps the staged width.
  if (auto v = kv_LeadingReal(s, "barwidthx")) r.prefs.BarWidthX = std::clamp(*v, 0.0, 1.0);
  if (auto v = kv_LeadingReal(s, "barwidthy")) r.prefs.BarWidthY = std::clamp(*v, 0.0, 1.0);
  if (auto v = kv_LeadingInt(s, "LegendSide")) d.LegendSide = *v;
  d.ResetExtents = s.Int("ResetExtents", 0);
  r.prefs.SnapBorderPoints = s.Int("SnapBorderPoints", 0);
  if (const std::optional<std::string> value = s.Value("CustomColors")) {
    // The list may be shorter than the table. The last colour needs no separator after it: 17
    // characters hold two colours, since 9 * 1 + 8 is 17. Reading stops at the first bad colour,
    // keeping those before it.
    for (size_t k = 0; k < kMaxUserColors && 9 * k + 8 <= value->size(); ++k) {
      const std::optional<int32_t> colour = kv_ReadHex8(*value, 9 * k);
      if (!colour) break;
      d.CustomColors[k] = *colour;
    }
  }
  d.ContourGreaterSymbol = s.Int("GreaterSymbol", 1);
}

}  // namespace kv_preferences
