// What other programs on the display hand the clipboard: any text or PNG bytes become store data without harm,
// text comes back as it went, and a picture that was read can be given out again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/cp1252.h"
#include "display/clipboard_convert.h"
#include "winport/base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool quiet = (winport_set_log_fd(-1), true);
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  std::string text = wp::cp1252::fromUtf8(bytes);
  text.resize(std::min(text.size(), text.find('\0')));
  const std::string stored = wp::display::linesToStoreText(text);
  if (stored.empty() || stored.back() != '\0') std::abort();
  // Text without CR goes to the store and back unchanged (LF and CR LF line ends).
  if (text.find('\r') == std::string::npos && wp::display::storeTextToLines(stored) != text) std::abort();
  const std::string dib = wp::display::pngAsPicture(bytes);
  if (!dib.empty() && wp::display::pictureAsPng(dib).empty()) std::abort();
  return 0;
}
