// libFuzzer target: any bytes as a picture file loaded through the image library, as InsertImage,
// SetBackgroundImage and the picture dialogs load them: the header is judged against the pixel budget first.
#include <cstddef>
#include <cstdint>
#include <string>

#include <winport.h>

#include "pictures/image_library.h"
#include "picturefiles/pixel_budget.h"
#include "scratch_file.h"
#include "support/command_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = [] {
    winport_set_log_fd(-1);
    g_CommandMode = 1;  // the library's reports go to the error log, not to message boxes
    return scratch_file("picture");
  }();
  write_scratch(path, data, size);
  uint32_t image = 0;
  kv_GetDIB_(nullptr, image, path.c_str());
  int width = 0, height = 0;
  kv_GetDIBDims_(image, width, height);
  if (image != 0 && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPicturePixels) __builtin_trap();
  kv_DeleteDIB_(image);
  return 0;
}
