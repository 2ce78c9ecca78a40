/*
 * Counts the prints under way, so overlapping marks nest, and looks for "print" in command text as
 * a plain substring, so "printer" matches too.
 */
#include "support/print_aside.h"

#include <cctype>

inline namespace kv_support {

namespace {

int g_PrintsAside = 0;

}  // namespace

PrintAside::PrintAside() { ++g_PrintsAside; }

PrintAside::~PrintAside() { --g_PrintsAside; }

bool kv_PrintAside() { return g_PrintsAside > 0; }

bool kv_TextPrints(const char *text, int32_t length) {
  static const char kWord[] = "print";
  const int32_t n = sizeof kWord - 1;
  if (text == nullptr) return false;
  // Keeps reads within length; texts under five characters never match.
  for (int32_t i = 0; i + n <= length; ++i) {
    int32_t k = 0;
    while (k < n && std::tolower(static_cast<unsigned char>(text[i + k])) == kWord[k]) ++k;
    if (k == n) return true;
  }
  return false;
}

}  // namespace kv_support
