// libFuzzer target: any bytes as a picture file loaded through the image library, as InsertImage,
// SetBackgroundImage and the picture dialogs load them: the header is judged against the pixel budget first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <winport.h>

#include "pictures/image_library.h"
#include "picturefiles/pixel_budget.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = [] {
    winport_set_log_fd(-1);
    return scratch_file("picture");
  }();
  write_scratch(path, data, size);
  std::vector<ImageMessage> said;
  uint32_t image = kv_LoadImage(path.c_str(), said);
  int width = 0, height = 0;
  kv_GetDIBDims_(image, width, height);
  if (image != 0 && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPicturePixels) __builtin_trap();
  kv_DeleteDIB_(image);
  return 0;
}
