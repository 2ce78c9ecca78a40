// inf on any bytes: a zlib stream decompresses, anything else is refused; what decompressed compresses and
// decompresses back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "scratch_file.h"
#include "utils.h"

namespace {

std::string contents(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string input = scratch_file("input.z");
  static const std::string output = scratch_file("output");
  static const std::string again = scratch_file("again.z");
  static const std::string back = scratch_file("back");
  write_scratch(input, data, size);
  const int result = inf(input.c_str(), output.c_str());
  if (result != kUtilsOk && result != kUtilsDataError) std::abort();
  if (result != kUtilsOk) return 0;
  if (def(output.c_str(), again.c_str(), 6) != kUtilsOk || inf(again.c_str(), back.c_str()) != kUtilsOk ||
      contents(output) != contents(back))
    std::abort();
  return 0;
}
