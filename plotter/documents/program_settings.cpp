#include "documents/program_settings.h"

inline namespace kv_documents {

ProgramSettings g_ProgramSettings = [] {
  ProgramSettings s{};
  s.Toolbar = ToolbarState{1, 0, 0, 0, 0, 1};
  s.PrintOrientation = 1;
  s.PrintSpacing = 0.25;
  return s;
}();

}  // namespace kv_documents
