// Reading [Styles] and [Labels] of a settings file.
#include <cmath>
#include <cstring>
#include <vector>

#include "files/settings_reading.h"
#include "support/number_text.h"

inline namespace kv_files {

namespace {

// Per-curve integer keys, from curve 1 until a key is missing or negative.
void ReadCurveInts(SettingsSource &s, const char *stem, int32_t (&field)[kMaxCurves + 1]) {
  for (int k = 1; k <= kMaxCurves; ++k) {
    // The fallback -1 also stands in for an empty value or one that does not start with a number,
    // so such a value ends the run just as a missing key does. With LineType001=3, LineType002=5
    // and no LineType003, curves 1 and 2 are set and the later ones keep what the staged document
    // held.
    const int value = s.Int(kv_CurveKey(stem, k), -1);
    if (value < 0) return;
    field[k] = value;
  }
}

// An older file's list of 20 per-curve values, each kept to the word's range when one is given; true when the key
// is present.
template <class T>
bool ReadOldList20(SettingsSource &s, const char *key, T (&field)[kMaxCurves + 1], SetBy set_by = {}) {
  // The answer depends on the key alone: a damaged list still returns true, so the caller does not
  // go on to the per-curve keys. The numbers before the damage are then stored, unless one was
  // refused by its range.
  if (!s.Has(key)) return false;
  std::vector<ListField> fields;
  // The list starts at curve 1, so entry 0 and the curves above 20 are left as they were.
  for (int k = 1; k <= 20; ++k) fields.push_back(In(field[k]));
  s.List(key, fields, set_by);
  return true;
}

// Line widths, of curves, grid lines and axes alike, keep to the range of LineWidth's width.
constexpr SetBy kLineWidths{"LineWidth", 2, true};

void ReadLineWidths(SettingsSource &s, PlotDocument &d) {
  // The older list holds 22 numbers in a fixed order: axis, major grid, then curves 1 to 20. When
  // it is present, none of the separate keys below is read, SymbolClip and OutlineSymbols
  // included.
  if (s.Has("line width")) {
    std::vector<ListField> fields{In(d.AxisLineWidth), In(d.MajorGridLineWidth)};
    for (int k = 1; k <= 20; ++k) fields.push_back(In(d.LineWidth[k]));
    s.List("line width", fields, kLineWidths);
    return;
  }
  // Gives no value for a missing, unreadable or refused width, and the field then keeps its staged
  // value.
  const auto width = [&](const std::string &key) { return s.RangedAtof(key, kLineWidths.word, kLineWidths.first); };
  for (int k = 1; k <= kMaxCurves; ++k) {
    // Only an absent key ends the loop. A width that is present but damaged is counted and
    // skipped, and the next curve is still read.
    if (!s.Has(kv_CurveKey("LineWidth", k))) break;
    if (auto value = width(kv_CurveKey("LineWidth", k))) d.LineWidth[k] = *value;
  }
  if (auto value = width("MinorGridLineWidth")) d.MinorGridLineWidth = *value;
  if (auto value = width("MajorGridLineWidth")) d.MajorGridLineWidth = *value;
  if (auto value = s.Atoi("SymbolClip")) d.SymbolClip = *value;
  if (auto value = s.Atoi("OutlineSymbols")) d.OutlineSymbols = *value;
  if (auto value = width("AxisLineWidth")) d.AxisLineWidth = *value;
}

void ReadSymbolSizes(SettingsSource &s, PlotDocument &d) {
  if (ReadOldList20(s, "symbol size", d.SymbolSize, {"SymbolSize", 2, true})) return;
  for (int k = 1; k <= kMaxCurves; ++k) {
    if (!s.Has(kv_CurveKey("SymbolOpacity", k))) break;
    // The value is limited before the cast because converting a double beyond the int32_t range is
    // undefined: 3e9 becomes 2000000000, while 127.9 is simply cut to 127.
    if (auto value = s.Atof(kv_CurveKey("SymbolOpacity", k)))
      d.SymbolOpacity[k] = static_cast<int32_t>(std::trunc(std::fmax(std::fmin(*value, 2e9), -2e9)));
  }
  // Sizes have their own loop, so a gap in the opacity keys does not stop them.
  for (int k = 1; k <= kMaxCurves; ++k) {
    if (!s.Has(kv_CurveKey("SymbolSize", k))) break;
    if (auto value = s.RangedAtof(kv_CurveKey("SymbolSize", k), "SymbolSize", 2)) d.SymbolSize[k] = *value;
  }
}

// A list of three into the fields, kept to the word's ranges; all three 0 when the key is missing.
void ReadThree(SettingsSource &s, const char *key, int32_t &a, int32_t &b, int32_t &c, SetBy set_by) {
  // A damaged list is not zeroed: after a short list the fields read so far are set and the others
  // stay, and after a range refusal all three stay.
  if (s.List(key, {In(a), In(b), In(c)}, set_by) == ListRead::Missing) a = b = c = 0;
}

// Catches a zero or negative number that is really in the file; the readers' own fallback covers
// the missing key. TickLength=0 thus gives 80.
int AtLeastOne(int value, int fallback) { return value <= 0 ? fallback : value; }

// A note's text from its one-line form: each backslash-n becomes CR LF; cut to the field.
void NoteText(const std::string &value, char (&text)[4096]) {
  std::string result;
  for (size_t i = 0; i < value.size(); ++i) {
    // Undoes the line-break form that SettingsSection::Put writes. A backslash at the end or
    // before another character is copied unchanged.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      result += "\r\n";
      ++i;
    } else {
      result += value[i];
    }
  }
  // One byte is kept back for the closing NUL, so at most 4095 characters of the text survive.
  const size_t length = std::min(result.size(), sizeof text - 1);
  std::memcpy(text, result.data(), length);
  std::memset(text + length, 0, sizeof text - length);
}

// Collects the notes in r.notes rather than in the staged document; kv_ReadSettingsFile adds them
// after the document is in place. The numbering has no upper limit and ends at the first
// noteparams key that is missing or empty.
void ReadNotes(SettingsReading &r) {
  SettingsSource &s = r.source;
  for (int i = 1;; ++i) {
    const std::optional<std::string> params = s.Value(kv_FormatC("noteparams%d", i));
    if (!params) return;
    // These defaults are set before the list is read, because a list that ends early leaves its
    // remaining fields untouched. The direct call of kv_ReadNumberList also means that a short
    // list is not counted as damage.
    NoteRecord note{};
    note.TabStops = 8;
    note.Background = -1;
    std::strcpy(note.ButtonText, "Note");
    // The record is packed: its doubles are read through aligned copies.
    double place[6] = {};
    kv_ReadNumberList(*params,
                      {In(place[0]), In(place[1]), In(place[2]), In(note.Flags), In(note.Anchor), In(note.TabStops),
                       In(place[3]), In(place[4]), In(place[5]), In(note.Background), In(note.CurveLink)});
    note.PosX = place[0], note.PosY = place[1], note.PosZ = place[2];
    note.ArrowX = place[3], note.ArrowY = place[4], note.ArrowZ = place[5];
    NoteText(s.Value(kv_FormatC("note%d", i)).value_or(""), note.Text);
    // The flag follows the text actually read, whatever the Flags number in the file said.
    if (note.Text[0] != '\0')
      note.Flags |= kNoteHasText;
    else
      note.Flags &= ~kNoteHasText;
    r.notes.push_back(note);
  }
}

void ReadAxisLabels(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  for (int i = 1; i <= kMaxAxisTextLabels; ++i) {
    AxisTextLabel &label = d.AxisTextLabels[i];
    // Only a missing list ends the labels. A damaged one goes on, so its label is still counted,
    // with the values that could be stored.
    if (s.List(kv_FormatC("xylabel%d", i), {In(label.Value), In(label.Axis), In(label.Offset)}, {"XYLabel"}) ==
        ListRead::Missing)
      return;
    const std::optional<std::string> text = s.Value(kv_FormatC("xylabeltext%d", i));
    const size_t length = text ? std::min(text->size(), sizeof label.Text - 1) : 0;
    if (text) std::memcpy(label.Text, text->data(), length);
    std::memset(label.Text + length, 0, sizeof label.Text - length);
    d.NumAxisTextLabels = i;
    // A label without text is cleared and counted, but it is the last one read.
    if (!text) return;
  }
}

}  // namespace

