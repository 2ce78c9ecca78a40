// The maker's contact address and the two entry points kept for the library's interface.
#include <cstring>

#include "utils.h"

extern "C" int MailAddress(char *buffer) {
  std::strcpy(buffer, KORVEX_MAKER_MAIL);
  return 1;
}

extern "C" int GetIP(void) { return 0; }

extern "C" void CheckForUpdates(void) {}
