/*
 * Turns groups of one-dimensional plot fields into comma-separated value texts; the order of the
 * numbers in each text is the file format, so adding or moving one changes how existing files are
 * read.
 */
#include "files/stat_values.h"

#include "support/number_text.h"

inline namespace kv_files {

std::string kv_StatMeanFormatText(const PlotDocument &d) {
  return kv_FormatC("%d,%d,%d,%d,%d,%d", d.MeanAsLine, d.MeanLineType, d.MeanLineWidth, d.MeanSymbol, d.MeanSymbolSize,
                    d.MeanColor);
}

std::string kv_StatBoxText(const PlotDocument &d) {
  return kv_FormatC("%d,%d,%d,%d,%d", d.DrawBox, d.BoxColor, d.BoxWidth, d.BoxBorderWidth, d.BoxBorderColor);
}

std::string kv_StatWhiskersText(const PlotDocument &d) {
  return kv_FormatC("%d,%d,%d,%d", d.WhiskerLimitKind, d.WhiskerStyle, d.WhiskerWidth, d.WhiskerColor);
}

std::string kv_StatOutliersText(const PlotDocument &d) {
  return kv_FormatC("%d,%d,%d,%d,%d", d.OutlierFlags, d.OutlierSymbol, d.OutlierColor, d.ExtremeSymbol, d.ExtremeColor);
}

std::string kv_StatDotOptionsText(const PlotDocument &d) {
  // The fifth of the ten values is the only real number, hence the single %g; format and arguments
  // must be changed together.
  return kv_FormatC("%d,%d,%d,%d,%g,%d,%d,%d,%d,%d", d.DotGrouping, d.DotSymbol, d.DotSymbolSize, d.DotColor,
                    d.DotVariability, d.CLLineType, d.CLLineWidth, d.CLSymbol, d.CLSymbolSize, d.CLColor);
}

}  // namespace kv_files
