/*
 * Loads pictures through kv_LoadImage or, for metafiles, through Windows, and decides whether
 * messages are shown or handed back as a refusal.
 */
#include "files/picture_files.h"

#include <string>
#include <vector>

#include "pictures/image_library.h"
#include "pictures/placed_pictures.h"
#include "support/messages.h"

inline namespace kv_files {

namespace {

void Show(HWND owner, const std::vector<ImageMessage> &said) {
  for (const ImageMessage &message : said) kv_ReportMessage(owner, message.text.c_str(), message.caption);
}

}  // namespace

void kv_GetDIB_(HWND owner, uint32_t &image, const char *path) {
  std::vector<ImageMessage> said;
  image = kv_LoadImage(path, said);
  Show(owner, said);
}

uint32_t kv_LoadCommandPicture(HWND owner, const char *path, std::string &refusal) {
  std::vector<ImageMessage> said;
  const uint32_t image = kv_LoadImage(path, said);
  // On success refusal stays as the caller passed it; it is cleared only after a failure.
  if (image != 0) {
    Show(owner, said);
    return image;
  }
  refusal.clear();
  for (const ImageMessage &message : said) refusal += (refusal.empty() ? "" : "\n") + message.text;
  // Makes sure that a failure without any message still gives the caller a reason.
  if (refusal.empty()) refusal = std::string("The picture ") + path + " could not be loaded.";
  return 0;
}

uint32_t kv_LoadPlacedPicture(HWND owner, const PlacedImage &entry, std::string *refusal) {
  if (entry.ImageFlags & kImgMetafile) {
    const uint32_t metafile = kv_HandleId(GetEnhMetaFileA(entry.ImagePath));
    // Without refusal, a metafile that cannot be read gives 0 and no message, unlike an image,
    // whose messages kv_GetDIB_ shows.
    if (metafile == 0 && refusal != nullptr)
      *refusal = std::string("The metafile ") + entry.ImagePath + " could not be read.";
    return metafile;
  }
  if (refusal != nullptr) return kv_LoadCommandPicture(owner, entry.ImagePath, *refusal);
  uint32_t image = 0;
  kv_GetDIB_(owner, image, entry.ImagePath);
  return image;
}

}  // namespace kv_files
