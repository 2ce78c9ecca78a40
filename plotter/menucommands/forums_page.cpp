/*
 * Formats one query address in a stack buffer and passes it to the launcher with the size of the
 * whole buffer, not the length of the text.
 */
#include "menucommands/forums_page.h"

#include <cstdio>

#include <winport.h>

#include "axes/serial_dates.h"
#include "support/program_setup.h"
#include "support/launch.h"
#include "support/text_utils.h"

inline namespace kv_menucommands {

namespace {

constexpr char kForumPage[] = "https://www.korvex.example/rf/rf.php";

}  // namespace

void kv_OpenForumsPage() {
  SYSTEMTIME today;
  GetLocalTime(&today);
  char address[256];
  // The precision given by kv_TextLength limits how much of VersionText is read; an address over
  // 255 characters is cut but still terminated.
  std::snprintf(address, sizeof address, "%s?source=%s&ver=%.*s&code=%d", kForumPage, "ondo",
                kv_TextLength(kv_Setup().VersionText), kv_Setup().VersionText,
                kv_DateToJulianDay(today.wMonth, today.wDay, today.wYear));
  kv_Launch(address, sizeof address);
}

}  // namespace kv_menucommands
