// The plotter's program file as the library reads it: any bytes as the file whose version resource gives the
// installed version, and as the registry's command line that names it.
#include <cstdint>
#include <string>

#include "program_file.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = scratch_file("korvexondo");
  write_scratch(path, data, size);
  uint32_t version[2];
  ReadFileVersion(path, version);
  // A command line is at most 260 bytes.
  ExecutablePath(std::string(reinterpret_cast<const char *>(data), size < 260 ? size : 260));
  return 0;
}
