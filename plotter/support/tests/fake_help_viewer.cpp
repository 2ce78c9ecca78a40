// A stand-in for the HTML Help control "hhctrl.ocx", loaded from beside the test program: HtmlHelpA records each
// call as a line "command|file|data" (the keyword for keyword requests, the number otherwise).
#include <string>

#include "support/help.h"

namespace {

std::string calls;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HWND HtmlHelpA(HWND, const char *file, UINT command, DWORD_PTR data) {
  std::string shown;
  if (command == 13) {  // keyword lookup
    const auto *link = reinterpret_cast<const HtmlHelpKeywordLink *>(data);
    shown = std::string(link->pszKeywords) + (link->fIndexOnFail ? " (index on failure)" : "");
  } else if (command == 2) {  // the index at a keyword
    shown = reinterpret_cast<const char *>(data);
  } else {
    shown = std::to_string(data);
  }
  calls += std::to_string(command) + "|" + file + "|" + shown + "\n";
  return nullptr;
}

// The calls recorded since the last reading, which clears them.
__attribute__((visibility("default"))) const char *TakeRecordedHelpCalls() {
  static std::string taken;
  taken.swap(calls);
  calls.clear();
  return taken.c_str();
}

}  // extern "C"
