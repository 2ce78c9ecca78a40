/*
 * Handlers for the command words that set error bars, fills, bars, bubbles, vectors, price curves
 * and reference lines. Each takes the document of the running command, reads its values from the
 * shared command text, stores them in that document and ends through kv_WordDone with the place
 * where its list closed. Curves, fills and reference lines count from 1, so entry 0 of their
 * arrays is not used for them. Where a value is read straight into the document, a later bad value
 * fails the word but does not take the earlier ones back. The words have an effect only after the
 * install function at the end has entered them in the command table.
 */
#include "commandwords/plot_style_words.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "axes/rounding.h"
#include "commands/value_ranges.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "documents/reference_lines.h"
#include "text/key_notes.h"

inline namespace kv_commandwords {

namespace {

// A curve from 1 to NumCurves.
bool InUse(const PlotDocument &doc, int32_t curve) {
  // The last test keeps the index inside the fixed arrays whatever NumCurves holds. Callers also
  // pass stored curve numbers through here before using them as an index.
  return curve >= 1 && curve <= doc.NumCurves && curve <= kMaxCurves;
}

// The text between the first double quote of the list and the last one when the list ends with a double quote and
// holds an earlier one at or after position from; false otherwise.
bool QuotedTail(std::string_view list, size_t from, std::string_view &text) {
  if (list.size() < 2 || list.back() != '"') return false;
  const size_t open = list.find('"', from);
  // When the search finds only the closing quote itself, there is no opening one and so no text.
  if (open == std::string_view::npos || open + 1 >= list.size()) return false;
  // For the list 1,"ab" the size is 6 and open is 2, so the text starts at 3 and is 6 - 2 - 2 = 2
  // characters long. Quotes in between stay part of the text.
  text = list.substr(open + 1, list.size() - open - 2);
  return true;
}

// The word's argument list up to its first ")]"; false when there is none.
bool ListText(const CommandRun &run, const CommandWord &word, std::string_view &list) {
  int32_t first = 0, length = 0, close = 0;
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close)) return false;
  // The view points into the command text and copies nothing, so it holds only while that text
  // stays as it is.
  list = std::string_view(g_CommandText + first, static_cast<size_t>(length));
  return true;
}

