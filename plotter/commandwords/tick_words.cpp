/*
 * Handlers for the commands that set ticks, grid lines, number formats and date pictures.
 * kv_InstallTickWords registers them by name; the interpreter then calls one with the run and the
 * word, and it finds the document, reads the arguments, stores them and finishes through
 * kv_WordDone, which gets the position and kind of the list end and whether the document changed.
 * Many arguments are read straight into the document's fields, so an empty one keeps its field,
 * and a failure midway leaves the values stored before it.
 */
#include "commandwords/tick_words.h"

#include <array>
#include <cstring>
#include <iterator>
#include <numbers>

#include <winport.h>

#include "commands/command_text.h"
#include "commands/value_ranges.h"
#include "commandwords/word_arguments.h"
#include "dialogs/date_format_check.h"
#include "documents/document_table.h"
#include "support/command_ids.h"
#include "support/frame_link.h"
#include "documents/scale_type_names.h"

inline namespace kv_commandwords {

namespace {

constexpr int32_t kNumberSlots = 4;  // X, Y, Z or second X, second Y

// NumTicks(on,x,y,z): a fixed number of ticks (counts of X, Y, Z; an empty count keeps it), or automatic.
CommandOutcome NumTicks(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  // An empty first value leaves this at 0, which means automatic.
  int32_t on = 0;
  if (values.Int(on) < 0) return CommandOutcome::kFailed;
  // Stored before the counts are read, so NumTicks(1,x) fails with the method already at 1.
  doc->TickMethod = on != 0 ? 1 : 0;
  // The arrays are used from index 1 for X to 3 for Z. With automatic ticks the counts are not
  // read at all.
  for (int axis = 1; on != 0 && axis <= 3 && values.More(); ++axis)
    if (values.Int(doc->Settled.NumTicks[axis]) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// TickInterval(mode,dx,dy,dz): fixed intervals (mode 2 gives the polar angle interval in degrees), or automatic.
CommandOutcome TickInterval(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t mode = 0;
  if (values.Int(mode) < 0) return CommandOutcome::kFailed;
  if (mode == 0) {
    // The intervals are left alone.
    doc->TickMethod = 0;
  } else if (values.More()) {
    // Read into a local first, so that degrees are converted before the store and an empty value,
    // which gives a status other than 1, does not convert the old interval a second time. In polar
    // scale, mode 2 with 45 stores pi/4.
    double dx = 0;
    const int32_t status = values.Real(dx);
    if (status < 0) return CommandOutcome::kFailed;
    if (status == 1)
      doc->Settled.TickInterval[1] = doc->ScaleType == kPolarScale && mode == 2 ? dx * std::numbers::pi / 180 : dx;
    // Y and Z go straight into their fields and are not converted.
    for (int axis = 2; axis <= 3 && values.More(); ++axis)
      if (values.Real(doc->Settled.TickInterval[axis]) < 0) return CommandOutcome::kFailed;
    // Set after the reading has succeeded, so an unreadable interval leaves the old method. A mode
    // with no values behind it does not get here and changes nothing.
    doc->TickMethod = 2;
    // Covers axes the command did not mention too: on a zeroed document TickInterval(1,0.5,0.25)
    // leaves Z at 0, which becomes 1 here.
    for (int axis = 1; axis <= 3; ++axis)
      if (doc->Settled.TickInterval[axis] == 0) doc->Settled.TickInterval[axis] = 1;
  }
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// TickMarks(placement,major,minor): placement 1 inside, 2 outside, 3 both; lengths in thousandths of an inch (an
// empty length keeps the field).
CommandOutcome TickMarks(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t placement = 0;
  if (values.Int(placement) < 0) return CommandOutcome::kFailed;
  // An empty or zero placement becomes 1, and 7 becomes 3.
  doc->TickOptions = kv_Clamp(placement, 1, 3);
  if (values.More() && values.Int(doc->TickLength) < 0) return CommandOutcome::kFailed;
  if (values.More() && values.Int(doc->MinorTickLength) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// Words of one integer read straight into a field (an empty value keeps it), in a list that ends at ")".
CommandOutcome LogTicks(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenList(run, word, {doc->LogTicks}, close)) return CommandOutcome::kFailed;
  // Held to the range after the read, so a kept value passes through the clamp as well as a new
  // one.
  doc->LogTicks = kv_Clamp(doc->LogTicks, 0, 3);
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

CommandOutcome GridLinesOnTop(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  // Stored as given, without a range: 5 stays 5.
  if (doc == nullptr || !kv_ReadParenList(run, word, {doc->GridLinesOnTop}, close)) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

CommandOutcome ShowDate(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenList(run, word, {doc->Date}, close)) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

CommandOutcome IndependentTicks(CommandRun &run, const CommandWord &word) {
  // This word and SplitDateTime differ in nothing but the member they pass. The shared routine
  // stores a switch, so 3 ends as 1.
  return kv_SwitchWord(run, word, &PlotDocument::IndependentTicks);
}

CommandOutcome SplitDateTime(CommandRun &run, const CommandWord &word) {
  return kv_SwitchWord(run, word, &PlotDocument::SplitDateTime);
}

// DecimalDigits(slot,digits): -1 (automatic) to 12 decimals of slot 0..3.
CommandOutcome DecimalDigits(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  std::array<int32_t, 2> v{};  // slot, digits
  PlotDocument *doc = kv_CommandDocument(run);
  // Both integers are required, so DecimalDigits(1) fails. The slot is checked before it is used
  // as an index.
  if (doc == nullptr || !kv_ArgumentList(run, word.prefix_length, first, length, close) ||
      !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(length), v) || v[0] < 0 ||
      v[0] >= kNumberSlots)
    return CommandOutcome::kFailed;
  const int32_t slot = v[0], digits = v[1];
  // The arrays count slots from 1, hence slot + 1. The 2 is the position of the digits among the
  // arguments, used to find their range: 20 is held to 12 and -5 to -1.
  doc->decimalplaces[slot + 1] = static_cast<int32_t>(kv_HeldToRange("DecimalDigits", 2, digits));
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// GridLines(n): the frame's grid menu command of type n (0..4).
CommandOutcome GridLines(CommandRun &run, const CommandWord &word) {
  int32_t n = 0, close = 0;
  if (kv_CommandDocument(run) == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParen, n, close))
    return CommandOutcome::kFailed;
  // The menu ids follow one another from IDM_GRID_AXESONLY, so the type is an offset and must stay
  // within 0..4: 9 sends the fifth command.
  kv_SendFrameCommand(run, IDM_GRID_AXESONLY + static_cast<WPARAM>(kv_Clamp(n, 0, 4)));
  // The word has written nothing to the document itself, so it reports no change.
  return kv_WordDone(run, close, ListEnd::kParen, false);
}

// GridLineType(which,type): line type 1..8 of the major (1) or minor (2) grid lines; other types are ignored.
CommandOutcome GridLineType(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  std::array<int32_t, 2> v{};  // which, type
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenIntegers(run, word, v, close) || (v[0] != 1 && v[0] != 2))
    return CommandOutcome::kFailed;
  const int32_t which = v[0], type = v[1];
  const bool stored = type >= 1 && type <= 8;
  // The conditional picks the field to assign to. A type outside 1..8 keeps the old one, and the
  // word still succeeds but reports no change.
  if (stored) (which == 1 ? doc->MajorGridLineType : doc->MinorGridLineType) = type;
  return kv_WordDone(run, close, ListEnd::kParen, stored);
}

// DenseGridLines(x,y) or DenseGridLines(n): minor grid densities; a single 1 means 4 on both axes.
CommandOutcome DenseGridLines(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close)) return CommandOutcome::kFailed;
  // The list is a stretch of the command text with no NUL at its end, so the calls below need its
  // length.
  const char *list = g_CommandText + first;
  const size_t size = static_cast<size_t>(length);
  // The comma decides the form: (1,1) stores 1 and 1, while (1) stores 4 and 4.
  if (std::memchr(list, ',', size) != nullptr) {
    if (!kv_ReadList(list, size, {doc->MinorGridLines[1], doc->MinorGridLines[2]})) return CommandOutcome::kFailed;
  } else {
    if (!kv_ReadList(list, size, {doc->MinorGridLines[1]})) return CommandOutcome::kFailed;
    if (doc->MinorGridLines[1] == 1) doc->MinorGridLines[1] = 4;
    // Copied after the 1 has become 4, so both axes get the same density.
    doc->MinorGridLines[2] = doc->MinorGridLines[1];
  }
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// Gives the format field of a slot as a reference the caller can write to. The slot must be 0..3,
// because it is not checked here.
int32_t &NumberFormatOf(PlotDocument &doc, int32_t slot) {
  int32_t *formats[kNumberSlots] = {&doc.NumberFormatX, &doc.NumberFormatY, &doc.NumberFormatZ, &doc.NumberFormatY2};
  return *formats[slot];
}

// NumberFormat(slot,code,decimals,separators,direction): the first empty or missing value ends the reading.
CommandOutcome NumberFormat(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t slot = 0;
  // The range check has to come before the table below, which uses the slot as an index.
  if (values.Int(slot) < 0 || slot < 0 || slot >= kNumberSlots) return CommandOutcome::kFailed;
  int32_t *fields[] = {&NumberFormatOf(*doc, slot), &doc->decimalplaces[slot + 1], &doc->ThousandsSeparators[slot + 1],
                       &doc->LabelDir[slot + 1]};
  for (size_t i = 0; i < std::size(fields); ++i) {
    // Works on a copy, so the value is held to its range before the field changes. The range is
    // looked up by argument position: i = 0 is the code, argument 2.
    int32_t value = *fields[i];
    const int32_t status = values.Int(value);
    // An unreadable value fails the word except in the last field, the direction, where it just
    // ends the reading. Fields stored in earlier rounds keep their new values either way.
    if (status < 0 && i + 1 < std::size(fields)) return CommandOutcome::kFailed;
    if (status != 1) break;
    *fields[i] = static_cast<int32_t>(kv_HeldToRange("NumberFormat", static_cast<int>(i) + 2, value));
  }
  // Marked before the check below, which works on the format already stored.
  run.changed = true;
  // A date format that does not fit the data is reset here, so the new code may not last.
  // ErrorMode decides whether the user is told, not whether the reset happens.
  kv_CheckDateFormatExtents(kv_ActiveOwner(), run.slot->Document,
                            run.slot->ErrorMode != 0 ? kDateCheckWarn | kDateCheckResetXY : kDateCheckResetXY);
  return kv_WordDone(run, values.Close(), ListEnd::kParenBracket, true);
}

// DateFormat("picture") and TimeFormat("picture"): the picture stored with its NUL, cut to 31 characters.
CommandOutcome StorePicture(CommandRun &run, const CommandWord &word, char (&field)[32]) {
  const int32_t first = run.position + static_cast<int32_t>(word.prefix_length);
  // Negative when the closing quote is missing; this is tested before any byte of the field
  // changes.
  const int32_t end = kv_QuotedArgumentEnd(run, first);
  PlotDocument *doc = kv_CommandDocument(run);
  if (end < 0 || doc == nullptr) return CommandOutcome::kFailed;
  const size_t length =
      static_cast<size_t>(end - first) < sizeof field - 1 ? static_cast<size_t>(end - first) : sizeof field - 1;
  // Clearing all 32 bytes provides the NUL, as at most 31 are copied over them: a picture of 40
  // characters keeps its first 31.
  std::memset(field, 0, sizeof field);
  std::memcpy(field, g_CommandText + first, length);
  // One past the closing quote, where the end of the list is expected.
  return kv_WordDone(run, end + 1, ListEnd::kParenBracket, true);
}

CommandOutcome DateFormat(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  // The document is tested first, because a reference to its field cannot be formed from a null
  // pointer.
  return doc == nullptr ? CommandOutcome::kFailed : StorePicture(run, word, doc->DateFormat);
}

CommandOutcome TimeFormat(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  return doc == nullptr ? CommandOutcome::kFailed : StorePicture(run, word, doc->TimeFormat);
}

}  // namespace

// Ties each command name to its handler. Texts that use these words need this call first, and a
// new handler above has no effect until it is added here.
void kv_InstallTickWords() {
  kv_SetCommandHandler("NumTicks", NumTicks);
  kv_SetCommandHandler("TickInterval", TickInterval);
  kv_SetCommandHandler("TickMarks", TickMarks);
  kv_SetCommandHandler("LogTicks", LogTicks);
  kv_SetCommandHandler("GridLinesOnTop", GridLinesOnTop);
  kv_SetCommandHandler("ShowDate", ShowDate);
  kv_SetCommandHandler("IndependentTicks", IndependentTicks);
  kv_SetCommandHandler("SplitDateTime", SplitDateTime);
  kv_SetCommandHandler("DecimalDigits", DecimalDigits);
  kv_SetCommandHandler("GridLines", GridLines);
  kv_SetCommandHandler("GridLineType", GridLineType);
  kv_SetCommandHandler("DenseGridLines", DenseGridLines);
  kv_SetCommandHandler("NumberFormat", NumberFormat);
  kv_SetCommandHandler("DateFormat", DateFormat);
  kv_SetCommandHandler("TimeFormat", TimeFormat);
}

}  // namespace kv_commandwords
