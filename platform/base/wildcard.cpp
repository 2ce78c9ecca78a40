/*
 * Matches whole names in a single scan that returns to the latest star on a mismatch, then retries
 * with a trailing ".*" removed.
 */
#include "base/wildcard.h"

namespace wp {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool matchPlain(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, resume = 0;  // the last "*" seen, and where its run ends now
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // Lets the star take one more character: for "*ab" on "aab", the mismatch at the second "a"
      // restarts "ab" from there.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  if (matchPlain(pattern, name)) return true;
  // "*.*" is retried as "*", which matches "readme".
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         wildcardMatch(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace wp