std::string kv_CurveKey(const char *stem, int k) { return kv_FormatC("%s%03d", stem, k); }
std::string kv_NumberKey(const char *stem, int k) { return kv_FormatC("%s%02d", stem, k); }

// Section must run first, since each later read looks only in the section loaded last. The older
// list form is tried before the per-curve keys for line types and symbols.
void kv_ReadStyleSettings(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Styles");
  if (!ReadOldList20(s, "lines", d.LineType)) ReadCurveInts(s, "LineType", d.LineType);
  if (!ReadOldList20(s, "symbols", d.SymbolType)) ReadCurveInts(s, "SymbolType", d.SymbolType);
  ReadLineWidths(s, d);
  ReadSymbolSizes(s, d);
  if (auto value = s.Atoi("majorgridlinetype")) d.MajorGridLineType = *value;
  if (auto value = s.Atoi("minorgridlinetype")) d.MinorGridLineType = *value;
  // Read after ReadLineWidths, so this key wins over OutlineSymbols when the file has both.
  if (auto value = s.Atoi("symbol outlines")) d.OutlineSymbols = *value;
  if (auto value = s.Atoi("symbolfillbackground")) d.symbolfillbackground = *value;
  // Unlike the keys above, a missing or damaged value resets this field to 0.
  d.SymbolUnits = s.Atoi("symbol units").value_or(0);
  d.TickLength = AtLeastOne(s.RangedInt("TickLength", 80, "TickMarks", 2), 80);
  d.MinorTickLength = AtLeastOne(s.RangedInt("MinorTickLength", 40, "TickMarks", 3), 40);
  d.TickOptions = AtLeastOne(s.Int("TickOptions", 1), 1);
  // The array is filled from its end: "1,2,3" puts 1 in entry 2, 2 in entry 1 and 3 in entry 0.
  ReadThree(s, "PointLabelLeader", d.PointLabelLeader[2], d.PointLabelLeader[1], d.PointLabelLeader[0],
            {"TextPointLabelLeader"});
  ReadThree(s, "NoteLeader", d.NoteArrowHeadWidth, d.NoteArrowHeadHeight, d.NoteArrowLineWidth, {"TextNoteLeader"});
}

