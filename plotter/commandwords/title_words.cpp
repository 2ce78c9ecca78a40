#include "commandwords/title_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include <winport.h>

#include "commands/argument_readers.h"
#include "commands/command_text.h"
#include "commands/value_ranges.h"
#include "commandwords/word_arguments.h"
#include "documents/document_table.h"
#include "files/line_breaks.h"

inline namespace kv_commandwords {

namespace {

constexpr size_t kFaceNameLength = LF_FACESIZE - 1;

// The text of the stored-text rule: from index first up to the first double quote followed by ")]". Stores it in
// the field (line breaks become "\n") and ends the command; fails when the closing sequence is missing.
CommandOutcome StoreText(CommandRun &run, int32_t first, char *field, size_t size) {
  const int32_t end = kv_QuotedArgumentEnd(run, first);
  if (end < 0) return CommandOutcome::kFailed;
  kv_StoreFieldText(field, size, g_CommandText + first, static_cast<size_t>(end - first));
  kv_ConvertLineBreaks(field, size, 1);
  return kv_WordDone(run, end + 1, ListEnd::kParenBracket, true);
}

// The words whose matched prefix opens the text: an axis label or a title.
template <char (PlotDocument::*Field)[200]>
CommandOutcome LabelWord(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  return StoreText(run, run.position + static_cast<int32_t>(word.prefix_length), doc->*Field, sizeof(doc->*Field));
}

// Y2AxisLabel and ZAxisLabel (element 2), AAxisLabel (element 3).
template <int Axis>
CommandOutcome YAxisText(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr) return CommandOutcome::kFailed;
  return StoreText(run, run.position + static_cast<int32_t>(word.prefix_length), doc->YAxis[Axis],
                   sizeof doc->YAxis[Axis]);
}

// YAxisLabel("text") or YAxisLabel(axis,"text"), axis 1..8.
CommandOutcome YAxisLabel(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (!kv_ArgumentList(run, word.prefix_length, first, length, close) || doc == nullptr) return CommandOutcome::kFailed;
  int32_t axis = 1, text = first + 1;
  if (g_CommandText[first] != '"') {
    char work[kArgumentWorkSize];
    kv_CopyArgumentText(g_CommandText + first, static_cast<size_t>(length), work);
    int32_t position = 1, status = 0;
    kv_ReadIntArgument(work, sizeof work, position, axis, status);
    if (status < 0 || axis < 1 || axis > kMaxYAxes) return CommandOutcome::kFailed;
    text = first + position - 1;
    if (text >= close || g_CommandText[text] != '"') return CommandOutcome::kFailed;
    ++text;
  }
  return StoreText(run, text, doc->YAxis[axis], sizeof doc->YAxis[axis]);
}

// The curve number before the first comma of a Legend or CurveLabel command and the text after it: false when the
// text's closing sequence or the comma is missing, or the number is empty or not a number.
struct NumberedText {
  int32_t n = 0;
  int32_t text = 0;  // index of the text's first character
  int32_t end = 0;   // index of the double quote that closes it
};

bool ReadNumberedText(const CommandRun &run, const CommandWord &word, NumberedText &out) {
  const int32_t first = run.position + static_cast<int32_t>(word.prefix_length);
  out.end = kv_QuotedArgumentEnd(run, first);
  if (out.end <= first) return false;
  const void *comma = std::memchr(g_CommandText + first, ',', static_cast<size_t>(out.end - first));
  if (comma == nullptr) return false;
  const int32_t at = static_cast<int32_t>(static_cast<const char *>(comma) - g_CommandText);
  std::array<int32_t, 1> n{};
  if (at == first || !kv_ReadRequiredIntegers(g_CommandText + first, static_cast<size_t>(at - first), n)) return false;
  out.n = n[0];
  out.text = at + 2 < out.end ? at + 2 : out.end;
  return true;
}

// The legend text (0 the heading) with its trailing blanks and NULs removed.
std::string TrimmedLegend(const PlotDocument &doc, int m) {
  const char *field = m == 0 ? doc.Lname : doc.Legend[m];
  size_t n = sizeof doc.Lname;
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  return std::string(field, n);
}

// The text with its first "$LEGEND" or "$LEGEND(m)" replaced by the legend of curve n or m; unchanged when it
// holds no reference or names a curve above 100.
std::string ResolveLegendReference(const PlotDocument &doc, const std::string &s, int n) {
  const size_t d = s.find("$LEGEND");
  if (d == std::string::npos) return s;
  size_t j = d + 7;
  int m = n;
  if (j + 1 < s.size() && s[j] == '(' && std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
    m = 0;
    ++j;
    while (j + 1 < s.size() && s[j] != ')' && m < 100) {
      m = std::isdigit(static_cast<unsigned char>(s[j])) ? 10 * m + (s[j] - '0') : 101;
      ++j;
    }
    ++j;
  }
  if (m > 100) return s;
  return s.substr(0, d) + TrimmedLegend(doc, m) + (j < s.size() ? s.substr(j) : std::string());
}

// Legend(n,"text"): the heading (0) or the legend of curve n; a curve out of range changes nothing.
CommandOutcome Legend(CommandRun &run, const CommandWord &word) {
  NumberedText t;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !ReadNumberedText(run, word, t)) return CommandOutcome::kFailed;
  const bool sets = kv_KindTraits(doc->DocumentKind).dataSets;
  int32_t limit = sets ? doc->NumCurves : doc->CurveCapacity;
  if (limit > kMaxCurves) limit = kMaxCurves;
  if (t.n < 0 || t.n > limit) return kv_WordDone(run, t.end + 1, ListEnd::kParenBracket, false);
  const std::string text =
      ResolveLegendReference(*doc, std::string(g_CommandText + t.text, static_cast<size_t>(t.end - t.text)), t.n);
  char *field = t.n == 0 ? doc->Lname : doc->Legend[t.n];
  kv_StoreFieldText(field, sizeof doc->Lname, text.data(), text.size());
  kv_ConvertLineBreaks(field, sizeof doc->Lname, 1);
  return kv_WordDone(run, t.end + 1, ListEnd::kParenBracket, true);
}

