// The second process of the clipboard tests.
//   put <ms>   puts the samples on the clipboard as a window of its own, then waits <ms> milliseconds (the test
//              reads the owner meanwhile) and exits 0; 1 when the samples cannot be put
//   check      exits with 0 when the clipboard holds the samples, else with the failed check's number
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "clipboard_samples.h"

int main(int argc, char **argv) {
  if (argc >= 3 && std::strcmp(argv[1], "put") == 0) {
    HWND owner =
        CreateWindowExA(0, "STATIC", "Clipboard owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!owner || !cliptest::putSamples(owner)) return 1;
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "check") == 0) return cliptest::checkSamples();
  return 2;
}
