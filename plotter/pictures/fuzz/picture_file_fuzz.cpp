// libFuzzer target: any bytes as a picture file loaded through the image library, as InsertImage,
// SetBackgroundImage and the picture dialogs load them. The program's own header readers run here as well, where
// their coverage counts (the loading runs them again in the decoding process). A decoder that stopped short of its
// limits (a crash in the decoding process) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <winport.h>

#include "pictures/image_library.h"
#include "picturefiles/picture_header.h"
#include "picturefiles/pixel_budget.h"
#include "scratch_file.h"

// The decoding process's allocations past its memory limit fail as they do in the plain build, not as errors.
extern "C" const char *__asan_default_options() { return "allocator_may_return_null=1"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = [] {
    winport_set_log_fd(-1);
    return scratch_file("picture");
  }();
  write_scratch(path, data, size);
  const FREE_IMAGE_FORMAT type = FreeImage_GetFileType(path.c_str(), 0);
  if (type != FIF_UNKNOWN && FreeImage_FIFSupportsReading(type)) {
    std::string message;
    PictureSize header;
    kv_PictureWithinBudget(type, path.c_str(), message, header);
  }
  std::vector<ImageMessage> said;
  uint32_t image = kv_LoadImage(path.c_str(), said);
  int width = 0, height = 0;
  kv_GetDIBDims_(image, width, height);
  if (image != 0 && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPicturePixels) __builtin_trap();
  kv_DeleteDIB_(image);
  for (const ImageMessage &m : said)
    if (m.text.find("its decoder stopped") != std::string::npos) __builtin_trap();
  return 0;
}
