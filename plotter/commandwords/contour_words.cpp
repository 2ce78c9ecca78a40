/*
 * Carries out the command words that set how a document's contour plot looks: style, colours,
 * levels, legend, lighting, viewing angles and scale factors. A handler finds the command's
 * document, reads the list in parentheses, either in one go into variables or value by value
 * through ArgumentValues, stores the result and usually ends through kv_WordDone. Values with
 * limits that lead to a refusal are read into locals first, so a refused command leaves those
 * fields as they were. Some fields depend on each other across words: View3D restricts
 * ContourMethod, and CustomLevels tells whether ContourCustomLevels or ContourLevels spoke last.
 */
#include "commandwords/contour_words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "commands/command_text.h"
#include "commands/value_ranges.h"
#include "commands/list_reader.h"
#include "commandwords/word_arguments.h"
#include "documents/value_limits.h"
#include "support/document_refresh.h"

inline namespace kv_commandwords {

namespace {

// A word whose list-directed values go straight into fields of the command's document; it activates the window.
CommandOutcome Fields(CommandRun &run, const CommandWord &word, std::initializer_list<ListVariable> fields) {
  int32_t close = 0;
  if (!kv_ReadArgumentList(run, word, fields, close)) return CommandOutcome::kFailed;
  // The window is activated only after the list has been read, so a command that fails to read
  // does not bring its document forward.
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// The field is a template argument, not a parameter, so each instance has the plain handler
// signature that the command table takes. The value is stored without a range check here; a word
// that needs one has to have its own handler.
template <int32_t PlotDocument::*Field>
CommandOutcome IntegerField(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  return Fields(run, word, {doc->*Field});
}

CommandOutcome Contour3D(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  const CommandOutcome outcome = Fields(run, word, {doc->Settled.View3D});
  // Contour lines (method 1) are not kept together with a 3D view, so they turn into shaded bands
  // (0). With method 1, Contour3D(1) leaves View3D 1 and method 0; a later Contour3D(0) does not
  // bring the lines back. ContourMethod applies the same rule, and the two must stay in step.
  if (doc->Settled.View3D != 0 && doc->ContourMethod == 1) doc->ContourMethod = 0;
  return outcome;
}

CommandOutcome ContourMethod(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  // The local starts as the current style, so a value left out keeps it, and an unknown style can
  // be refused before the document is touched.
  int32_t style = doc->ContourMethod, close = 0;
  if (!kv_ReadArgumentList(run, word, {style}, close)) return CommandOutcome::kFailed;
  // Repeating the style the document already has is accepted without looking it up, so an empty
  // value cannot be refused because of what the document holds.
  if (style != doc->ContourMethod && !kv_IsContourStyle(style))
    return kv_RefuseValue(run, "ContourMethod",
                          "Unknown contour drawing style. Use 0 (shaded bands), 1 (contour lines), 2 (waterfall), "
                          "3 (wireframe), 4 (bar chart) or 6 (both lines and shades).");
  doc->ContourMethod = style;
  kv_ActivateCommandDocument(run);
  // Waterfall and bar chart turn the 3D view on. This comes before the next test, which reads
  // View3D: ContourMethod(1) on a document already in 3D ends as 0, shaded bands.
  if (style == 2 || style == 4) doc->Settled.View3D = 1;
  if (doc->Settled.View3D != 0 && doc->ContourMethod == 1) doc->ContourMethod = 0;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// A colour token "0x" and eight hexadecimal digits (the byte pairs from the highest), or a decimal integer; an
// empty token keeps the colour. False when the token does not read.
bool ReadColour(const std::string &token, int32_t &colour) {
  // Only a lower-case x marks a hexadecimal colour. Eight digits must follow, and characters after
  // the tenth are ignored.
  if (token.size() >= 2 && token[0] == '0' && token[1] == 'x') {
    if (token.size() < 10) return false;
    uint32_t value = 0;
    for (size_t k = 2; k < 10; ++k) {
      // The character is made unsigned because isxdigit and its relatives are undefined for
      // negative values other than EOF, which a plain char above 127 may become.
      const int c = static_cast<unsigned char>(token[k]);
      if (!std::isxdigit(c)) return false;
      // Each digit shifts the earlier ones up by four bits: F gives 'f' - 'a' + 10 = 15, and
      // 0x00FF8000 reads as 16744448. The sum is unsigned, so a first digit of 8 or more does not
      // overflow; the stored colour is then negative.
      value = value * 16 + static_cast<uint32_t>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    colour = static_cast<int32_t>(value);
    return true;
  }
  if (token.find_first_not_of(" \t") == std::string::npos) return true;  // an empty token keeps the colour
  return kv_ReadList(token.c_str(), token.size(), {colour});
}

CommandOutcome ContourCustomColors(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close)) return CommandOutcome::kFailed;
  const std::string list(g_CommandText + first, static_cast<size_t>(length));
  // One colour more than there are commas, held to kMaxUserColors so that the loop below stays
  // inside CustomColors. Two commas make three colours, empty ones included; colours beyond the
  // limit are not read.
  const int commas = std::min(static_cast<int>(std::count(list.begin(), list.end(), ',')), kMaxUserColors - 1);
  doc->NumUserColors = commas + 1;
  size_t from = 0;
  for (int k = 0; k < doc->NumUserColors; ++k) {
    size_t to = list.find(',', from);
    // The token runs to its separating comma, which a hexadecimal colour may count among its eight characters.
    const std::string token = list.substr(from, to == std::string::npos ? std::string::npos : to - from);
    const std::string hexText = list.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
    const bool hex = token.size() >= 2 && token[0] == '0' && token[1] == 'x';
    // Each colour goes straight into its slot, so an empty token leaves the slot's earlier colour
    // in use. A token that does not read fails the command after the count and the preceding
    // colours have been stored.
    if (!ReadColour(hex ? hexText : token, doc->CustomColors[k])) return CommandOutcome::kFailed;
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

CommandOutcome ContourDrawSides(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  // Int and Real return 1 for a value given, 0 for one left out and a negative status for one that
  // does not read. Testing for less than 0 therefore lets a left-out value pass, with its field
  // unchanged.
  if (values.Int(doc->DrawSides) < 0 || values.Int(doc->ContourDrawSidesColor) < 0) return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

CommandOutcome ContourBarWidth(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found() || values.Length() < 2) return CommandOutcome::kFailed;
  if (values.Real(doc->ContourBarWidth[1]) < 0) return CommandOutcome::kFailed;
  if (values.More() && values.Real(doc->ContourBarWidth[2]) < 0) return CommandOutcome::kFailed;
  // Both widths are held to 0..1, including one that was not given: 1.5 becomes 1 and -0.2 becomes
  // 0. The second width is optional, the first is not tested for being there.
  for (int k : {1, 2}) doc->ContourBarWidth[k] = std::clamp(doc->ContourBarWidth[k], 0.0, 1.0);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// Levels a document can draw: each a number within the data range, so that any two are a finite step apart.
bool DrawableLevels(const double *levels, int count) {
  return std::all_of(levels, levels + count, [](double v) { return kv_WithinMagnitude(v, kMaxDataMagnitude); });
}

CommandOutcome RefuseLevels(const CommandRun &run, const char *caption) {
  return kv_RefuseValue(run, caption, kv_RangeText("Contour levels", kMaxDataMagnitude));
}

// The levels are read aside and stored only when all of them read and can be drawn.
CommandOutcome ContourCustomLevels(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  // Levels are numbered from 1 here and in the document, hence the extra element. The copy below
  // takes the document's whole array, so that array must not grow beyond kMaxContourLevels + 1
  // elements unless this one does too.
  double levels[kMaxContourLevels + 1];
  std::copy(std::begin(doc->ContourLevelValue), std::end(doc->ContourLevelValue), levels);
  int count = 0;
  while (count < kMaxContourLevels) {
    const int32_t status = values.Real(levels[count + 1]);
    if (status < 0) return CommandOutcome::kFailed;
    // A left-out value ends the list as its end does: 10,20,,40 gives the two levels 10 and 20.
    // Values beyond kMaxContourLevels are not read.
    if (status == 0) break;
    ++count;
  }
  if (count == 0) return CommandOutcome::kFailed;
  if (!DrawableLevels(levels + 1, count)) return RefuseLevels(run, "ContourCustomLevels");
  std::copy(levels + 1, levels + 1 + count, doc->ContourLevelValue + 1);
  doc->CustomLevels = 1;
  doc->NumLevels = count;
  // The range is taken from the first and last levels in the order written, without sorting:
  // 5,10,20 gives three levels with a low of 5 and a high of 20.
  doc->Settled.ContourLow = doc->ContourLevelValue[1];
  doc->Settled.ContourHigh = doc->ContourLevelValue[count];
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

CommandOutcome ContourLabelLines(CommandRun &run, const CommandWord &word) {
  int32_t flags = 0, every = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadArgumentList(run, word, {flags, every}, close)) return CommandOutcome::kFailed;
  // Two values share one field: flags in the low 16 bits and every in the high 16, so flags 1 and
  // every 3 store 1 + 3 * 65536 = 196609. Flags above 65535 would carry into the upper half.
  // Unsigned arithmetic makes a large product wrap instead of overflowing.
  doc->LabelLines = static_cast<int32_t>(static_cast<uint32_t>(flags) + static_cast<uint32_t>(every) * 65536u);
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

CommandOutcome ContourLegend(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  const int32_t status = values.Int(doc->ShowLegend);
  if (status < 0) return CommandOutcome::kFailed;
  // The side and the symbol are read only when the first value is given; if it is empty, whatever
  // follows it is ignored.
  if (status == 1 && (values.Int(doc->LegendSide) < 0 || values.Int(doc->ContourGreaterSymbol) < 0))
    return CommandOutcome::kFailed;
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

CommandOutcome ContourLegendFrequency(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadArgumentList(run, word, {n}, close)) return CommandOutcome::kFailed;
  // The field holds one less than the number in the command: 1 is stored as 0 and 5 as 4.
  doc->LegendFreq = n - 1;
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// Only the values given are checked: an empty value keeps its field as it is.
CommandOutcome ContourLevels(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t count = doc->NumLevels;
  double range[2] = {doc->Settled.ContourLow, doc->Settled.ContourHigh};
  int32_t read[3] = {values.Int(count), 0, 0};
  // read[0] belongs to the count, read[1] to the low end and read[2] to the high end. The loop
  // stops at the first value that does not read, and an end that was never reached keeps status 0,
  // the same as one left out.
  for (int k = 0; k < 2 && read[k] >= 0 && values.More(); ++k) read[k + 1] = values.Real(range[k]);
  if (std::any_of(std::begin(read), std::end(read), [](int32_t status) { return status < 0; }))
    return CommandOutcome::kFailed;
  if (read[0] == 1 && (count < 1 || count > kMaxContourLevels)) {
    char text[96];
    std::snprintf(text, sizeof text, "The number of contour levels must be between 1 and %d.", kMaxContourLevels);
    return kv_RefuseValue(run, "ContourLevels", text);
  }
  // Giving either end sends the pair through the check, since a new low end forms a range with the
  // stored high end.
  if ((read[1] == 1 || read[2] == 1) && !DrawableLevels(range, 2)) return RefuseLevels(run, "ContourLevels");
  doc->NumLevels = count;
  doc->Settled.ContourLow = range[0];
  doc->Settled.ContourHigh = range[1];
  // Returns the document to a count and a range after ContourCustomLevels; the listed values
  // themselves stay in ContourLevelValue.
  doc->CustomLevels = 0;
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

CommandOutcome ContourLighting(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  const CommandOutcome outcome = Fields(run, word, {doc->Lighting, doc->LightingLevel});
  // The numbers 1 and 2 are the places of the values in the word's list, by which kv_HeldToRange
  // finds the range. The fields have already been written by then, so they are held to range
  // whatever the outcome of the read.
  doc->Lighting = static_cast<int32_t>(kv_HeldToRange("ContourLighting", 1, doc->Lighting));
  doc->LightingLevel = kv_HeldToRange("ContourLighting", 2, doc->LightingLevel);
  return outcome;
}

CommandOutcome ContourView(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t azimuth = doc->Azimuth, elevation = doc->Elevation;
  double perspective = doc->Perspective;
  // These stay 0 when the list ends early, so the checks below look only at values the command
  // gave and cannot refuse it for an angle or perspective already stored.
  int32_t elevation_read = 0, perspective_read = 0;
  if (values.Int(azimuth) < 0) return CommandOutcome::kFailed;
  if (values.More() && (elevation_read = values.Int(elevation)) < 0) return CommandOutcome::kFailed;
  if (values.More() && (perspective_read = values.Real(perspective)) < 0) return CommandOutcome::kFailed;
  if (elevation_read == 1 && !kv_IsElevation(elevation))
    return kv_RefuseValue(run, "ContourView", "The elevation must be between -90 and 90 degrees.");
  if (perspective_read == 1 && !kv_WithinMagnitude(perspective, kMaxPerspective))
    return kv_RefuseValue(run, "ContourView", kv_RangeText("Perspective values", kMaxPerspective));
  doc->Azimuth = azimuth;
  doc->Elevation = elevation;
  doc->Perspective = perspective;
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

CommandOutcome ContourViewChange(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t da = 0, de = 0;
  if (values.Int(da) < 0) return CommandOutcome::kFailed;
  // The sum is formed in 64 bits so that a large change cannot overflow. The remainder keeps the
  // sign of the sum: 350 + 20 gives 10, while 10 - 30 gives -20, not 340.
  if (da != 0) doc->Azimuth = static_cast<int32_t>((static_cast<int64_t>(doc->Azimuth) + da) % 360);
  if (values.More()) {
    if (values.Int(de) < 0) return CommandOutcome::kFailed;
    // The elevation stops at its limits and does not wrap as the azimuth does: 80 + 20 gives 90.
    doc->Elevation = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(doc->Elevation) + de, -90, 90));
  }
  kv_ActivateCommandDocument(run);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

CommandOutcome ContourScales(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  // Starting from the stored factors lets a shorter list change only the first ones. Nothing is
  // written back until each factor given has passed its check.
  double factors[] = {doc->ScaleFactorX, doc->ScaleFactorY, doc->ScaleFactorZ};
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !values.More()) break;
    const int32_t status = values.Real(factors[k]);
    if (status < 0) return CommandOutcome::kFailed;
    if (status == 1 && !kv_WithinMagnitude(factors[k], kMaxScaleFactor))
      return kv_RefuseValue(run, "ContourScales", kv_RangeText("Scale factors", kMaxScaleFactor));
  }
  doc->ScaleFactorX = factors[0];
  doc->ScaleFactorY = factors[1];
  doc->ScaleFactorZ = factors[2];
  kv_ActivateCommandDocument(run);
  // One bit for each factor that is not 0: X is 1, Y is 2 and Z is 4, so factors 2,0,1 give 5. The
  // bits cover the kept factors as well as those just given.
  doc->FixedScaleFactors = (factors[0] != 0 ? 1 : 0) + (factors[1] != 0 ? 2 : 0) + (factors[2] != 0 ? 4 : 0);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// Preserve3DScaleFactor(0|1|): the one character after "(" decides; the command ends after it and ")]", or
// after "()]" when it is neither digit. The document is drawn again at once.
CommandOutcome Preserve3DScaleFactor(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  const int32_t at = kv_AfterPrefix(run, word);
  // Text that ends right after the prefix reads as a null character, which the next line treats
  // like any character other than 0: the scale is preserved.
  const char c = at < run.end ? g_CommandText[at] : '\0';
  doc->PreserveScale = c == '0' ? 0 : 1;
  // Cleared before the refresh, so that the redraw does not start from a scale preserved earlier.
  doc->Settled.PreservedScale = 0;
  kv_RefreshDocument(run.slot->Document);
  run.position = (c == '0' || c == '1' ? at + 3 : at + 2);
  return CommandOutcome::kDone;
}

}  // namespace

// The strings are the words as command text spells them, and they need not match the field names:
// ContourAxes sets Contour3DAxes and ContourResetExtents sets ResetExtents.
void kv_InstallContourWords() {
  kv_SetCommandHandler("Contour3D", Contour3D);
  kv_SetCommandHandler("ContourColorScheme", IntegerField<&PlotDocument::ContourColorScheme>);
  kv_SetCommandHandler("ContourCustomColors", ContourCustomColors);
  kv_SetCommandHandler("ContourDrawSides", ContourDrawSides);
  kv_SetCommandHandler("ContourGrid", IntegerField<&PlotDocument::ContourGrid>);
  kv_SetCommandHandler("ContourAxes", IntegerField<&PlotDocument::Contour3DAxes>);
  kv_SetCommandHandler("ContourBarWidth", ContourBarWidth);
  kv_SetCommandHandler("ContourCustomLevels", ContourCustomLevels);
  kv_SetCommandHandler("ContourLabelLines", ContourLabelLines);
  kv_SetCommandHandler("ContourLegend", ContourLegend);
  kv_SetCommandHandler("ContourLegendFrequency", ContourLegendFrequency);
  kv_SetCommandHandler("ContourLevels", ContourLevels);
  kv_SetCommandHandler("ContourMethod", ContourMethod);
  kv_SetCommandHandler("ContourLighting", ContourLighting);
  kv_SetCommandHandler("ContourResetExtents", IntegerField<&PlotDocument::ResetExtents>);
  kv_SetCommandHandler("ContourView", ContourView);
  kv_SetCommandHandler("ContourViewChange", ContourViewChange);
  kv_SetCommandHandler("ContourScales", ContourScales);
  kv_SetCommandHandler("Preserve3DScaleFactor", Preserve3DScaleFactor);
}

}  // namespace kv_commandwords
