// tavrin.ini: any bytes give the switches 0 or 1 and a terminated start folder.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "scratch_file.h"
#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The file is read from the current directory: the fuzzer's own paths must be absolute.
  static const std::string path = [] {
    const std::string file = scratch_file(settings_file_name);
    if (chdir(file.substr(0, file.rfind('/')).c_str()) != 0) std::abort();
    return file;
  }();
  write_scratch(path, data, size);
  if (loadSettings() != 1) std::abort();
  if (memchr(startup_directory, '\0', sizeof startup_directory) == nullptr) std::abort();
  for (const int flag : {graphing, wpoint, vlinear})
    if (flag != 0 && flag != 1) std::abort();
  return 0;
}
