// Program-wide settings that settings files and the preferences file carry besides the documents' own: the status
// bar and toolbar, black-and-white printing, the print orientation, margins and multiple-document layout, the user
// grain-size classes, the default date and time formats and the settings folders. They are kept in one record so
// that a reader can work on a copy and put it in place whole; the names below refer to its fields.
#ifndef KORVEX_DOCUMENTS_PROGRAM_SETTINGS_H
#define KORVEX_DOCUMENTS_PROGRAM_SETTINGS_H

#include <algorithm>
#include <cstdint>

#include "documents/document_subrecords.h"
#include "documents/value_limits.h"

inline namespace kv_documents {

constexpr int kMaxPrintLayoutDocs = 32;
constexpr int kUserGrainSizeClasses = 4;

// The toolbar's state as the frame keeps it.
struct ToolbarState {
  int32_t Visible;
  int32_t Style;    // bit value 1: floating
  int32_t Icons32;  // 1: 32-bit icons
  int32_t X, Y;     // position of the floating toolbar
  int32_t Columns;  // buttons a row of the floating toolbar; at least 1
};

struct ProgramSettings {
  int32_t StatusBarShown;  // staged copy of StatusBarShown
  ToolbarState Toolbar;
  int32_t PrintBW;
  int32_t PrintOrientation;  // DMORIENT_PORTRAIT 1 or DMORIENT_LANDSCAPE 2
  int32_t PrintMarginsInUse;
  double PrintMargins[5];                           // [1..4] left, top, right, bottom, inches
  int32_t PrintLayoutCount;                         // 0..32
  int32_t MultiPrintDocs[kMaxPrintLayoutDocs + 1];  // [1..32] document numbers
  int32_t PrintArrangement;
  double PrintSpacing;
  UserGrainSize UserGrainSizes[kUserGrainSizeClasses + 1];  // [1..4]
  int32_t DebugFlag;
  char DefaultDateFormat[32];  // NUL-terminated
  char DefaultTimeFormat[32];
  char SettingsFolder[256];  // folder of the settings-file dialogs, NUL-terminated
};

extern ProgramSettings g_ProgramSettings;

// The settings the calling thread reads: those handed to a ProgramSettingsInForce living on it, else
// g_ProgramSettings. A print drawn beside the message loop reads them as its job began while the loop may change them.
const ProgramSettings &kv_ProgramSettings();

// While it lives, kv_ProgramSettings on the thread that made it gives `settings`, which outlive it.
class ProgramSettingsInForce {
 public:
  explicit ProgramSettingsInForce(const ProgramSettings &settings);
  ~ProgramSettingsInForce();
  ProgramSettingsInForce(const ProgramSettingsInForce &) = delete;
  ProgramSettingsInForce &operator=(const ProgramSettingsInForce &) = delete;

 private:
  const ProgramSettings *before_;
};

inline ToolbarState &g_Toolbar = g_ProgramSettings.Toolbar;
inline int32_t &g_PrintBW = g_ProgramSettings.PrintBW;
inline int32_t &g_PrintOrientation = g_ProgramSettings.PrintOrientation;

// The print orientation a value sets: 2 landscape, any other portrait.
inline int32_t kv_PrintOrientation(int32_t value) { return value == 2 ? 2 : 1; }

// The space between the documents printed on one page, in inches, held to 0 up to the largest page.
inline double kv_PrintSpacing(double inches) { return inches > 0 ? std::min(inches, kMaxPageInches) : 0; }
inline int32_t &g_PrintLayoutCount = g_ProgramSettings.PrintLayoutCount;
inline int32_t (&g_MultiPrintDocs)[kMaxPrintLayoutDocs + 1] = g_ProgramSettings.MultiPrintDocs;
inline int32_t &g_PrintArrangement = g_ProgramSettings.PrintArrangement;
inline double &g_PrintSpacing = g_ProgramSettings.PrintSpacing;
inline UserGrainSize (&g_UserGrainSizes)[kUserGrainSizeClasses + 1] = g_ProgramSettings.UserGrainSizes;
inline int32_t &g_DebugFlag = g_ProgramSettings.DebugFlag;
inline char (&g_DefaultDateFormat)[32] = g_ProgramSettings.DefaultDateFormat;
inline char (&g_DefaultTimeFormat)[32] = g_ProgramSettings.DefaultTimeFormat;
inline char (&g_SettingsFolder)[256] = g_ProgramSettings.SettingsFolder;

}  // namespace kv_documents

#endif
