// One reading of the preferences file: staged copies of document 1 and of every program-wide setting the file
// carries, read section by section and put in place together at the end.
#ifndef KORVEX_PREFERENCES_PREFERENCE_READING_H
#define KORVEX_PREFERENCES_PREFERENCE_READING_H

#include <optional>
#include <string>

#include "documents/plot_document.h"
#include "documents/program_settings.h"
#include "files/settings_source.h"
#include "preferences/preference_values.h"

inline namespace kv_preferences {

// Copies of the settings the reader changes that live outside the document and the two settings records.
struct OtherPreferenceTargets {
  int32_t DefaultColors[kMaxCurves + 1];
  int32_t CurveCapacity, CurvePoints;
  double PatternLengthMM;
  int32_t DayMonthYear;
  int32_t LengthUnit;
  char DefaultPath[256];
  char SavePath[256];
  int32_t AllowUndo, RecalcExtents, SquareExtents, Maximized;
  int32_t FileListView, FileListSortBy, FileListSortDescending;

  static OtherPreferenceTargets Current();
  void PutInPlace() const;
};

struct PreferenceReading {
  SettingsSource &source;
  PlotDocument &doc;
  ProgramSettings &program;
  ProgramPreferences &prefs;
  OtherPreferenceTargets &other;
  bool grain_size_scale = false;
};

// The sections that set document 1 and those that set program-wide settings, in the order of reading.
void kv_ReadDocumentPreferences(PreferenceReading &r);  // [Styles] [Format]
void kv_ReadLookPreferences(PreferenceReading &r);      // [Colors] [Fonts] [Legend]
void kv_ReadContourPreferences(PreferenceReading &r);   // [Contour]
void kv_ReadProgramPreferences(PreferenceReading &r);   // [Position] [Arrays] [Files] [Links]
void kv_ReadOptionPreferences(PreferenceReading &r);    // [Flags] [Labels] [ToolBar] [Clipboard] [Print Layout]
void kv_ReadToolPreferences(PreferenceReading &r);      // [Equations] ... [Debugging]

// Of a present value: the integer or number at its start, 0 when it has none.
std::optional<int> kv_LeadingInt(const SettingsSource &s, const std::string &key);
std::optional<double> kv_LeadingReal(const SettingsSource &s, const std::string &key);
// A present value cut to size - 1 characters into a NUL-terminated field; the field is emptied when the key is
// missing. True when present.
bool kv_ReadTextField(const SettingsSource &s, const std::string &key, char *field, size_t size);

}  // namespace kv_preferences

#endif
