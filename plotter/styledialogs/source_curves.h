// What the bubble and vector dialogs share: their curve lists (each curve by number and title, the source lists
// led by "None"), lengths and numbers in edit fields, and the settling of source curves at OK.
#ifndef KORVEX_STYLEDIALOGS_SOURCE_CURVES_H
#define KORVEX_STYLEDIALOGS_SOURCE_CURVES_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_styledialogs {

// A blank-padded or NUL-terminated field of the record without its leading and trailing blanks.
std::string kv_TrimmedField(const char *field, size_t size);

// "%d: %s": the curve's number and its trimmed legend, else its trimmed short legend, else "Curve #%d".
std::string kv_SourceCurveEntry(const PlotDocument &doc, int curve);

// Every curve 1..NumCurves into each curve list; "None" then the curves into each source list (item data: the
// curve number, 0 for "None").
void kv_FillSourceCurveLists(HWND dialog, const PlotDocument &doc, std::initializer_list<int> curve_lists,
                             std::initializer_list<int> source_lists);

// The curve of the list's selected entry (its item data); 0 when nothing is selected.
int kv_SelectedListCurve(HWND dialog, int list);

// A length in thousandths of an inch shown in the user's unit, and read back rounded to whole thousandths (halves
// away from zero; an empty field gives 0).
void kv_ShowLengthMils(HWND dialog, int edit, double thousandths);
int32_t kv_ReadLengthMils(HWND dialog, int edit);

// A number shown with the significant digits, and read back as its numeric prefix (0 for none).
void kv_ShowReal(HWND dialog, int edit, double value, int digits);
double kv_ReadReal(HWND dialog, int edit);

// Source curves at OK. Going through curves 1..count in order, each user takes away the sources of its own
// sources (a curve that lost them is no user when its turn comes); then every remaining user marks its sources,
// and a marked curve keeps no sources of its own.
struct SourceLinks {
  std::function<bool(int curve)> is_user;
  std::function<std::vector<int>(int curve)> sources;  // one entry a role; 0: none
  std::function<void(int curve)> clear;
  std::function<void(int source, size_t role)> mark;
};
void kv_SettleSourceCurves(int count, const SourceLinks &links);

// The message box of a refused OK, owned by the frame window.
void kv_RefuseOk(const char *caption, const char *text);

}  // namespace kv_styledialogs

#endif
