#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <winport.h>

#include "dde/dde_serving.h"
#include "frame/subsystems.h"

int main(int argc, char **argv) {
  bool headless = std::getenv("DISPLAY") == nullptr;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  kv_ConnectSubsystems();
  std::printf("korvexondo: up%s\n", headless ? " (headless)" : "");
  std::fflush(stdout);
  return kv_ServeDde();
}
