// Fuzzes the expression parser: the bytes as a formula, parsed in degree mode and evaluated with x, y and a
// defined. A parse gives 1 or a syntax code 2..11; a failed evaluation gives the value 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "winport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size < 2000 ? size : 2000);
  if (!InitFParser()) std::abort();
  SetModeDeg();
  int parsed = ParseFunction(text.c_str());
  if (parsed < 1 || parsed > 11) std::abort();
  SetVariable('x', 2.5);
  SetVariable('y', -1e300);
  SetVariable('a', 0.0);
  double value = 1;
  int error = 0;
  ExecuteFunction(&value, &error);
  if (parsed != 1 && error != -1) std::abort();
  if (error != 0 && value != 0.0) std::abort();
  FreeFParser();
  return 0;
}
