/*
 * Holds the program-wide preferences with their start-up values and copies some of them to the
 * places where other code reads them. The hand-down copies values, so a later change in
 * g_Preferences does not show there until kv_HandDownPreferences runs again.
 */
#include "preferences/preference_values.h"

#include <cstring>

#include "support/preferences.h"
#include "tables/text_table_options.h"

inline namespace kv_preferences {

ProgramPreferences g_Preferences = [] {
  // The braces zero the whole record, so a field not set below starts as 0 or as an empty text;
  // the empty first Service makes the link list empty.
  ProgramPreferences p{};
  p.WindowWidth = 1023;
  p.WindowHeight = 767;
  p.ClientWidth = 640;
  p.ClientHeight = 480;
  p.PrintBorderWidth = 10;
  p.MaxGridRows = 64;
  std::strcpy(p.FileFilters[0], "*.grf");
  std::strcpy(p.ColumnDataHeader, "$");
  std::strcpy(p.ColumnHeadingPrefix, "#");
  p.LastFileType = p.LastFileImportPlugin = 1;
  p.MaxHeaderLines = 30;
  p.PickColumns = 1;
  p.Extrapolate3D = p.SavePrompt = p.ForceTriSymbols = p.StartNoSymbols = p.PopupPoints = 1;
  p.SequentialTime = p.AutoReadPrefs = 1;
  p.AntiAliasMaxPoints = 5000;
  p.ScanCopy = 3;
  p.PictureW = 15240;
  p.PictureH = 11430;
  p.BarWidthX = p.BarWidthY = 1.0;
  p.Equations.SmoothWindow = 20;
  p.Equations.EqIntervalMethod = 1;
  p.FFTOption = 1;
  p.PlaybackRate = 1.0;
  p.StartupTips = 1;
  p.CropBitmaps = 1;
  return p;
}();

void kv_HandDownPreferences(const ProgramPreferences &p) {
  TextTableOptions &options = kv_TextTableOptions();
  options.MaxHeaderLines = p.MaxHeaderLines;
  options.CsvLabels = p.CSVLabels;
  options.SequentialTime = p.SequentialTime;
  options.LabelDefaultFlags = p.LabelFlags;
  options.LabelDefaultOffsetX = p.LabelOffsetX;
  options.LabelDefaultOffsetY = p.LabelOffsetY;
  g_StartNoSymbols = p.StartNoSymbols;
  g_ForceTriSymbols = p.ForceTriSymbols;
}

}  // namespace kv_preferences
