#include "documents/program_settings.h"

ProgramSettings g_ProgramSettings = [] {
  ProgramSettings s{};
  s.Toolbar = ToolbarState{1, 0, 0, 0, 0, 1};
  s.PrintOrientation = 1;
  s.PrintSpacing = 0.25;
  return s;
}();
