/*
 * Fills curve lists, moves lengths and numbers between edit fields and values, and settles which
 * curves may serve as sources of others. The lists carry the curve number as item data, so a
 * selection is read back without parsing its text. Nothing is kept between calls: the dialog's
 * controls, the document and the SourceLinks callbacks hold all the state.
 */
#include "styledialogs/source_curves.h"

#include <cmath>
#include <cstring>

#include "axes/length_units.h"
#include "support/number_utils.h"
#include "support/frame_link.h"

inline namespace kv_styledialogs {

namespace {

void AddEntry(HWND dialog, int list, const std::string &text, int curve) {
  // LB_ADDSTRING returns the line's index or a negative error; the number goes to that index, so
  // it stays with its text even in a sorted list.
  const LRESULT line = SendDlgItemMessageA(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (line >= 0) SendDlgItemMessageA(dialog, list, LB_SETITEMDATA, static_cast<WPARAM>(line), curve);
}

std::string FieldText(HWND dialog, int edit) {
  char text[128] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  return text;
}

}  // namespace

std::string kv_TrimmedField(const char *field, size_t size) {
  // strnlen stops at the field's size, since a full field may have no NUL.
  std::string text(field, strnlen(field, size));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // For " ab " the first non-blank is 1 and the last 2, so 2 characters are kept.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string kv_SourceCurveEntry(const PlotDocument &doc, int curve) {
  std::string title = kv_TrimmedField(doc.Legend[curve], sizeof doc.Legend[curve]);
  if (title.empty()) title = kv_TrimmedField(doc.CurveLabel[curve], sizeof doc.CurveLabel[curve]);
  if (title.empty()) title = "Curve #" + std::to_string(curve);
  return std::to_string(curve) + ": " + title;
}

void kv_FillSourceCurveLists(HWND dialog, const PlotDocument &doc, std::initializer_list<int> curve_lists,
                             std::initializer_list<int> source_lists) {
  for (int list : source_lists) AddEntry(dialog, list, "None", 0);
  // The upper bound keeps a larger NumCurves from reading past the last curve.
  for (int c = 1; c <= std::min(doc.NumCurves, kMaxCurves); ++c) {
    const std::string entry = kv_SourceCurveEntry(doc, c);
    for (int list : curve_lists) AddEntry(dialog, list, entry, c);
    for (int list : source_lists) AddEntry(dialog, list, entry, c);
  }
}

int kv_SelectedListCurve(HWND dialog, int list) {
  const LRESULT line = SendDlgItemMessageA(dialog, list, LB_GETCURSEL, 0, 0);
  if (line < 0) return 0;
  return static_cast<int>(SendDlgItemMessageA(dialog, list, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
}

void kv_ShowLengthMils(HWND dialog, int edit, double thousandths) {
  char text[64] = "";
  kv_FormatLength(thousandths / 1000.0, text, 0);
  SetDlgItemTextA(dialog, edit, text);
}

int32_t kv_ReadLengthMils(HWND dialog, int edit) {
  const std::string text = FieldText(dialog, edit);
  if (text.empty()) return 0;
  double thousandths = 0.0;
  kv_ParseLength(text.c_str(), text.size() + 1, thousandths);
  // The value is already in thousandths here, so 12.5 becomes 13 and -12.5 becomes -13.
  return static_cast<int32_t>(std::lround(thousandths));
}

void kv_ShowReal(HWND dialog, int edit, double value, int digits) {
  char text[64] = "";
  kv_FormatReal(value, digits, text, sizeof text);
  SetDlgItemTextA(dialog, edit, text);
}

double kv_ReadReal(HWND dialog, int edit) {
  std::string text = FieldText(dialog, edit);
  return kv_TextToReal(text.data());
}

// With 1 using 2 and 2 using 3, curve 1 clears curve 2, which is then no user, so only 2 is marked
// and 3 stays free.
void kv_SettleSourceCurves(int count, const SourceLinks &links) {
  for (int c = 1; c <= count; ++c)
    if (links.is_user(c))
      for (int source : links.sources(c))
        if (source >= 1 && source <= count) links.clear(source);
  // Marked curves are noted and cleared after the loop, so every user's sources are read before
  // that last clearing.
  std::vector<bool> marked(static_cast<size_t>(count) + 1, false);
  for (int c = 1; c <= count; ++c) {
    if (!links.is_user(c)) continue;
    const std::vector<int> sources = links.sources(c);
    for (size_t role = 0; role < sources.size(); ++role) {
      if (sources[role] < 1 || sources[role] > count) continue;
      links.mark(sources[role], role);
      marked[static_cast<size_t>(sources[role])] = true;
    }
  }
  for (int c = 1; c <= count; ++c)
    if (marked[static_cast<size_t>(c)]) links.clear(c);
}

void kv_RefuseOk(const char *caption, const char *text) {
  MessageBoxA(kv_ActiveOwner(), text, caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace kv_styledialogs