// CurveLabel(n,"text"): the short label of curve 1..CurveCapacity.
CommandOutcome CurveLabel(CommandRun &run, const CommandWord &word) {
  NumberedText t;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !ReadNumberedText(run, word, t) || t.n < 1 || t.n > doc->CurveCapacity || t.n > kMaxCurves)
    return CommandOutcome::kFailed;
  kv_StoreFieldText(doc->CurveLabel[t.n], sizeof doc->CurveLabel[t.n], g_CommandText + t.text,
                    static_cast<size_t>(t.end - t.text));
  return kv_WordDone(run, t.end + 1, ListEnd::kParenBracket, true);
}

void SetFlag(int32_t &flags, int32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }

// LegendParams(length,rows,frame,opaque,x,y,symbols,alignment,background): empty values keep their settings.
CommandOutcome LegendParams(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  kv_ArgumentList(run, word.prefix_length, first, length, close);
  if (close < 0 || doc == nullptr) return CommandOutcome::kFailed;
  ArgumentValues values(g_CommandText + first, static_cast<size_t>(length));
  int32_t frame = 0, opaque = 0, status = 0;
  if (values.Real(doc->LegendLineLength) < 0 || values.Int(doc->MaxLegendRows) < 0) return CommandOutcome::kFailed;
  doc->MaxLegendRows = static_cast<int32_t>(kv_HeldToRange("LegendParams", 2, doc->MaxLegendRows));
  if ((status = values.Int(frame)) < 0) return CommandOutcome::kFailed;
  if (status == 1) SetFlag(doc->LegendFlags, 0x1, frame != 0);
  if ((status = values.Int(opaque)) < 0) return CommandOutcome::kFailed;
  if (status == 1) SetFlag(doc->LegendFlags, 0x2, opaque != 0);
  if (values.Real(doc->LegendLocation[0]) < 0 || values.Real(doc->LegendLocation[1]) < 0 ||
      values.Int(doc->NumLegendSymbols) < 0)
    return CommandOutcome::kFailed;
  doc->NumLegendSymbols = static_cast<int32_t>(kv_HeldToRange("LegendParams", 7, doc->NumLegendSymbols));
  if (values.Int(doc->LegendAlignment) < 0) return CommandOutcome::kFailed;
  if (doc->LegendAlignment & 0x2) doc->LegendAlignment &= 0x2 | 0x4 | 0x8;
  if (doc->LegendAlignment & 0x8) doc->LegendAlignment &= 0x1 | 0x2 | 0x8;
  if (values.Int(doc->Legend_bkColor) < 0) return CommandOutcome::kFailed;
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// LegendShow(show): shows or hides the legend (of one-dimensional plots, their own switch).
CommandOutcome LegendShow(CommandRun &run, const CommandWord &word) {
  int32_t show = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadOneInteger(run, word, ListEnd::kParenBracket, show, close))
    return CommandOutcome::kFailed;
  if (doc->DocumentKind == kKindOneD)
    doc->stat_drawlegend = show != 0 ? 1 : 0;
  else
    SetFlag(doc->LegendFlags, 0x4, show == 0);
  return kv_WordDone(run, close, ListEnd::kParenBracket, true);
}

// LabelDirection(x,y,z,a): directions 0..2 of the tick numbers; empty values keep theirs.
CommandOutcome LabelDirection(CommandRun &run, const CommandWord &word) {
  int32_t first = 0, length = 0, close = 0;
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ListToParen(run, word, first, length, close)) return CommandOutcome::kFailed;
  int32_t *d = doc->LabelDir;
  const char *list = g_CommandText + first;
  const size_t size = static_cast<size_t>(length);
  bool read = false;
  switch (std::count(list, list + size, ',')) {
    case 0: read = kv_ReadList(list, size, {d[1]}); break;
    case 1: read = kv_ReadList(list, size, {d[1], d[2]}); break;
    case 2: read = kv_ReadList(list, size, {d[1], d[2], d[3]}); break;
    default: read = kv_ReadList(list, size, {d[1], d[2], d[3], d[4]}); break;
  }
  if (!read) return CommandOutcome::kFailed;
  for (int i = 1; i <= 4; ++i) d[i] = static_cast<int32_t>(kv_HeldToRange("LabelDirection", i, d[i]));
  return kv_WordDone(run, close, ListEnd::kParen, true);
}

