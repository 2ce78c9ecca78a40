// Reading the program-wide sections of the preferences file.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "files/font_line.h"
#include "files/settings_reading.h"
#include "preferences/preference_hooks.h"
#include "preferences/preference_reading.h"
#include "support/program_setup.h"
#include "support/status_bar.h"
#include "support/number_text.h"

inline namespace kv_preferences {

namespace {

// A missing key gives the fallback. A folder that equals the program folder, upper and lower case
// aside, is replaced by the user's documents folder.
std::string FolderOr(const SettingsSource &s, const char *key, const std::string &fallback) {
  char text[256];
  if (!kv_ReadTextField(s, key, text, sizeof text)) return fallback;
  if (strcasecmp(text, kv_Setup().ProgramFolder) == 0) return kv_Setup().UserDocumentsFolder;
  return text;
}

// Cuts the text to size - 1 characters and closes it with a NUL. The size must be at least 1,
// because size - 1 would wrap round for 0.
void CopyText(const std::string &text, char *field, size_t size) {
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

void ReadPosition(PreferenceReading &r) {
  SettingsSource &s = r.source;
  ProgramPreferences &p = r.prefs;
  s.Section("Version");
  // Values other than 1 count as 0.
  p.Init = s.Int("Init", 0) == 1 ? 1 : 0;
  s.Section("Position");
  s.List("pos", {In(p.WindowLeft), In(p.WindowTop), In(p.WindowWidth), In(p.WindowHeight)}, {"SetWindowPos", 3});
  s.List("clientarea", {In(p.ClientWidth), In(p.ClientHeight)}, {"SetWindowPos", 5});
  // Only negative sizes are replaced; a client area of 0 is kept.
  if (p.ClientWidth < 0) p.ClientWidth = 640;
  if (p.ClientHeight < 0) p.ClientHeight = 480;
  // Comes after the list, as it moves the rectangle just read. It changes the staged copy, not the
  // window itself.
  kv_PlaceMainWindow(p);
}

void ReadArrays(PreferenceReading &r) {
  SettingsSource &s = r.source;
  s.Section("Arrays");
  s.List("numcurves", {In(r.other.CurveCapacity)});
  s.List("numpoints", {In(r.other.CurvePoints)});
  // A limit that was read is raised to at least 32, so 10 becomes 32.
  if (s.List("maxgridrows", {In(r.prefs.MaxGridRows)}) == ListRead::Complete)
    r.prefs.MaxGridRows = std::max(r.prefs.MaxGridRows, 32);
}

void Lower(char *text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char above 127 can have.
  for (; *text != '\0'; ++text) *text = static_cast<char>(std::tolower(static_cast<unsigned char>(*text)));
}

void ReadFiles(PreferenceReading &r) {
  SettingsSource &s = r.source;
  ProgramPreferences &p = r.prefs;
  s.Section("Files");
  // Settled before SavePath, which falls back on it: without a SavePath key, files are saved in
  // the default folder.
  const std::string default_path = FolderOr(s, "DefaultPath", kv_Setup().UserDocumentsFolder);
  CopyText(default_path, r.other.DefaultPath, sizeof r.other.DefaultPath);
  CopyText(FolderOr(s, "SavePath", default_path), r.other.SavePath, sizeof r.other.SavePath);
  CopyText(FolderOr(s, "PreferencesDir", std::string(kv_Setup().UserDataFolder) + "Preferences/"),
           r.program.SettingsFolder, sizeof r.program.SettingsFolder);
  if (!kv_ReadTextField(s, "UserFilter", p.FileFilters[0], sizeof p.FileFilters[0]))
    std::strcpy(p.FileFilters[0], "*.grf");
  // The names run from OtherFilter01 to OtherFilter14. A missing one becomes empty, whereas a
  // missing UserFilter above gets "*.grf".
  for (int k = 1; k < kFileFilters; ++k)
    kv_ReadTextField(s, kv_FormatC("OtherFilter%02d", k), p.FileFilters[k], sizeof p.FileFilters[k]);
  for (auto &filter : p.FileFilters) Lower(filter);
  if (!kv_ReadTextField(s, "ColumnDataHeader", p.ColumnDataHeader, sizeof p.ColumnDataHeader))
    std::strcpy(p.ColumnDataHeader, "$");
  if (!kv_ReadTextField(s, "ColumnHeadingPrefix", p.ColumnHeadingPrefix, sizeof p.ColumnHeadingPrefix))
    std::strcpy(p.ColumnHeadingPrefix, "#");
  p.LastFileType = kv_LeadingInt(s, "LastFileType").value_or(1);
  p.LastFileImportPlugin = kv_LeadingInt(s, "LastFileImportPlugin").value_or(1);
  kv_ReadTextField(s, "LastFileImportPluginDLL", p.LastFileImportPluginDLL, sizeof p.LastFileImportPluginDLL);
  // Goes from 8 down to 1 because the hook puts each file at the top of the list, so Open1 ends up
  // first. The names go straight to the hook and are not staged like the other settings.
  for (int k = 8; k >= 1; --k) {
    char name[256];
    if (kv_ReadTextField(s, kv_FormatC("Open%d", k), name, sizeof name)) kv_PreferenceAddRecentFile(name);
  }
  p.MaxHeaderLines = s.Int("MaxHeaderLines", 30);
  if (p.MaxHeaderLines <= 0) p.MaxHeaderLines = 30;
  std::vector<ListField> codes;
  for (int32_t &code : p.FileFilterCodes) codes.push_back(In(code));
  s.List("FileFilters", codes);
  p.PickColumns = s.Int("PickColumns", 1) == 1 ? 1 : 0;
  r.other.FileListView = s.Int("GOFN_InitialView", 28716);
  // A stored 0 is treated like a missing key.
  if (r.other.FileListView == 0) r.other.FileListView = 28716;
  r.other.FileListSortBy = s.Int("GOFN_SortBy", 30213);
  r.other.FileListSortDescending = s.Int("GOFN_SortDescending", 0);
}

// Extra is left out of the comparison, so links that differ only there count as the same.
bool SameLink(const DdeLink &a, const DdeLink &b) {
  return strcasecmp(a.Service, b.Service) == 0 && strcasecmp(a.Topic, b.Topic) == 0 && strcasecmp(a.Item, b.Item) == 0;
}

void ReadLinks(PreferenceReading &r) {
  SettingsSource &s = r.source;
  ProgramPreferences &p = r.prefs;
  s.Section("Links");
  // Zeroing the whole list leaves an empty Service after the last link taken, which marks the end.
  std::memset(p.Links, 0, sizeof p.Links);
  int taken = 0;
  for (int k = 1; k <= kDdeLinks; ++k) {
    std::optional<std::string> value = s.Value(kv_FormatC("Link%02d", k));
    // Numbers may be missing from the file; the links that are found still fill the array from [0]
    // without gaps.
    if (!value) continue;
    value->resize(std::min<size_t>(value->size(), 1023));
    // The form is service|topic!item?extra. In "svc|topic!item?more" the marks are at 3, 9 and 14,
    // so the topic is the five characters from position 4.
    const size_t bar = value->find('|'), bang = value->find('!'), query = value->find('?');
    // Both the service and the topic must have at least one character; other entries are dropped
    // without a report.
    if (bar == std::string::npos || bar == 0 || bang == std::string::npos || bang <= bar + 1) continue;
    DdeLink link{};
    CopyText(value->substr(0, bar), link.Service, sizeof link.Service);
    CopyText(value->substr(bar + 1, bang - bar - 1), link.Topic, sizeof link.Topic);
    // The question mark counts only when an item stands before it. In "svc|topic!?x" the item is
    // "?x" and Extra stays empty.
    if (query != std::string::npos && query > bang + 1) {
      CopyText(value->substr(bang + 1, query - bang - 1), link.Item, sizeof link.Item);
      CopyText(value->substr(query + 1), link.Extra, sizeof link.Extra);
    } else {
      CopyText(value->substr(bang + 1), link.Item, sizeof link.Item);
    }
    bool known = false;
    // The first of several equal links wins, which keeps the file's order. At most one link is
    // added per turn, so taken cannot pass kDdeLinks.
    for (int i = 0; i < taken; ++i) known = known || SameLink(p.Links[i], link);
    if (!known) p.Links[taken++] = link;
  }
}

}  // namespace

void kv_ReadProgramPreferences(PreferenceReading &r) {
  ReadPosition(r);
  ReadArrays(r);
  ReadFiles(r);
  ReadLinks(r);
}

// Reads the switches into whichever staged record owns them: the preferences, the program
// settings, document 1 or the separate globals. A new option must go to its owner's copy, or it
// will not be put in place with the rest.
void kv_ReadOptionPreferences(PreferenceReading &r) {
  SettingsSource &s = r.source;
  ProgramPreferences &p = r.prefs;
  s.Section("Flags");
  r.program.DebugFlag = s.Int("debug", 0);
  r.program.StatusBarShown = s.Int("Status Bar", 1);
  p.Extrapolate3D = s.Int("3DExtrapolate", 1);
  p.PlanarInterp3D = s.Int("3DPlanarInterp", 0);
  r.program.PrintBW = s.Int("PrintBW", 0);
  p.TrapDiv0 = s.Int("TrapDiv0", 0);
  r.doc.Caption = s.Int("PrintFileName", 0);
  p.PeakOptions = s.Int("PeakOptions", 0);
  p.SavePrompt = s.Int("SavePrompt", 1);
  r.other.AllowUndo = s.Int("AllowUndo", 1);
  r.other.Maximized = s.Int("Maximized", 0);
  r.other.SquareExtents = s.Int("3DSquareExtents", 1);
  p.ForceTriSymbols = s.Int("ForceTriSymbols", 1);
  p.AntiAliasSymbols = s.Int("AntiAliasSymbols", 0);
  // Smoothed symbols are switched off on a screen with fewer than 24 bits per pixel, such as a
  // 16-bit one. The screen's device context is borrowed and must be released.
  if (p.AntiAliasSymbols != 0) {
    HDC screen = GetDC(nullptr);
    if (GetDeviceCaps(screen, BITSPIXEL) < 24) p.AntiAliasSymbols = 0;
    ReleaseDC(nullptr, screen);
  }
  p.StartNoSymbols = s.Int("StartNoSymbols", 1);
  r.other.RecalcExtents = s.Int("RecalcExtents", 0);
  p.AdjustExtents = s.Int("AdjustExtents", 0);
  p.PopupPoints = s.Int("PopupPoints", 1);
  p.SequentialTime = s.Int("SequentialTime", 1);
  p.AutoReadPrefs = s.Int("AutoReadPrefs", 1);
  r.other.DayMonthYear = s.Int("DayMonthYear", 0);
  p.DisableMouseWheelZoom = s.Int("DisableMouseWheelZoom", 0);
  p.ClickZoom = s.Int("ClickZoom", 0);
  p.DisableMButtonHide = s.Int("DisableMButtonHide", 0);
  p.AntiAliasMaxPoints = s.Int("AntiAliasMaxPoints", 5000);
  p.Intersections = s.Int("Intersections", 0);
  p.ScanCopy = s.Int("ScanCopy", 3);
  // The staged unit is its own default, so a missing key leaves the length unit alone.
  r.other.LengthUnit = s.Int("Dimensions", r.other.LengthUnit);
  p.DistanceFromSnap = s.Int("DistanceFromSnap", 0);

  s.Section("Labels");
  p.CSVLabels = s.Int("CSVLabels", 0);
  p.LabelFlags = s.Int("Flags", 0);
  // A missing offset is set to 0; the staged value does not survive here.
  p.LabelOffsetX = kv_LeadingReal(s, "OffsetX").value_or(0);
  p.LabelOffsetY = kv_LeadingReal(s, "OffsetY").value_or(0);

  s.Section("ToolBar");
  ToolbarState &t = r.program.Toolbar;
  t.Visible = s.Int("Visible", 1);
  t.Style = s.Int("Style", 0);
  // Other numbers are brought to the nearer end: 5 becomes 1 and -1 becomes 0.
  t.Icons32 = std::clamp(s.Int("32BitIcons", 1), 0, 1);
  t.X = s.RangedInt("X", 0, "SetWindowPos", 3);
  t.Y = s.RangedInt("Y", 0, "SetWindowPos", 4);
  // The toolbar keeps at least one column, even for 0 or a negative number.
  t.Columns = std::max(s.Int("Columns", 3), 1);

  s.Section("Clipboard");
  p.PictureW = s.Int("PictureW", 15240);
  p.PictureH = s.Int("PictureH", 11430);
  p.BitmapW = s.RangedInt("BitmapW", 0, "SetBitmapDims", 1);
  p.BitmapH = s.RangedInt("BitmapH", 0, "SetBitmapDims", 2);

  kv_ReadPrintLayout(s, r.program, false);
}

}  // namespace kv_preferences
