// Program-wide settings that only the preferences file carries from one run to the next, with their start-up
// values. Settings that other subsystems own (the default array sizes, the dash pattern length, the date order,
// the undo switch, the save folder and filter) stay with them; the preferences file reads and writes those too.
#ifndef KORVEX_PREFERENCES_PREFERENCE_VALUES_H
#define KORVEX_PREFERENCES_PREFERENCE_VALUES_H

#include <cstdint>

#include <winport.h>

inline namespace kv_preferences {

constexpr int kFileFilters = 15;  // UserFilter and OtherFilter01..14
constexpr int kDdeLinks = 20;
constexpr int kEquationLists = 6;  // YofX, ZofXY, XofX, YofY, ZofZ, YofXY
constexpr int kEquationEntries = 20;
constexpr int kEquationConstants = 10;

// A DDE link to a spreadsheet: service, topic, item and a fourth text, NUL-terminated.
struct DdeLink {
  char Service[256];
  char Topic[256];
  char Item[256];
  char Extra[256];
};

// The expressions of the equation dialogs.
struct EquationSettings {
  char Lists[kEquationLists][kEquationEntries + 1][256];  // [list][entry 1..20]
  double YofXLimits[3];
  char XofT[256], YofT[256];
  double FofTLimits[3];
  double ZofXYLimits[6];
  double YofXYLimits[3];
  int32_t YofXYXSrc[2];
  char XYZXofT[256], XYZYofT[256], XYZZofT[256];
  double FXYZOfTLimits[3];
  int32_t AngularDegrees;
  int32_t ExpandConstants;
  double Constants[kEquationConstants];
  double SmoothWindow;
  double EqInterval;
  int32_t EqIntervalMethod;  // 1..4
  int32_t XYZToXYMode;
  double XYZToXY[7];
  double BestFitPlane[3];
  double UserPlane[3];
};

struct ProgramPreferences {
  int32_t Init;                                              // [Version] Init was 1
  int32_t WindowLeft, WindowTop, WindowWidth, WindowHeight;  // the main window's restored rectangle
  int32_t ClientWidth, ClientHeight;
  int32_t BarChartFlags;
  int32_t DelineateThousands;
  int32_t PrintBorders, PrintBorderWidth, PrintBorderColor;
  int32_t MaxGridRows;
  char FileFilters[kFileFilters][40];  // [0] UserFilter, [1..14] OtherFilter01..14, NUL-terminated
  char ColumnDataHeader[10];
  char ColumnHeadingPrefix[10];
  int32_t LastFileType;
  int32_t LastFileImportPlugin;
  char LastFileImportPluginDLL[256];
  int32_t MaxHeaderLines;
  int32_t FileFilterCodes[14];  // [Files] FileFilters
  int32_t PickColumns;
  DdeLink Links[kDdeLinks];  // most recent first; an empty service ends the list
  int32_t Extrapolate3D, PlanarInterp3D, TrapDiv0, PeakOptions, SavePrompt, ForceTriSymbols;
  int32_t AntiAliasSymbols, StartNoSymbols, AdjustExtents, PopupPoints, SequentialTime, AutoReadPrefs;
  int32_t DisableMouseWheelZoom, ClickZoom, DisableMButtonHide, AntiAliasMaxPoints, Intersections, ScanCopy;
  int32_t DistanceFromSnap;
  int32_t UseFileName;  // [Legend]
  int32_t CSVLabels, LabelFlags;
  double LabelOffsetX, LabelOffsetY;
  int32_t PictureW, PictureH, BitmapW, BitmapH;  // [Clipboard]
  double BarWidthX, BarWidthY;                   // [Contour] 0..1
  int32_t SnapBorderPoints;
  EquationSettings Equations;
  LOGFONTA DataProcessingFonts[9];  // [1..8]
  int32_t FFTOption;                // 0..7
  double PlaybackRate;
  int32_t NextTip, StartupTips, MaxTips;
  int32_t ExportImageW, ExportImageH;
  int32_t ImageOptions[4];
  int32_t CropBitmaps;
  int32_t UseKORVEXClipping;
  int32_t PanningRestricted;
};

extern ProgramPreferences g_Preferences;

// Hands the preferences that lower folders read to them: those of reading text tables (header lines, sequential
// times, the [Labels] values) and the symbols of new documents and of triangle plots.
void kv_HandDownPreferences(const ProgramPreferences &p);

}  // namespace kv_preferences

#endif