// TextFont(slot,size,weight,italic,red,green,blue,"face"): the font and colour of slot 1..8; empty values and a
// missing face keep the slot's settings.
CommandOutcome TextFont(CommandRun &run, const CommandWord &word) {
  PlotDocument *doc = kv_CommandDocument(run);
  ArgumentValues values(run, word);
  if (doc == nullptr || !values.Found()) return CommandOutcome::kFailed;
  int32_t slot = 0;
  if (values.Int(slot) != 1 || slot < 1 || slot > kFontSlots) return CommandOutcome::kFailed;
  LOGFONTA &font = doc->FontSlot[slot];
  const COLORREF colour = static_cast<COLORREF>(doc->FontColor[slot]);
  int32_t v[6] = {font.lfHeight,     font.lfWeight,     static_cast<signed char>(font.lfItalic),
                  GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  for (int32_t &value : v)
    if (values.Int(value) < 0) return CommandOutcome::kFailed;
  // The face: after the first comma and double quote before the first "]", up to a double quote and ")]".
  const int32_t first = kv_AfterPrefix(run, word);
  int32_t face = -1, end_search = first;
  for (int32_t i = first; i < run.end && g_CommandText[i] != ']'; ++i)
    if (g_CommandText[i] == ',' && i + 1 < run.end && g_CommandText[i + 1] == '"') {
      face = i + 2;
      break;
    }
  size_t face_length = 0;
  if (face >= 0) {
    const int32_t face_end = kv_QuotedArgumentEnd(run, face);
    if (face_end < 0) return CommandOutcome::kFailed;
    face_length = static_cast<size_t>(face_end - face);
    if (face_length > kFaceNameLength) face_length = kFaceNameLength;
    end_search = face;
  }
  const int32_t size = v[0] < 0 ? (v[0] == INT32_MIN ? INT32_MAX : -v[0]) : v[0];
  font.lfHeight = size;
  font.lfWeight = v[1] < 0 ? 0 : v[1];
  font.lfItalic = static_cast<BYTE>(kv_Clamp(v[2], 0, 1));
  doc->FontColor[slot] =
      static_cast<int32_t>(RGB(kv_Clamp(v[3], 0, 255), kv_Clamp(v[4], 0, 255), kv_Clamp(v[5], 0, 255)));
  if (face_length > 0) {
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, g_CommandText + face, face_length);
  }
  return kv_WordDone(run, end_search, ListEnd::kParenBracket, true);
}

// FontPoints(slot,size): the size of slot 1..8 as given; shown at the next redraw.
CommandOutcome FontPoints(CommandRun &run, const CommandWord &word) {
  int32_t close = 0;
  std::array<int32_t, 2> v{};  // slot, size
  PlotDocument *doc = kv_CommandDocument(run);
  if (doc == nullptr || !kv_ReadParenIntegers(run, word, v, close) || v[0] < 1 || v[0] > kFontSlots)
    return CommandOutcome::kFailed;
  const int32_t slot = v[0], size = v[1];
  doc->FontSlot[slot].lfHeight = size;
  return kv_WordDone(run, close, ListEnd::kParen, false);
}

}  // namespace

void kv_InstallTitleWords() {
  kv_SetCommandHandler("XAxisLabel", LabelWord<&PlotDocument::XAxis>);
  kv_SetCommandHandler("X2AxisLabel", LabelWord<&PlotDocument::X2Axis>);
  kv_SetCommandHandler("Y2AxisLabel", YAxisText<2>);
  kv_SetCommandHandler("ZAxisLabel", YAxisText<2>);
  kv_SetCommandHandler("AAxisLabel", YAxisText<3>);
  kv_SetCommandHandler("Title1", LabelWord<&PlotDocument::Title1>);
  kv_SetCommandHandler("Title2", LabelWord<&PlotDocument::Title2>);
  kv_SetCommandHandler("Title3", LabelWord<&PlotDocument::Title3>);
  kv_SetCommandHandler("Title4", LabelWord<&PlotDocument::Title4>);
  kv_SetCommandHandler("YAxisLabel", YAxisLabel);
  kv_SetCommandHandler("Legend", Legend);
  kv_SetCommandHandler("CurveLabel", CurveLabel);
  kv_SetCommandHandler("LegendParams", LegendParams);
  kv_SetCommandHandler("LegendShow", LegendShow);
  kv_SetCommandHandler("LabelDirection", LabelDirection);
  kv_SetCommandHandler("TextFont", TextFont);
  kv_SetCommandHandler("FontPoints", FontPoints);
}

}  // namespace kv_commandwords
