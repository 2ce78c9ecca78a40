// GotoURL: web and mail addresses go to the desktop's opener, as one argument and without a shell.
#include <cstring>
#include <strings.h>

#include "run_program.h"
#include "utils.h"

namespace {

bool HasScheme(const char *address, const char *scheme) {
  return strncasecmp(address, scheme, std::strlen(scheme)) == 0 && address[std::strlen(scheme)] != '\0';
}

// Only addresses whose program is a browser or a mail program are opened; a file or another scheme would let a
// document's text start arbitrary programs.
bool IsOpenableAddress(const char *address) {
  for (const char *p = address; *p != '\0'; ++p)
    if (static_cast<unsigned char>(*p) <= ' ') return false;
  return HasScheme(address, "http://") || HasScheme(address, "https://") || HasScheme(address, "mailto:");
}

}  // namespace

extern "C" int WINAPI GotoURL(const char *address) {
  if (address == nullptr || !IsOpenableAddress(address)) return 0;
  return kv_RunProgram({"xdg-open", address}) == 0 ? 1 : 0;
}
