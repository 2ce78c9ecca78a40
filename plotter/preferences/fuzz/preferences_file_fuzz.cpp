// libFuzzer target: any bytes as the preferences file, read at start-up into document 1 and the program-wide
// settings, then written anew and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <winport.h>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "preferences/preference_values.h"
#include "preferences/preferences_file.h"
#include "scratch_file.h"
#include "support/command_mode.h"
#include "support/program_setup.h"

namespace {

std::unique_ptr<PlotDocument> g_Template;
std::unique_ptr<ProgramPreferences> g_PreferencesTemplate;
ProgramSettings g_ProgramTemplate;

void SetUpOnce() {
  winport_set_log_fd(-1);
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  g_CommandMode = 1;  // reports go to the error log, not to message boxes
  g_Template = std::make_unique<PlotDocument>(*g_DocTable[1]);
  g_PreferencesTemplate = std::make_unique<ProgramPreferences>(g_Preferences);
  g_ProgramTemplate = g_ProgramSettings;
  ProgramSetup setup = kv_Setup();
  std::snprintf(setup.IniPath, sizeof setup.IniPath, "%s", scratch_file("KorvexOndo.ini").c_str());
  kv_HandDownSetup(setup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  // The document keeps the value arrays the last reading gave it; every other field starts afresh.
  PlotDocument &doc = *g_DocTable[1];
  PlotDocument kept = doc;
  doc = *g_Template;
  doc.XData = kept.XData, doc.YData = kept.YData, doc.XDataHandle = kept.XDataHandle;
  doc.YDataHandle = kept.YDataHandle, doc.CurveCapacity = kept.CurveCapacity, doc.CurvePoints = kept.CurvePoints;
  g_Preferences = *g_PreferencesTemplate;
  g_ProgramSettings = g_ProgramTemplate;
  g_DefaultCurveCapacity = doc.CurveCapacity;
  g_DefaultCurvePoints = doc.CurvePoints;
  write_scratch(kv_Setup().IniPath, data, size);
  kv_ReadPreferences(1);
  if (g_DefaultCurveCapacity < 1 || g_DefaultCurveCapacity > kMaxCurves || g_PrintLayoutCount > kMaxPrintLayoutDocs)
    __builtin_trap();
  if (kv_WritePreferences(1) != 1) __builtin_trap();
  kv_ReadPreferences(1);
  return 0;
}
