#include "documents/program_settings.h"
#include "documents/document_reads.h"

#include <cstdio>

inline namespace kv_documents {

ProgramSettings g_ProgramSettings = [] {
  ProgramSettings s{};
  s.Toolbar = ToolbarState{1, 0, 0, 0, 0, 1};
  s.PrintOrientation = 1;
  s.PrintSpacing = 0.25;
  // The program's date and time formats until start-up reads the user's regional ones.
  std::snprintf(s.DefaultDateFormat, sizeof s.DefaultDateFormat, "%s", "M/d/yy");
  std::snprintf(s.DefaultTimeFormat, sizeof s.DefaultTimeFormat, "%s", "h:mm:ss tt");
  return s;
}();

const ProgramSettings &kv_ProgramSettings() { return g_ProgramSettings; }

}  // namespace kv_documents
