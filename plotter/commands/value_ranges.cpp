/*
 * Holds the table of allowed ranges for command arguments and checks a command's text against it.
 * kv_ValuesInRange takes the rows of one word, finds its argument list in g_CommandText through
 * ListOf, and has ArgumentValue pick out and read each argument a row covers. The first value
 * outside its row is logged, kept in the conversation's slot and, depending on ErrorMode, traced.
 * Held rows take no part in that check; their values can be brought into range with
 * kv_HeldToRange. The text is only read, and the run's position stays where it was.
 */
#include "commands/value_ranges.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <winport.h>

#include "axes/number_format.h"
#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commands/conversation_slots.h"
#include "commands/debug_trace.h"
#include "documents/plot_document.h"
#include "documents/value_limits.h"

inline namespace kv_commands {

namespace {

// Short names for the shared limits, so that a row for a signed quantity can give the same limit
// with both signs.
constexpr double kData = kMaxDataMagnitude;
constexpr double kInches = kMaxPageInches;
constexpr double kMils = kMaxThousandths;
constexpr double kPoints = kMaxFontPoints;
constexpr double kWindow = kMaxWindowCoordinate;

// The values that become sizes, counts and places of the drawing. A value no row names needs no range beyond what
// its handler does with it: a switch or a style clamped, a curve or slot number checked, a colour.
const ValueRange kRanges[] = {
    {"SetClientRect", 2, 5, -kWindow, kWindow, "Window places"},
    {"SetWindowPos", 3, 6, -kWindow, kWindow, "Window places and sizes"},
    {"SetBitmapDims", 1, 2, 0, INT32_MAX, "Bitmap sizes"},
    {"Size", 2, 3, 0, kInches, "The plot's width and height"},
    {"FilePageSetup", 1, 4, -kInches, kInches, "Print margins"},
    {"SetPrintBorder", 3, 3, -kMils, kMils, "Print border widths"},
    {"SetOutputWindow", 2, 5, -kWindow, kWindow, "Output rectangles"},
    {"SetX", 1, 1, -kData, kData, "Point values"},
    {"SetXY", 1, 2, -kData, kData, "Point values"},
    {"YCutoff", 2, 3, -kData, kData, "Cut-off values"},
    {"TickInterval", 2, 4, -kData, kData, "Tick intervals"},
    {"AxisType", 1, 1, 0, kMaxGridType, "Grid types", true},
    {"NumTicks", 2, 4, 0, kMaxTickCount, "Tick counts"},
    {"TickMarks", 2, 3, -kMils, kMils, "Tick mark lengths"},
    {"DecimalDigits", 2, 2, -1, kMaxDecimalPlaces, "Decimal places", true},
    {"NumberFormat", 2, 2, 0, kFormatSixteenDigits, "Number formats"},
    {"NumberFormat", 3, 3, -1, kMaxDecimalPlaces, "Decimal places", true},
    {"NumberFormat", 5, 5, 0, kMaxLabelDirection, "Label directions", true},
    {"LabelDirection", 1, 4, 0, kMaxLabelDirection, "Label directions", true},
    {"DenseGridLines", 1, 2, 0, kMaxMinorGridLines, "Minor grid line counts"},
    {"LegendParams", 1, 1, -kInches, kInches, "Legend line lengths"},
    {"LegendParams", 2, 2, 0, kMaxCurves, "Legend row counts", true},
    {"LegendParams", 5, 6, -kMaxPlotFraction, kMaxPlotFraction, "Legend places"},
    {"LegendParams", 7, 7, 0, 3, "Legend symbol counts", true},
    {"TextFont", 2, 2, -kPoints, kPoints, "Font sizes"},
    {"FontPoints", 2, 2, -kPoints, kPoints, "Font sizes"},
    {"TextNoteLeader", 1, 3, -kMils, kMils, "Note arrow sizes"},
    {"XYLabel", 1, 1, -kData, kData, "Label values"},
    {"XLabel", 1, 1, -kData, kData, "Label values"},
    {"TextPointLabel", 2, 3, -kData, kData, "Label places"},
    {"TextPointLabel3D", 2, 5, -kData, kData, "Label places"},
    {"TextPointLabelLeader", 1, 3, -kMils, kMils, "Label arrow sizes"},
    {"LineWidth", 2, 2, -kMils, kMils, "Line widths"},
    {"SymbolSize", 2, 2, -kData, kData, "Symbol sizes"},
    {"ScatterPlotLines", 2, 3, -kMils, kMils, "Line widths"},
    {"ErrorBar", 4, 5, -kData, kData, "Error bar amounts"},
    {"ErrorBarWidth", 1, 1, -kMils, kMils, "Error bar widths"},
    {"ErrorBarPenWidth", 1, 1, -kMils, kMils, "Error bar widths"},
    {"BarWidth", 1, 2, 0.01, 1, "Bar widths", true},
    {"FillStyle", 2, 2, 0, kMaxFillStyle, "Fill styles"},
    {"SetBackgroundImage", 4, 7, 0, kMaxCropEdge, "Crop edges"},
    {"SetBackgroundImage", 9, 9, 0, kMaxOpacity, "Opacities", true},
    {"FillBetween", 7, 7, -kData, kData, "Reference values"},
    {"VectorPlot", 6, 7, -kMils, kMils, "Arrow lengths"},
    {"VectorPlotOptions", 2, 3, -kMils, kMils, "Arrowhead sizes and line widths"},
    {"RefLine", 4, 4, -kMils, kMils, "Line widths"},
    {"RefLine", 5, 5, -kData, kData, "Reference values"},
    {"ContourLegend", 2, 2, 0, kMaxLegendSide, "Legend sides"},
    {"ContourLegendFrequency", 1, 1, 1, kMaxContourLevels, "Labelled level intervals"},
    {"ContourLighting", 1, 1, 0, 2, "Lighting kinds", true},
    {"ContourLighting", 2, 2, 0, 1, "Lighting levels", true},
    {"stat_Box", 3, 3, -kMils, kMils, "Box widths"},
    {"stat_Box", 4, 4, -kMils, kMils, "Line widths"},
    {"stat_Whiskers", 3, 3, -kMils, kMils, "Whisker widths"},
    {"stat_BWOptions", 4, 7, -kData, kData, "Box, whisker, outlier and extreme limits"},
    {"stat_GrandMean", 2, 2, -kMils, kMils, "Line widths"},
    {"stat_MeanFormat", 3, 3, -kMils, kMils, "Line widths"},
    {"stat_MeanFormat", 5, 5, -kMils, kMils, "Symbol sizes"},
    {"stat_DotOptions", 3, 3, -kMils, kMils, "Symbol sizes"},
    {"stat_DotOptions", 7, 7, -kMils, kMils, "Line widths"},
    {"stat_DotOptions", 9, 9, -kMils, kMils, "Symbol sizes"},
    {"stat_RefLine", 2, 2, -kData, kData, "Reference values"},
    {"stat_RefLine", 4, 4, -kMils, kMils, "Line widths"},
    {"MultipleXAxes", 2, 2, -kData, kData, "Axis offsets"},
    {"MultipleXAxes", 3, 3, -kMaxScaleFactor, kMaxScaleFactor, "Axis factors"},
    {"MultipleYAxes", 1, 1, 0, 2, "Y axis kinds"},
    {"MultipleYAxes", 2, 2, -kData, kData, "Axis offsets"},
    {"MultipleYAxes", 3, 3, -kMaxScaleFactor, kMaxScaleFactor, "Axis factors"},
    {"MoreYAxes", 4, 4, -kData, kData, "Axis offsets"},
    {"MoreYAxes", 5, 5, -kMaxScaleFactor, kMaxScaleFactor, "Axis factors"},
};

// The argument list of the word at the run's position: up to the ")" that closes it, outside quotes and the
// parentheses of an expression.
void ListOf(const CommandRun &run, const CommandWord &word, int32_t &first, int32_t &end) {
  // The prefix must take in the opening parenthesis: the scan starts at depth 0 and takes the
  // first unmatched ")" as the end.
  first = run.position + static_cast<int32_t>(word.prefix_length);
  int depth = 0;
  bool quoted = false;
  // If no closing parenthesis is found, end stays at run.end and the list is the rest of the
  // command.
  for (end = first; end < run.end; ++end) {
    const char c = g_CommandText[end];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    // The depth is compared before it is lowered. In "1,=2*(1e6))" the first ")" sees depth 1 and
    // lowers it to 0, and the second sees 0 and stops with end on it.
    if (c == ')' && depth-- == 0) return;
  }
}

// The argument at index n (from 1) of the list first..end, as the readers read one value; false when it is not
// there or does not read as a number.
bool ArgumentValue(int32_t first, int32_t end, int n, double &value) {
  int depth = 0, index = 1;
  bool quoted = false;
  int32_t start = first;
  for (int32_t i = first; i <= end; ++i) {
    // A comma is supposed at end, so the last argument is closed like the others and the character
    // at end is not read.
    const char c = i < end ? g_CommandText[i] : ',';
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    // Commas in quotes or parentheses do not split. In RefLine(1,(2),"3,4",1e9,5) the quoted comma
    // is passed over, which makes 1e9 argument 4.
    if (c != ',' || depth > 0) continue;
    if (index == n) {
      char work[kArgumentWorkSize];
      kv_CopyArgumentText(g_CommandText + start, static_cast<size_t>(i - start), work);
      int32_t position = 1, status = 0;
      kv_ReadRealArgument(work, sizeof work, position, value, status);
      // The caller may use value only when this is true; otherwise it may hold something left from
      // an earlier argument.
      return status == 1;
    }
    ++index;
    start = i + 1;
  }
  // The list has fewer than n arguments.
  return false;
}

}  // namespace

const ValueRange *kv_ValueRanges(size_t &count) {
  // The caller gets a pointer to the table itself, which lasts as long as the program and must not
  // be freed.
  count = std::size(kRanges);
  return kRanges;
}

const ValueRange *kv_RangeOf(const char *word, int n) {
  // A word may have several rows with gaps between them: NumberFormat has rows for arguments 2, 3
  // and 5, so argument 4 gives nullptr. Held and refusing rows are both found.
  for (const ValueRange &row : kRanges)
    if (std::strcmp(row.word, word) == 0 && n >= row.first && n <= row.last) return &row;
  return nullptr;
}

double kv_HeldToRange(const char *word, int n, double value) {
  const ValueRange *row = kv_RangeOf(word, n);
  // For BarWidth, whose row is 0.01 to 1, a value of 0 becomes 0.01 and 5 becomes 1. The clamp
  // needs low to be no greater than high in each row.
  return row == nullptr ? value : std::clamp(value, row->low, row->high);
}

std::string kv_RangeMessage(const char *what, double low, double high) {
  char text[160];
  // %g prints six significant digits, so INT32_MAX appears as 2.14748e+09 although the check uses
  // the exact limit. Text beyond the buffer is cut off.
  std::snprintf(text, sizeof text, "%s must be numbers between %g and %g.", what, low, high);
  return text;
}

bool kv_ValuesInRange(const CommandRun &run, const CommandWord &word) {
  int32_t first = 0, end = 0;
  bool listed = false;
  // The loop goes on after a matching row because a word's arguments may be spread over several.
  for (const ValueRange &row : kRanges) {
    if (row.held || std::strcmp(row.word, word.name) != 0) continue;
    // The list is located once, at the word's first refusing row, and reused for its later rows.
    // Words without such a row are never scanned.
    if (!listed) ListOf(run, word, first, end);
    listed = true;
    double value = 0;
    for (int n = row.first; n <= row.last; ++n) {
      // Both ends of the range are allowed. An argument that cannot be read is skipped but does
      // not end the check: in SetXY(x,1e300) the x is passed over and the second argument is still
      // refused. Because the test asks whether the value lies inside, a NaN would be refused too.
      if (!ArgumentValue(first, end, n, value) || (value >= row.low && value <= row.high)) continue;
      const std::string message = kv_RangeMessage(row.what, row.low, row.high);
      winport_log("%s refused: %s", word.name, message.c_str());
      // The reason is kept in the slot whatever the ErrorMode; only the trace below depends on it.
      kv_KeepRefusal(*run.slot, message.c_str());
      if (run.slot->ErrorMode != 0) kv_MacroDebugTrace(run.slot->ErrorMode, word.name, message.c_str());
      // One refusal is reported per command, and the arguments after it are not examined.
      return false;
    }
  }
  return true;
}

}  // namespace kv_commands
