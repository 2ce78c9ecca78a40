// Reading [Contour], [1D], [Print Layout] and [RefLines] of a settings file.
#include <algorithm>
#include <cstring>

#include "documents/value_limits.h"
#include "files/settings_reading.h"
#include "support/number_text.h"

inline namespace kv_files {

namespace {

void ReadCustomColors(SettingsSource &s, PlotDocument &d) {
  const std::optional<std::string> value = s.Value("CustomColors");
  if (!value) return;
  // Each colour takes eight hexadecimal digits and one separator, so colour k starts at 9 * k. The
  // last needs no separator: 17 characters hold two colours, and an incomplete one at the end is
  // ignored. Colours before a damaged one have already been stored.
  for (size_t k = 0; k < kMaxUserColors && 9 * k + 8 <= value->size(); ++k) {
    const std::optional<int32_t> colour = kv_ReadHex8(*value, 9 * k);
    if (!colour) {
      s.Damaged("CustomColors");
      return;
    }
    d.CustomColors[k] = *colour;
  }
}

// A value outside its range is left out as a damaged one, and the document keeps its own.
void Ranged(SettingsSource &s, const char *key, int32_t value, bool in_range, int32_t &field) {
  if (in_range)
    field = value;
  else
    s.Damaged(key);
}

void ReadContour(SettingsSource &s, PlotDocument &d) {
  s.Section("Contour");
  const int32_t method = s.Int("DrawMethod", 1);
  Ranged(s, "DrawMethod", method, kv_IsContourStyle(method), d.ContourMethod);
  // A count past either end is pulled to the nearest bound, unlike the drawing method above, which
  // is refused when out of range.
  d.NumLevels = std::clamp(s.Int("NumLevels", 16), -1, kMaxContourLevels);
  d.ShowLegend = s.Int("ShowLegend", 1);
  d.ContourGrid = s.Int("ShowGrid", 2);
  d.Contour3DAxes = s.Int("ShowPlanes", 1);
  d.ContourColorScheme = s.Int("ColorScheme", 0);
  d.DrawSides = s.Int("DrawSides", 0);
  d.LabelLines = s.Int("LabelLines", 65537);
  if (auto value = s.Atoi("LegendSide")) {
    double side = *value;
    if (s.Ranged("LegendSide", "ContourLegend", 2, side)) d.LegendSide = *value;
  }
  d.NumUserColors = std::clamp(s.Int("NumUserColors", 6), 0, kMaxUserColors);
  // The file holds the interval less one.
  const int32_t frequency = s.Int("LegendFreq", 0);
  // The limit applies to the interval, so a stored 0 is tested as 1, but the field keeps the
  // file's own number.
  double interval = frequency + 1.0;
  if (s.Ranged("LegendFreq", "ContourLegendFrequency", 1, interval)) d.LegendFreq = frequency;
  d.ResetExtents = s.Int("ResetExtents", 0);
  ReadCustomColors(s, d);
  d.Settled.View3D = s.Int("View3D", 0);
  d.Azimuth = s.Int("Azimuth", 30);
  const int32_t elevation = s.Int("Elevation", 30);
  Ranged(s, "Elevation", elevation, kv_IsElevation(elevation), d.Elevation);
  s.List("Lighting", {In(d.Lighting), In(d.LightingLevel)}, {"ContourLighting"});
  // Both bounds go through copies and are accepted together: one that is too large in magnitude
  // leaves the document's old pair, not a mix of old and new.
  double range[2] = {d.Settled.ContourLow, d.Settled.ContourHigh};
  s.List("ContourLoHi", {In(range[0]), In(range[1])});
  if (kv_WithinMagnitude(range[0], kMaxDataMagnitude) && kv_WithinMagnitude(range[1], kMaxDataMagnitude)) {
    d.Settled.ContourLow = range[0];
    d.Settled.ContourHigh = range[1];
  } else {
    s.Damaged("ContourLoHi");
  }
  d.ShowXYZKey = s.Int("ShowXYZKey", 0);
  d.ContourGreaterSymbol = s.Int("GreaterSymbol", d.ContourGreaterSymbol);
}

void ReadOneDimensional(SettingsSource &s, PlotDocument &d) {
  s.Section("1D");
  d.stat_plottype = s.Int("stat_plottype", 0);
  s.List("stat_meanformat",
         {In(d.MeanAsLine), In(d.MeanLineType), In(d.MeanLineWidth), In(d.MeanSymbol), In(d.MeanSymbolSize),
          In(d.MeanColor)},
         {"stat_MeanFormat"});
  d.stat_drawlegend = s.Int("stat_drawlegend", 1);
  s.List("stat_groupinfo", {In(d.GroupInfo), In(d.GroupInfoDigits)});
  s.List("stat_grandmean", {In(d.GrandMeanFlags), In(d.GrandMeanWidth)}, {"stat_GrandMean"});
  s.List("stat_grandmeancolor", {In(d.stat_grandmeancolor)});
  d.stat_rotated = s.Int("stat_rotated", 0);
  // The numbers in the last braces run alongside the fields, one for each, and some fields share a
  // number. A field added to the list needs its number at the same place.
  s.List("stat_bwoptions",
         {In(d.BoxBasis), In(d.DrawWhiskers), In(d.LimitFunction), In(d.BoxLimitPercent), In(d.BoxLimitSE),
          In(d.WhiskerLimitPercent), In(d.WhiskerLimitSD), In(d.OutlierLimit), In(d.ExtremeLimit)},
         {"stat_BWOptions", 0, false, {1, 2, 3, 4, 4, 5, 5, 6, 7}});
  s.List("stat_box", {In(d.DrawBox), In(d.BoxColor), In(d.BoxWidth), In(d.BoxBorderWidth), In(d.BoxBorderColor)},
         {"stat_Box"});
  s.List("stat_whiskers", {In(d.WhiskerLimitKind), In(d.WhiskerStyle), In(d.WhiskerWidth), In(d.WhiskerColor)},
         {"stat_Whiskers"});
  s.List("stat_outliers",
         {In(d.OutlierFlags), In(d.OutlierSymbol), In(d.OutlierColor), In(d.ExtremeSymbol), In(d.ExtremeColor)});
  s.List("stat_dotoptions",
         {In(d.DotGrouping), In(d.DotSymbol), In(d.DotSymbolSize), In(d.DotColor), In(d.DotVariability),
          In(d.CLLineType), In(d.CLLineWidth), In(d.CLSymbol), In(d.CLSymbolSize), In(d.CLColor)},
         {"stat_DotOptions"});
}

// false: a damaged Options value, which refuses the file.
bool ReadReferenceLines(SettingsSource &s, PlotDocument &d) {
  s.Section("RefLines");
  d.NumRefLines = 0;
  for (int i = 1; i <= kMaxRefLines; ++i) {
    ReferenceLine &line = d.RefLines[i];
    // The record is packed: its double is read through an aligned copy.
    double value = line.RefLineValue;
    const ListRead read =
        s.List(kv_NumberKey("RefLine", i) + "Options",
               {In(line.RefLineFlags), In(line.RefLineType), In(line.RefLineColor), In(line.RefLineWidth), In(value)},
               {"RefLine"});
    line.RefLineValue = value;
    if (read == ListRead::Missing) return true;
    if (read == ListRead::Damaged) return false;
    // Raised only once the options are complete, so the count never takes in a line whose options
    // are missing or damaged.
    d.NumRefLines = i;
    // The slot may still hold the text of an earlier line, so a line without a text gets blanks.
    if (!s.Text(kv_NumberKey("RefLine", i) + "Text", line.RefLineText, sizeof line.RefLineText))
      std::memset(line.RefLineText, ' ', sizeof line.RefLineText);
  }
  return true;
}

}  // namespace

// Reads the print layout into the program settings alone, without a document. The flag decides
// what a damaged document list means: when set, the arrangement and spacing are left as they were,
// otherwise reading goes on with them.
void kv_ReadPrintLayout(SettingsSource &s, ProgramSettings &p, bool damaged_list_ends) {
  s.Section("Print Layout");
  const int count = s.Int("NumDocs", 0);
  p.PrintLayoutCount = std::clamp(count, 0, kMaxPrintLayoutDocs);
  // A count out of range is reported, but the bounded count is still used for the list.
  if (count != p.PrintLayoutCount) s.Damaged("NumDocs");
  if (p.PrintLayoutCount > 0) {
    std::vector<ListField> fields;
    for (int i = 1; i <= p.PrintLayoutCount; ++i) fields.push_back(In(p.MultiPrintDocs[i]));
    if (s.List("DocList", fields) == ListRead::Damaged && damaged_list_ends) return;
  }
  p.PrintArrangement = s.Int("Arrangement", 0);
  // A missing spacing keeps the program's own, while a missing arrangement becomes 0.
  if (auto value = s.Atof("Spacing")) p.PrintSpacing = kv_PrintSpacing(*value);
}

// Runs the four sections in turn, the reference lines last, as they alone decide whether the file
// is refused. By then the other sections have already changed the document and program settings of
// this reading, so the caller must look at the refused mark before putting them to use.
void kv_ReadPlotSettings(SettingsReading &r) {
  ReadContour(r.source, r.doc);
  ReadOneDimensional(r.source, r.doc);
  kv_ReadPrintLayout(r.source, r.program, true);
  r.refused = !ReadReferenceLines(r.source, r.doc);
}

}  // namespace kv_files
