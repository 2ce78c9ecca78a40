/*
 * Loads the preferences file into the running program. Copies of the document, the program
 * settings, the preferences and a set of scattered globals are made first, and the section readers
 * work on these through one PreferenceReading. After the last reader has returned, the copies are
 * put over the live state, and what depends on them follows: user constants, drawing settings, the
 * grain-size scale and the curve arrays. The globals must be back in place before the array sizes
 * are settled, because that step reads them. The small value readers here serve the section
 * readers too.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "axes/date_text.h"
#include "axes/length_units.h"
#include "commands/conversation_slots.h"
#include "documents/data_blocks.h"
#include "documents/document_table.h"
#include "documents/new_document.h"
#include "files/color_table.h"
#include "files/file_dialog_hook.h"
#include "files/file_names.h"
#include "files/settings_file.h"
#include "preferences/preference_reading.h"
#include "preferences/preferences_file.h"
#include "documents/drawing_settings.h"
#include "support/program_setup.h"
#include "support/messages.h"
#include "support/preferences.h"
#include "support/status_bar.h"
#include "support/user_file.h"
#include "support/window_utils.h"
#include "text/expression.h"
#include "support/frame_link.h"

inline namespace kv_preferences {

// Takes the present values, so that a setting the file does not mention goes back unchanged in
// PutInPlace. A field added here needs its line there as well, or what was read for it is lost.
OtherPreferenceTargets OtherPreferenceTargets::Current() {
  FileListState &file_list = kv_FileList();
  OtherPreferenceTargets t{};
  std::memcpy(t.DefaultColors, g_DefaultColorTable, sizeof t.DefaultColors);
  t.CurveCapacity = g_DefaultCurveCapacity;
  t.CurvePoints = g_DefaultCurvePoints;
  t.PatternLengthMM = kv_DrawingSettings().PatternLengthMM;
  t.DayMonthYear = g_DayMonthYear;
  t.LengthUnit = g_LengthUnit;
  std::memcpy(t.DefaultPath, g_DefaultPath, sizeof t.DefaultPath);
  std::memcpy(t.SavePath, kv_FileNames().SavePath, sizeof t.SavePath);
  t.AllowUndo = g_AllowUndo;
  t.Maximized = g_Maximized;
  t.RecalcExtents = g_RecalcExtents;
  t.SquareExtents = g_3DSquareExtents;
  t.FileListView = file_list.FileListView;
  t.FileListSortBy = file_list.FileListSortBy;
  t.FileListSortDescending = file_list.FileListSortDescending;
  return t;
}

void OtherPreferenceTargets::PutInPlace() const {
  FileListState &file_list = kv_FileList();
  std::memcpy(g_DefaultColorTable, DefaultColors, sizeof DefaultColors);
  g_DefaultCurveCapacity = CurveCapacity;
  g_DefaultCurvePoints = CurvePoints;
  kv_ChangeDrawingSettings().PatternLengthMM = PatternLengthMM;
  g_DayMonthYear = DayMonthYear;
  g_LengthUnit = LengthUnit;
  std::memcpy(g_DefaultPath, DefaultPath, sizeof DefaultPath);
  std::memcpy(kv_FileNames().SavePath, SavePath, sizeof SavePath);
  g_AllowUndo = AllowUndo;
  g_Maximized = Maximized;
  g_RecalcExtents = RecalcExtents;
  g_3DSquareExtents = SquareExtents;
  file_list.FileListView = FileListView;
  file_list.FileListSortBy = FileListSortBy;
  file_list.FileListSortDescending = FileListSortDescending;
}

// No value means the key is missing. Text without leading digits and numbers beyond 32 bits give
// 0, and text after the digits is ignored: "12abc" gives 12 and "3000000000" gives 0.
std::optional<int> kv_LeadingInt(const SettingsSource &s, const std::string &key) {
  const std::optional<std::string> value = s.Value(key);
  if (!value) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise turn a good number into 0.
  errno = 0;
  const long long number = std::strtoll(value->c_str(), nullptr, 10);
  return errno != 0 || number < INT32_MIN || number > INT32_MAX ? 0 : static_cast<int>(number);
}

std::optional<double> kv_LeadingReal(const SettingsSource &s, const std::string &key) {
  const std::optional<std::string> value = s.Value(key);
  if (!value) return std::nullopt;
  // Cutting the text at the first character outside this set keeps sscanf from taking "inf", "nan"
  // or hexadecimal: "20 mm" gives 20 and "0x10" gives 0.
  const size_t length = std::strspn(value->c_str(), " +-.0123456789eE");
  double number = 0;
  std::sscanf(value->substr(0, length).c_str(), "%lf", &number);
  return number;
}

// Cuts the value to size - 1 characters and ends it with a zero. A missing key empties the field
// and returns false. The size must be at least 1, since size - 1 would wrap round at 0.
bool kv_ReadTextField(const SettingsSource &s, const std::string &key, char *field, size_t size) {
  const std::optional<std::string> value = s.Value(key);
  const size_t length = value ? std::min(value->size(), size - 1) : 0;
  if (value) std::memcpy(field, value->data(), length);
  field[length] = '\0';
  return value.has_value();
}

namespace {

// Default array sizes in range; the document's arrays made for them, or for its old sizes when that fails. False
// when not even the old sizes can be had.
bool SettleArraySizes(int n, PlotDocument &doc, int old_capacity, int old_points) {
  // The defaults are brought into range before the comparison with the old sizes, so a bad number
  // in the file is not taken for a change by itself.
  if (g_DefaultCurveCapacity < 1 || g_DefaultCurveCapacity > kMaxCurves) g_DefaultCurveCapacity = kMaxCurves;
  if (g_DefaultCurvePoints < 2) g_DefaultCurvePoints = 1000;
  doc.CurveCapacity = g_DefaultCurveCapacity;
  doc.CurvePoints = g_DefaultCurvePoints;
  // With both sizes unchanged the arrays are left alone.
  if (doc.CurveCapacity == old_capacity && doc.CurvePoints == old_points) return true;
  int result = 0;
  kv_AllocCurveArrays(n, result);
  if (result == 0) return true;
  // The defaults go back along with the document, so that they do not keep a size that could not
  // be allocated.
  doc.CurveCapacity = g_DefaultCurveCapacity = old_capacity;
  doc.CurvePoints = g_DefaultCurvePoints = old_points;
  kv_AllocCurveArrays(n, result);
  return result == 0;
}

}  // namespace

void kv_ReadPreferences(int n) {
  PlotDocument *doc = kv_Document(n);
  if (doc == nullptr) return;
  if (kv_UserFileRefused(kv_CheckUserFile(kv_Setup().IniPath, kSettingsFileLimit), "preferences file",
                         kv_Setup().IniPath, kSettingsFileLimit))
    return;
  SettingsSource source(kv_Setup().IniPath);
  auto staged = std::make_unique<PlotDocument>(*doc);
  auto program = std::make_unique<ProgramSettings>(g_ProgramSettings);
  // The live flag is kept in kv_StatusBar(), so it is carried into the copy here and back out
  // after the reading.
  program->StatusBarShown = kv_StatusBar().StatusBarShown;
  auto prefs = std::make_unique<ProgramPreferences>(g_Preferences);
  OtherPreferenceTargets other = OtherPreferenceTargets::Current();
  PreferenceReading r{source, *staged, *program, *prefs, other};
  kv_ReadProgramPreferences(r);
  kv_ReadDocumentPreferences(r);
  kv_ReadLookPreferences(r);
  kv_ReadOptionPreferences(r);
  kv_ReadContourPreferences(r);
  kv_ReadToolPreferences(r);
  for (int k = 1; k <= 20; ++k)
    if (staged->LineType[k] == 0 && staged->SymbolType[k] == 0) staged->LineType[k] = 1;

  // Noted before the copy below overwrites the document, as SettleArraySizes needs them for its
  // comparison and its fallback.
  const int old_capacity = doc->CurveCapacity, old_points = doc->CurvePoints;
  *doc = *staged;
  g_NewDocumentPlotSize = {doc->UserSize, doc->PlotWidth, doc->PlotHeight};
  g_ProgramSettings = *program;
  kv_StatusBar().StatusBarShown = program->StatusBarShown;
  g_Preferences = *prefs;
  kv_SetUserConstants(g_Preferences.Equations.Constants);
  DrawingSettings &drawing = kv_ChangeDrawingSettings();
  drawing.DefaultClipOn = g_Preferences.UseKORVEXClipping;
  drawing.AntiAliasPreference = g_Preferences.AntiAliasSymbols;
  drawing.AntiAliasMaxPoints = g_Preferences.AntiAliasMaxPoints;
  // Sets g_DefaultCurveCapacity and g_DefaultCurvePoints, from which SettleArraySizes takes the
  // new sizes further down.
  other.PutInPlace();
  kv_HandDownPreferences(g_Preferences);
  std::snprintf(kv_FileNames().UserFilter, sizeof kv_FileNames().UserFilter, "%s", g_Preferences.FileFilters[0]);
  // Done after the document has been replaced; an earlier call would have its changes to document
  // n overwritten by the staged copy.
  if (r.grain_size_scale) {
    if (g_SetGrainSizeScaleRoutine != nullptr)
      g_SetGrainSizeScaleRoutine(n);
    else
      winport_log("Preferences: no grain-size scale set-up is registered; document 1 keeps its titles");
  }
  // Without arrays of even the old sizes the document cannot be used, so the frame is asked to
  // close and the damage message is skipped.
  if (!SettleArraySizes(n, *doc, old_capacity, old_points)) {
    MessageBeep(MB_ICONHAND);
    kv_SendToFrame(WM_CLOSE);
    return;
  }
  if (source.damage_count() > 0) {
    char message[4096];
    std::snprintf(message, sizeof message,
                  "%d value(s) of the preferences file %s could not be read and were left out; the first is %s.",
                  source.damage_count(), kv_Setup().IniPath, source.first_damage().c_str());
    kv_ReportMessage(kv_ActiveOwner(), message);
  }
}

}  // namespace kv_preferences
