// Settings keywords after the number formats: axis decimals, the eight fonts, point labels and their leaders,
// reference lines and the symbol options of the curves.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/keyword_context.h"
#include "files/line_forms.h"
#include "support/number_text.h"
#include "support/text_utils.h"
#include "documents/scale_type_names.h"

inline namespace kv_files {

namespace {

// The 4-column integer with its blanks removed ("****" when it does not fit).
std::string FontValue(int value) {
  // For -12 the field is " -12" and the result "-12"; four columns hold -999 to 9999.
  std::string field = kv_FieldInt(value, 4);
  field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
  return field;
}

// One entry per slot with 45 numbers: five integers, eight bytes and the 32 characters of the face
// name as codes.
void WriteFonts(KeywordContext &c) {
  for (int slot = 1; slot <= kFontSlots; ++slot) {
    const LOGFONTA &font = c.doc.FontSlot[slot];
    std::string line;
    for (int value :
         {static_cast<int>(font.lfHeight), static_cast<int>(font.lfWidth), static_cast<int>(font.lfEscapement),
          static_cast<int>(font.lfOrientation), static_cast<int>(font.lfWeight)})
      line += FontValue(value) + ",";
    // The cast makes the bytes signed, so an lfCharSet of 255 is written as -1.
    for (BYTE byte : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                      font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
      line += FontValue(static_cast<int8_t>(byte)) + ",";
    // The characters after the name's NUL are written too, which keeps the number of values the
    // same for every name.
    for (int i = 0; i < LF_FACESIZE; ++i) {
      line += FontValue(static_cast<int8_t>(font.lfFaceName[i]));
      if (i + 1 < LF_FACESIZE) line += ",";
    }
    c.Entry(kv_FormatC("Font%d", slot), line);
  }
}

void WritePointLabels(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // With 12 labels and a capacity of 10, labels 0 to 9 are written.
  int count = std::min(d.NumPointLabels, d.PointLabelCapacity);
  if (d.LabelData == nullptr || count <= 0) return;
  for (int i = 0; i < count; ++i) {
    const PointLabel &label = d.LabelData[i];
    // Above two dimensions the curve number is dropped and the label's location is written in its
    // place.
    if (c.dims <= 2)
      c.Entry("PtLabel", kv_FormatC("%d,%d,%.12G,%.12G,%d,%d", label.Curve, label.Point, label.PositionX,
                                    label.PositionY, label.Flags, label.Background));
    else
      c.Entry("PtLabel3D", kv_FormatC("%d,%.12G,%.12G,%.12G,%.12G,%d,%d", label.Point, label.LocationX, label.LocationY,
                                      label.PositionX, label.PositionY, label.Flags, label.Background));
    c.unit.Text(label.Template);
  }
}

void WriteReferenceLines(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  const int32_t *leader = d.PointLabelLeader;
  // Tested before the count of reference lines, so a document with labels but no such lines still
  // keeps its leader. The values go out in reverse: 1,2,3 in the array becomes "3,2,1".
  if (d.NumPointLabels > 0 && (leader[0] != 0 || leader[1] != 0 || leader[2] != 0))
    c.Entry("PtLabelLeader", kv_FormatC("%d,%d,%d", leader[2], leader[1], leader[0]));
  int count = std::min(d.NumRefLines, kMaxRefLines);
  if (count <= 0) return;
  c.Entry("RefLines", kv_FormatC("%d", count));
  for (int i = 1; i <= count; ++i) {
    const ReferenceLine &line = d.RefLines[i];
    int length = kv_TextLength(line.RefLineText);
    c.unit.Line(kv_FormatC("%d,%d,%d,%d,%.14g", line.RefLineFlags, line.RefLineType, line.RefLineColor,
                           line.RefLineWidth, line.RefLineValue));
    // A reference line takes two lines of the file when it has text, otherwise one.
    if (length > 0) c.unit.Text(line.RefLineText);
  }
}

void WriteFrequencyAndCycling(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  // A frequency below 1 counts as 1, so curves with 0 and 1 are uniform and write nothing.
  auto effective = [&d](int k) { return std::max(d.SymbolFrequency[k], 1); };
  bool uniform = true;
  for (int k = 2; k <= c.curves; ++k) uniform = uniform && effective(k) == effective(1);
  // Frequencies 0, 1, 5 differ, and only "3,5" is written; 5, 5 gives the single entry "5".
  if (!uniform) {
    for (int k = 1; k <= c.curves; ++k)
      if (d.SymbolFrequency[k] > 1) c.Entry("SymbolFrequencyEx", kv_FormatC("%d,%d", k, d.SymbolFrequency[k]));
  } else if (c.curves >= 1 && effective(1) > 1) {
    c.Entry("SymbolFrequency", kv_FormatC("%d", d.SymbolFrequency[1]));
  }
  int cycling = static_cast<int>(
      std::count_if(d.SymbolCycleColors + 1, d.SymbolCycleColors + 1 + c.curves, [](int v) { return v != 0; }));
  // Has to come before the comparison with c.curves: without curves both are 0, and "-1" would be
  // written.
  if (cycling == 0) return;
  if (cycling == c.curves) {
    c.Entry("SymbolCycleColors", "-1");
    return;
  }
  for (int k = 1; k <= c.curves; ++k)
    if (d.SymbolCycleColors[k] != 0) c.Entry("SymbolCycleColors", kv_FormatC("%d", k));
}

void WriteSymbolDrawing(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  c.Entry("SymbolClip", kv_FormatC("%d", d.SymbolClip));
  c.Entry("SymbolOutlines", kv_FormatC("%d", d.OutlineSymbols));
  // One nonzero colour is enough to write those of all curves, ten to a line, so that position
  // tells the curve: 12 curves give lines of 10 and 2.
  if (d.OutlineSymbols != 0 && std::any_of(d.SymbolOutlineColors + 1, d.SymbolOutlineColors + 1 + c.curves,
                                           [](int colour) { return colour != 0; })) {
    c.Key("SymbolOutlineColors");
    kv_WriteGroupedLines(c.unit, c.curves, 10, ",", [&d](int k) { return kv_FieldHex8(d.SymbolOutlineColors[k]); });
  }
  c.Entry("SymbolFillBg", kv_FormatC("%d", d.symbolfillbackground));
}

std::string SizeList(const KeywordContext &c) {
  return kv_BlankEndedList(c.curves, [&c](int k) { return kv_FormatC("%g", c.doc.SymbolSize[k]); });
}

void WriteXYSymbols(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  WriteFrequencyAndCycling(c);
  if (c.some_symbol) WriteSymbolDrawing(c);
  if ((c.scale == kLogLogScale || c.scale == kTripartiteScale) && d.SquareLogs != 0) c.Entry("SquareLogs", "1");
  if (c.scale == kLinearLogScale || c.scale == kLogLinearScale || c.scale == kLogLogScale ||
      c.scale == kTripartiteScale || c.scale == kGrainSizeScale || c.scale == kLogProbabilityScale ||
      c.scale == kProbabilityLogScale)
    c.Entry("LogTicks", kv_FieldInt(d.LogTicks, 2));
  if (std::any_of(d.SymbolSize + 1, d.SymbolSize + 1 + c.curves, [](double size) { return size != 0.0; }))
    c.Entry("SymbolSizes", SizeList(c));
  if (std::any_of(d.SymbolOpacity + 1, d.SymbolOpacity + 1 + c.curves, [](int opacity) { return opacity != 100; }))
    c.Entry("SymbolOpacity", kv_BlankEndedList(c.curves, [&d](int k) { return kv_FormatC("%d", d.SymbolOpacity[k]); }));
  c.Entry("SymbolUnits", kv_FormatC("%d", d.SymbolUnits));
}

}  // namespace

void kv_WriteFontSymbolKeywords(KeywordContext &c) {
  const PlotDocument &d = c.doc;
  const int32_t *digits = d.decimalplaces;
  // One value above -1 writes all four, for example "-1,2,-1,-1".
  if (digits[1] > -1 || digits[2] > -1 || digits[3] > -1 || digits[4] > -1)
    c.Entry("DecimalDigits", kv_FormatC("%d,%d,%d,%d", digits[1], digits[2], digits[3], digits[4]));
  WriteFonts(c);
  if (c.xy() && c.scale == kPolarScale) c.Entry("PolarOptions", kv_FieldZeroFilled(d.PolarOptions, 4));
  // The range test relies on the numeric order of the scale constants; a scale added between these
  // two would get the entry as well.
  if (c.xy() && (c.scale == kLinearProbabilityScale ||
                 (c.scale >= kLogProbabilityScale && c.scale <= kProbabilityProbabilityScale)))
    c.Entry("ProbabilityFlags", kv_FieldZeroFilled(d.ProbabilityFlags, 4));
  WritePointLabels(c);
  WriteReferenceLines(c);
  if (c.xy()) {
    WriteXYSymbols(c);
  } else if (kv_KindTraits(d.DocumentKind).dataSets) {
    // Unlike for XY documents, the sizes are written even when all of them are 0.
    c.Entry("SymbolSizes", SizeList(c));
    c.Entry("SymbolUnits", kv_FormatC("%d", d.SymbolUnits));
  } else if (kv_KindTraits(d.DocumentKind).contourMap && !(d.SymbolSize[1] <= 0)) {
    c.Entry("SymbolSizes", kv_FormatC("%g", d.SymbolSize[1]));
  }
}

}  // namespace kv_files
