#include <cstring>

#include <winport.h>

#include "frame/program.h"

// korvexondo [--headless]: without a display, or with --headless, the program runs with nothing shown. Other
// arguments are ignored: files and data reach the program over DDE.
int main(int, char **) {
  return kv_WinMain(GetModuleHandleA(nullptr), SW_SHOWDEFAULT);
}
