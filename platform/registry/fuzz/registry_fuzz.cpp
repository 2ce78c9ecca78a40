// The registry file's text form: any bytes parse; the tree written back reads as the same tree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registry/reg_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  size_t skipped = 0;
  const auto tree = wp::reg::parseTree(std::string_view(reinterpret_cast<const char *>(data), size), skipped);
  const std::string text = wp::reg::formatTree(*tree);
  size_t skippedAgain = 0;
  const auto again = wp::reg::parseTree(text, skippedAgain);
  if (skippedAgain != 0 || wp::reg::formatTree(*again) != text) std::abort();
  return 0;
}