// ErrorBar(curve, display, kind, amount1, amount2 [, colour, frequency]): kind 4..7 set the X error bars.
CommandOutcome ErrorBar(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t curve = 0, display = 0, kind = 0, colour = 0, frequency = 0;
  double amount1 = 0, amount2 = 0;
  // A result of 1 is demanded for values that must be given. The handlers that test only for a
  // negative result let a value be left out, and its preset then stands.
  if (values.Int(curve) != 1 || values.Int(display) != 1 || values.Int(kind) != 1 || values.Real(amount1) != 1 ||
      values.Real(amount2) != 1)
    return CommandOutcome::kFailed;
  // The frequency is looked for only when something follows the colour. Either one left out is
  // stored as 0 below, replacing what the curve had.
  if (values.More() && (values.Int(colour) < 0 || (values.More() && values.Int(frequency) < 0)))
    return CommandOutcome::kFailed;
  // A curve not in use is no failure: its values are read and checked, nothing is stored, and the
  // word still ends as done.
  if (InUse(*doc, curve)) {
    // Bit 4 of the kind picks the first index of the arrays: kind 2 gives 0, kind 6 gives 1.
    const int axis = (kind & 4) != 0 ? 1 : 0;
    doc->ErrorBarType[axis][curve] = display;
    doc->ErrorBarMethod[axis][curve] = kind;
    switch (kind) {
      case 1: doc->ErrorBarPercent[axis][curve] = amount1; break;
      case 2:
        doc->ErrorBarPlus[axis][curve] = amount1;
        doc->ErrorBarMinus[axis][curve] = amount2;
        break;
      case 3:
        // Here the amounts are curve numbers. They were read as reals like the other amounts, so
        // they are rounded to whole numbers.
        doc->ErrorBarSourceCurves[axis][1][curve] = kv_NearestInt(amount1);
        doc->ErrorBarSourceCurves[axis][2][curve] = kv_NearestInt(amount2);
        break;
      default: doc->ErrorBarFixed[axis][curve] = amount1;
    }
    // Colour and frequency have no axis index: the X and Y bars of a curve share them, and the
    // latest ErrorBar word for either axis decides.
    doc->ErrorBarColor[curve] = colour;
    doc->ErrorBarFrequency[curve] = frequency;
  }
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// ErrorBarWidth(n) and ErrorBarPenWidth(n): list-directed straight into the field.
template <int32_t PlotDocument::*Field>
CommandOutcome ErrorBarSize(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  // The field is both the preset and the target of the read, so a value left out keeps the present
  // size.
  if (doc == nullptr || !kv_ReadArgumentList(run, word, {doc->*Field}, close)) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// The labels of fill n from a list with a quoted label and, after '","', a quoted label below.
void StoreFillLabels(PlotDocument &doc, int n, std::string_view list) {
  const size_t open = list.find('"');
  if (open == std::string_view::npos) return;
  // Without a closing quote the search gives npos, and the smaller of the two takes the label to
  // the end of the list.
  const size_t end = std::min(list.find('"', open + 1), list.size());
  const std::string_view above = list.substr(open + 1, end - open - 1);
  kv_StoreFieldText(doc.FillLabel[n][1], sizeof doc.FillLabel[n][1], above.data(), above.size());
  // The second label must follow with nothing between but the comma, as in "up","low". The length
  // is tested first so that neither character is read past the end of the list.
  if (end + 2 >= list.size() || list[end + 1] != ',' || list[end + 2] != '"') return;
  const size_t start = end + 3;
  const size_t stop = std::min(list.find('"', start), list.size());
  kv_StoreFieldText(doc.FillLabel[n][2], sizeof doc.FillLabel[n][2], list.data() + start, stop - start);
}

// FillBetween(curve1, curve2, hatch, red, green, blue [, reference, red2, green2, blue2 [, combine]] [, labels]):
// appends a fill record; the list ends at its first ")".
CommandOutcome FillBetween(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || doc->NumFillRegions >= kMaxFillRegions) return CommandOutcome::kFailed;
  const int32_t first = kv_AfterPrefix(run, word);
  const int32_t close = kv_FindCloseParen(run, first);
  if (close < 0) return CommandOutcome::kFailed;
  // The raised count is also the index of the new record, since records count from 1.
  const int n = ++doc->NumFillRegions;
  FillRegion &fill = doc->FillRegions[n];
  const std::string_view list(g_CommandText + first, static_cast<size_t>(close - first));
  // The commas alone tell the forms apart, those inside labels included. Six values have 5 commas,
  // one label makes 6 and two make 7. With the reference and second colour there are ten values
  // and 9 commas, and combine or a label makes 10 or more.
  const auto commas = std::count(list.begin(), list.end(), ',');
  int32_t hatch = 0, red = 0, green = 0, blue = 0;
  if (commas >= 9) {
    ArgumentValues values(list.data(), list.size());
    int32_t below[3] = {0, 0, 0};
    double reference = fill.YRef;  // the record is packed: read through an aligned copy
    if (values.Int(fill.FirstCurve) < 0 || values.Int(fill.SecondCurve) < 0 || values.Int(hatch) != 1 ||
        values.Int(red) != 1 || values.Int(green) != 1 || values.Int(blue) != 1)
      return CommandOutcome::kFailed;
    const int32_t read = values.Real(reference);
    if (read >= 0) fill.YRef = reference;
    if (read < 0 || values.Int(below[0]) != 1 || values.Int(below[1]) != 1 || values.Int(below[2]) != 1)
      return CommandOutcome::kFailed;
    // A quote here means that the labels start at once, and the record keeps its FillCombine.
    // Otherwise the field goes back to 0 first, so that a value left out counts as 0.
    if (values.Next() != '"') {
      fill.FillCombine = 0;
      if (values.Int(fill.FillCombine) < 0) return CommandOutcome::kFailed;
    }
    fill.ColorBelow = kv_RgbValue(below[0], below[1], below[2]);
  } else {
    // Unlike the curves, which are read straight into the record, the hatch and colour must be given.
    int32_t curves[2] = {fill.FirstCurve, fill.SecondCurve};
    // INT32_MIN marks a value as not given. A smaller mark such as -1 would not do, because a
    // negative hatch is a valid choice.
    hatch = red = green = blue = INT32_MIN;
    const bool read = kv_ReadListUpToFailure(list.data(), list.size(), {curves[0], curves[1], hatch, red, green, blue});
    fill.FirstCurve = curves[0];
    fill.SecondCurve = curves[1];
    if (!read || hatch == INT32_MIN || red == INT32_MIN || green == INT32_MIN || blue == INT32_MIN)
      return CommandOutcome::kFailed;
  }
  if ((commas >= 6 && commas <= 8) || commas >= 10) StoreFillLabels(*doc, n, list);
  // A negative hatch selects brush style 0 and leaves the record's HatchStyle alone; 0 and above
  // select style 2 and are stored.
  fill.BrushStyle = hatch < 0 ? 0 : 2;
  if (hatch >= 0) fill.HatchStyle = static_cast<int16_t>(hatch);
  fill.FillColor = kv_RgbValue(red, green, blue);
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// FillStyle(curve, style): one curve up to CurveCapacity, or all of them for a negative curve.
CommandOutcome FillStyle(CommandRun &run, const CommandWord &word) {
  std::array<int32_t, 2> v{};
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenIntegers(run, word, v, close)) return CommandOutcome::kFailed;
  // The limit is the room for curves, not NumCurves, so a style can be set for a curve that is not
  // yet in use.
  const int32_t capacity = std::min(doc->CurveCapacity, kMaxCurves);
  if (v[0] == 0 || v[0] > capacity) return CommandOutcome::kFailed;
  // With room for 50 curves, -1 gives the range 1 to 50 and 3 gives 3 to 3.
  const int32_t from = v[0] < 0 ? 1 : v[0], to = v[0] < 0 ? capacity : v[0];
  for (int32_t k = from; k <= to; ++k) doc->FillStyle[k] = v[1];
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// BarChartStyle(options): bit 1 makes the bars of every curve in use solid, else hollow.
CommandOutcome BarChartStyle(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  // Cleared before the read, so that an empty value means no options and not the former ones.
  doc->BarChartOptions = 0;
  if (values.Int(doc->BarChartOptions) < 0) return CommandOutcome::kFailed;
  const int32_t style = (doc->BarChartOptions & 1) != 0 ? 1 : 0;
  // This replaces what FillStyle set for the curves in use, so a FillStyle word meant to last must
  // come after BarChartStyle.
  for (int32_t k = 1; k <= doc->NumCurves && k <= kMaxCurves; ++k) doc->FillStyle[k] = style;
  // ExtentsState goes back to 0 here, in Bubbles and in VectorPlot; the other handlers here leave
  // it alone.
  doc->ExtentsState = 0;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// BarWidth(width), BarWidth(width, group width) or BarWidth(, group width); the list ends at ")".
CommandOutcome BarWidth(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close)) return CommandOutcome::kFailed;
  const std::string_view list(g_CommandText + first, static_cast<size_t>(length));
  // BarWidth(,2) has its comma at position 0: the read starts after it and touches the group width
  // alone. Without a comma only the width is read.
  const size_t comma = list.find(',');
  bool read = false;
  if (comma == std::string_view::npos)
    read = kv_ReadList(list.data(), list.size(), {doc->BarWidth});
  else if (comma == 0)
    read = kv_ReadList(list.data() + 1, list.size() - 1, {doc->BarGroupWidth});
  else
    read = kv_ReadList(list.data(), list.size(), {doc->BarWidth, doc->BarGroupWidth});
  if (!read) return CommandOutcome::kFailed;
  // Only a width that this list could set is held to its range; the number passed is its place in
  // the list.
  if (comma != 0) doc->BarWidth = kv_HeldToRange("BarWidth", 1, doc->BarWidth);
  if (comma != std::string_view::npos) doc->BarGroupWidth = kv_HeldToRange("BarWidth", 2, doc->BarGroupWidth);
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// Bubbles(curve, symbol, amplitude curve, sizes, colours, limits, flags): the fields in the document file's order.
CommandOutcome Bubbles(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found() || values.Length() < 3) return CommandOutcome::kFailed;
  int32_t curve = 0;
  // Any curve the arrays can hold is taken, in use or not, unlike in VectorPlot and Ohlc.
  if (values.Int(curve) != 1 || curve < 1 || curve > kMaxCurves) return CommandOutcome::kFailed;
  BubbleSettings &b = doc->Bubbles[curve];
  // The preset for flags left out at the end of the list. It also replaces the old flags when a
  // value before them is bad.
  b.Flags = 1;
  // A list that has ended is no error: the field keeps its value.
  const auto int_field = [&](int32_t &f) { return !values.More() || values.Int(f) >= 0; };
  // The record is packed: its doubles are read through aligned copies; those read before a bad value stay.
  double reals[4] = {b.SizeLow, b.SizeHigh, b.LimitLow, b.LimitHigh};
  const auto real_field = [&](double &f) { return !values.More() || values.Real(f) >= 0; };
  const bool read = int_field(b.Symbol) && int_field(b.AmplitudeCurve) && real_field(reals[0]) &&
                    real_field(reals[1]) && int_field(b.ColorLow) && int_field(b.ColorHigh) && real_field(reals[2]) &&
                    real_field(reals[3]) && int_field(b.Flags);
  b.SizeLow = reals[0], b.SizeHigh = reals[1], b.LimitLow = reals[2], b.LimitHigh = reals[3];
  if (!read) return CommandOutcome::kFailed;
  // An amplitude curve out of range does not fail the word. Both fields are cleared, so that no
  // index outside the arrays stays in the record.
  if (b.AmplitudeCurve < 0 || b.AmplitudeCurve > kMaxCurves) {
    b.Symbol = 0;
    b.AmplitudeCurve = 0;
  } else if (b.AmplitudeCurve >= 1) {
    doc->HoldsBubbleValues[b.AmplitudeCurve] = 1;
  }
  doc->ExtentsState = 0;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// VectorPlot(curve, angle curve, magnitude curve, colour1, colour2, smallest, largest [, "heading"]).
CommandOutcome VectorPlot(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  std::string_view list;
  // The values are read one by one through the reader, while the view keeps the whole list for the
  // search of the quoted heading.
  if (doc == nullptr || !values.Found() || !ListText(run, word, list)) return CommandOutcome::kFailed;
  int32_t curve = 1;
  if (values.Int(curve) < 0 || !InUse(*doc, curve)) return CommandOutcome::kFailed;
  // Presets in list order: VectorPlot(1,2,3) gives angle curve 2, magnitude curve 3, both colours
  // -1 and lengths 250 and 500. All six are read before the record is touched, so a bad value
  // leaves the curve's settings as they were.
  std::array<int32_t, 6> v{0, 0, -1, -1, 250, 500};
  for (int32_t &value : v)
    if (values.More() && values.Int(value) < 0) return CommandOutcome::kFailed;
  VectorSettings &s = doc->Vectors[curve];
  s.AngleCurve = v[0];
  s.MagnitudeCurve = v[1];
  s.Colors[0] = v[2];
  s.Colors[1] = v[3];
  s.LengthLow = v[4];
  s.LengthHigh = v[5];
  // The curve numbers are stored above as given, but only one within the arrays may serve as an
  // index; 0 marks nothing.
  if (v[0] >= 1 && v[0] <= kMaxCurves) doc->HoldsVectorAngles[v[0]] = 1;
  if (v[1] >= 1 && v[1] <= kMaxCurves) doc->HoldsVectorMagnitudes[v[1]] = 1;
  doc->ExtentsState = 0;
  std::string_view heading;
  // Without a quoted heading at the end of the list the former heading stays.
  if (QuotedTail(list, 0, heading)) {
    kv_StoreFieldText(s.Heading, sizeof s.Heading, heading.data(), heading.size());
    // The zero is written only where the heading leaves room, since for a longer one the index
    // would lie past the field.
    if (heading.size() < sizeof s.Heading) s.Heading[heading.size()] = '\0';
  }
  // Every VectorPlot goes back to two colours and zero for the first two magnitudes, so
  // VectorPlotColors for the same curve must come after it.
  s.NumColors = 2;
  s.Magnitudes[0] = s.Magnitudes[1] = 0;
  kv_KeepVectorKeyNotes(run.slot->Document);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// VectorPlotColors(curve, n, n colours [, n magnitudes]).
CommandOutcome VectorPlotColors(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t curve = 1, n = 2;
  // The count is checked before the loops use it as the bound of their indexes into the record's
  // colours and magnitudes.
  if (values.Int(curve) < 0 || !InUse(*doc, curve) || values.Int(n) < 0 || n < 2 || n > 8)
    return CommandOutcome::kFailed;
  VectorSettings &s = doc->Vectors[curve];
  for (int k = 0; k < n; ++k)
    if (values.Int(s.Colors[k]) < 0) return CommandOutcome::kFailed;
  // Set only once all colours have been read, so a bad one leaves the old count in force, though
  // the colours before it are already replaced.
  s.NumColors = n;
  // When the list stops after the colours, the magnitudes keep their values.
  if (values.Remaining() >= 3)
    for (int k = 0; k < n; ++k) {
      double magnitude = s.Magnitudes[k];  // the record is packed: read through an aligned copy
      if (values.Real(magnitude) < 0) return CommandOutcome::kFailed;
      s.Magnitudes[k] = magnitude;
    }
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// VectorPlotOptions(bits, arrowhead, line width).
CommandOutcome VectorPlotOptions(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  // A value left out keeps the document's present setting.
  for (int32_t *field : {&doc->VectorPlotOptions, &doc->VectorArrowHeight, &doc->VectorLineWidth})
    if (values.Int(*field) < 0) return CommandOutcome::kFailed;
  kv_KeepVectorKeyNotes(run.slot->Document);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// OHLC(curve, high, low, close, flags, up colour, down colour): the old links are undone, the new ones made.
CommandOutcome Ohlc(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t curve = 0;
  if (values.Int(curve) < 0 || !InUse(*doc, curve)) return CommandOutcome::kFailed;
  OhlcSettings &s = doc->OHLCGroup[curve];
  // The old roles must be cleared first: the read below overwrites the member numbers, and the
  // former members could then no longer be found.
  doc->OHLCRole[curve] = 0;
  for (int32_t member : {s.HighCurve, s.LowCurve, s.CloseCurve})
    if (InUse(*doc, member)) doc->OHLCRole[member] = 0;
  // A member left out keeps its former number and is linked again below.
  for (int32_t *field : {&s.HighCurve, &s.LowCurve, &s.CloseCurve, &s.Flags, &s.UpColor, &s.DownColor})
    if (values.Int(*field) < 0) return CommandOutcome::kFailed;
  bool linked = true;
  for (int32_t member : {s.HighCurve, s.LowCurve, s.CloseCurve}) {
    if (!InUse(*doc, member)) {
      linked = false;
      break;
    }
    doc->OHLCRole[member] = 2;
  }
  // The curve gets role 1 only when all three members, which have role 2, are in use; otherwise
  // the numbers are stored and the word still succeeds. Role 1 is written last, so it stands even
  // if the curve is also named as a member.
  if (linked) doc->OHLCRole[curve] = 1;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// RefLine(flags, line type, colour, width, value [, "label"]): appends a reference line.
CommandOutcome RefLine(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || doc->NumRefLines >= kMaxRefLines) return CommandOutcome::kFailed;
  ArgumentValues values(run, word);
  std::string_view list;
  if (!values.Found() || values.Length() < 7 || !ListText(run, word, list)) return CommandOutcome::kFailed;
  // The count itself is raised only at the end, so a list that fails adds no line, even if part of
  // the free entry has been filled.
  const int n = doc->NumRefLines + 1;
  ReferenceLine &line = doc->RefLines[n];
  for (int32_t *field : {&line.RefLineFlags, &line.RefLineType, &line.RefLineColor, &line.RefLineWidth})
    if (values.More() && values.Int(*field) < 0) return CommandOutcome::kFailed;
  double value = line.RefLineValue;  // the record is packed: read through an aligned copy
  if (values.More() && values.Real(value) < 0) return CommandOutcome::kFailed;
  line.RefLineValue = value;
  std::string_view label;
  // The search starts at 1, as a label cannot be the first thing in the list. Without a label an
  // empty text is stored, which replaces any left in the entry.
  if (!QuotedTail(list, 1, label)) label = {};
  kv_StoreFieldText(line.RefLineText, sizeof line.RefLineText, label.data(), label.size());
  // A label of blanks counts as none. Flags 5 with a label become 7, and flags 7 without one
  // become 5.
  const bool labelled = label.find_first_not_of(' ') != std::string_view::npos;
  // An unlabelled line loses only its label bit: its axis and its hidden state stay as given.
  line.RefLineFlags = labelled ? (line.RefLineFlags | 2) : (line.RefLineFlags & ~2);
  doc->NumRefLines = n;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// DeleteRefLine(n): n < 0 every line, 0 the last one, else line n; the list ends at ")".
CommandOutcome DeleteRefLine(CommandRun &run, const CommandWord &word) {
  std::array<int32_t, 1> v{};
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenIntegers(run, word, v, close)) return CommandOutcome::kFailed;
  const int32_t count = std::min(doc->NumRefLines, kMaxRefLines);
  const int32_t n = v[0];
  // A number past the last line, or a document without lines, is no failure; the false tells that
  // nothing was changed.
  if (count < 1 || n > count) return kv_WordDone(run, close, ListEnd::kParen, false);
  if (n < 0) {
    // Entries are reset and not just left behind, because RefLine keeps an entry's values where
    // its list gives none.
    for (int i = 1; i <= count; ++i) kv_InitRefLine(doc->RefLines[i]);
    doc->NumRefLines = 0;
  } else {
    for (int i = n == 0 ? count : n; i < count; ++i) kv_CopyRefLine(*doc, i, i + 1);
    kv_InitRefLine(doc->RefLines[count]);
    doc->NumRefLines = count - 1;
  }
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

}  // namespace

void kv_InstallPlotStyleWords() {
  kv_SetCommandHandler("ErrorBar", ErrorBar);
  // Each member pointer makes a separate handler from the one template, so the field is fixed here
  // and not looked up by word.
  kv_SetCommandHandler("ErrorBarWidth", ErrorBarSize<&PlotDocument::ErrorBarWidth>);
  kv_SetCommandHandler("ErrorBarPenWidth", ErrorBarSize<&PlotDocument::ErrorBarPenWidth>);
  kv_SetCommandHandler("FillBetween", FillBetween);
  kv_SetCommandHandler("FillStyle", FillStyle);
  kv_SetCommandHandler("BarChartStyle", BarChartStyle);
  kv_SetCommandHandler("BarWidth", BarWidth);
  kv_SetCommandHandler("Bubbles", Bubbles);
  kv_SetCommandHandler("VectorPlot", VectorPlot);
  kv_SetCommandHandler("VectorPlotColors", VectorPlotColors);
  kv_SetCommandHandler("VectorPlotOptions", VectorPlotOptions);
  kv_SetCommandHandler("OHLC", Ohlc);
  kv_SetCommandHandler("RefLine", RefLine);
  kv_SetCommandHandler("DeleteRefLine", DeleteRefLine);
}

}  // namespace kv_commandwords
