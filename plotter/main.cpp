#include <cstdlib>
#include <cstring>

#include <winport.h>

#include "frame/program.h"

// korvexondo [--headless]: without a display, or with --headless, the program runs with nothing shown. Other
// arguments are ignored: files and data reach the program over DDE.
int main(int argc, char **argv) {
  bool headless = std::getenv("DISPLAY") == nullptr;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  if (headless) winport_run_headless();
  return kv_WinMain(GetModuleHandleA(nullptr), SW_SHOWDEFAULT);
}
