// libFuzzer target: any bytes as a settings file read into a document, which is then written as a settings file
// and read back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <winport.h>

#include "documents/document_table.h"
#include "documents/program_settings.h"
#include "files/settings_file.h"
#include "scratch_file.h"
#include "support/command_mode.h"
#include "text/notes.h"

namespace {

std::unique_ptr<PlotDocument> g_Template;
ProgramSettings g_ProgramTemplate;

void SetUpOnce() {
  winport_set_log_fd(-1);
  g_DefaultCurveCapacity = 4;
  g_DefaultCurvePoints = 8;
  kv_OpenDocumentSlot(kSlotResetTable, 0);
  PlotDocument &doc = *g_DocTable[1];
  std::memset(&doc, 0, sizeof doc);
  doc.NumCurves = 3;
  doc.ScaleType = 1;
  g_CommandMode = 1;  // reports go to the error log, not to message boxes
  g_Template = std::make_unique<PlotDocument>(doc);
  g_ProgramTemplate = g_ProgramSettings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = (SetUpOnce(), true);
  (void)ready;
  static const std::string input = scratch_file("input.set");
  static const std::string output = scratch_file("output.set");
  kv_DeleteAllNotes(1);
  if (g_DocTable[1]->Palette != 0) DeleteObject(kv_HandleFrom<HGDIOBJ>(g_DocTable[1]->Palette));
  *g_DocTable[1] = *g_Template;
  g_ProgramSettings = g_ProgramTemplate;
  write_scratch(input, data, size);
  if (kv_ReadSettingsFile(1, input.c_str()) == 1) {
    write_scratch(output, nullptr, 0);
    if (kv_SaveSettingsFile(1, output.c_str()) != 1) __builtin_trap();
    kv_ReadSettingsFile(1, output.c_str());
  }
  return 0;
}