void kv_ReadLabelSettings(SettingsReading &r) {
  SettingsSource &s = r.source;
  PlotDocument &d = r.doc;
  s.Section("Labels");
  s.Text("Title1", d.Title1, sizeof d.Title1);
  s.Text("Title2", d.Title2, sizeof d.Title2);
  s.Text("Title3", d.Title3, sizeof d.Title3);
  s.Text("Title4", d.Title4, sizeof d.Title4);
  s.Text("XAxis", d.XAxis, sizeof d.XAxis);
  s.Text("YAxis1", d.YAxis[1], sizeof d.YAxis[1]);
  s.Text("YAxis2", d.YAxis[2], sizeof d.YAxis[2]);
  s.Text("Legend00", d.Lname, sizeof d.Lname);
  // Every number is looked up, so a gap does not end the legends or the curve labels; a missing
  // key leaves its field as it was.
  for (int k = 1; k <= kMaxCurves; ++k) s.Text(kv_NumberKey("Legend", k), d.Legend[k], sizeof d.Legend[k]);
  for (int k = 1; k <= kMaxCurves; ++k) s.Text(kv_NumberKey("Label", k), d.CurveLabel[k], sizeof d.CurveLabel[k]);
  ReadNotes(r);
  ReadAxisLabels(r);
}

}  // namespace kv_files
