#include "files/picture_files.h"

#include <vector>

#include "pictures/image_library.h"
#include "pictures/placed_pictures.h"
#include "support/messages.h"

inline namespace kv_files {

void kv_GetDIB_(HWND owner, uint32_t &image, const char *path) {
  std::vector<ImageMessage> said;
  image = kv_LoadImage(path, said);
  for (const ImageMessage &message : said) kv_ReportMessage(owner, message.text.c_str(), message.caption);
}

uint32_t kv_LoadPlacedPicture(HWND owner, const PlacedImage &entry) {
  if (entry.ImageFlags & kImgMetafile) return kv_HandleId(GetEnhMetaFileA(entry.ImagePath));
  uint32_t image = 0;
  kv_GetDIB_(owner, image, entry.ImagePath);
  return image;
}

}  // namespace kv_files
