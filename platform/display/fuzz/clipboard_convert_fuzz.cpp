// What other programs on the display hand the clipboard: any text or PNG bytes become store data without harm, and
// a picture that was read can be given out again.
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
  const std::string text = wp::display::linesToStoreText(wp::cp1252::fromUtf8(bytes));
  if (text.empty() || text.back() != '\0') std::abort();
  // Back to the display, the text has no CR LF left and no more characters than it came with.
  const std::string lines = wp::display::storeTextToLines(text);
  if (lines.find("\r\n") != std::string::npos || lines.size() > bytes.size()) std::abort();
  const std::string dib = wp::display::pngAsPicture(bytes);
  if (!dib.empty() && wp::display::pictureAsPng(dib).empty()) std::abort();
  return 0;
}
