/*
 * Keeps loaded pictures in a table from id to FreeImage bitmap, which one mutex guards, and
 * answers questions about them by id. Loading checks the file, has it decoded apart and enters the
 * result under a new id; deleting frees the bitmap and clears the caller's field. Drawing asks for
 * a part at a size and gets either the table's bitmap or a resampled copy from a small per-thread
 * cache. Messages from FreeImage go to the log and to whichever list was named last.
 */
#include "pictures/image_library.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "pictures/image_store.h"
#include "pictures/decode_apart.h"
#include "pictures/prepared_picture.h"
#include "picturefiles/picture_header.h"
#include "support/user_file.h"

inline namespace kv_pictures {

namespace {

std::vector<ImageMessage> *g_ImageMessages = nullptr;  // where FreeImage's messages go, besides the log
std::unordered_map<uint32_t, HeldImage> g_Images;
std::mutex g_ImagesLock;  // the images are looked up by a print drawn beside the message loop as well
uint32_t g_LastImageId = 0;

// The copies of each image at the sizes it was drawn at last, the latest first: a document drawn at one size in its
// window and at another for a picture or a print redraws from copies it has.
struct ScaledCopy {
  PicturePart part;
  int width = 0, height = 0;
  bool picked = false;
  FIBITMAP *bitmap = nullptr;
};
constexpr size_t kKeptSizes = 4;

// Each thread that draws keeps its own copies, freed as it ends: a print drawn beside the message loop frees none of
// the loop's, nor the loop one of the print's.
struct ScaledCopies {
  std::unordered_map<uint32_t, std::vector<ScaledCopy>> images;
  ~ScaledCopies() {
    for (const auto &[image, copies] : images)
      for (const ScaledCopy &copy : copies) FreeImage_Unload(copy.bitmap);
  }
};
thread_local ScaledCopies t_ScaledCopies;

void DropScaledCopies(uint32_t image) {
  const auto found = t_ScaledCopies.images.find(image);
  if (found == t_ScaledCopies.images.end()) return;
  for (const ScaledCopy &copy : found->second) FreeImage_Unload(copy.bitmap);
  t_ScaledCopies.images.erase(found);
}

// Gives 0 so that a failed load can return it directly. The format must take exactly one string;
// text past 511 characters is cut off.
uint32_t Refuse(std::vector<ImageMessage> &said, const char *format, const char *path) {
  char text[512];
  std::snprintf(text, sizeof text, format, path);
  said.push_back({text, kImageFileCaption});
  return 0;
}

}  // namespace

// The lock covers only the lookup, not the use of the result. The pointer outlasts later loads,
// since an unordered_map does not move its elements when it grows, but it ends when kv_DeleteDIB_
// erases the image.
const HeldImage *kv_HeldImage(uint32_t image) {
  const std::lock_guard<std::mutex> held(g_ImagesLock);
  const auto found = g_Images.find(image);
  return found == g_Images.end() ? nullptr : &found->second;
}

FIBITMAP *kv_ImageBitmap(uint32_t image) {
  const HeldImage *held = kv_HeldImage(image);
  return held != nullptr ? held->drawn : nullptr;
}

// The bitmap given back belongs to the table or to this thread's cache, so the caller must not
// unload it. A cached one may be freed by a later call for the same image that needs a new copy.
FIBITMAP *kv_ImageAtSize(uint32_t image, const PicturePart &part, int width, int height, bool picked) {
  FIBITMAP *bitmap = kv_ImageBitmap(image);
  if (bitmap == nullptr || width <= 0 || height <= 0) return nullptr;
  const unsigned partWidth = part.right - part.left, partHeight = part.bottom - part.top;
  // One side too large is enough: a 400 x 100 part drawn at 200 x 300 is resampled to 200 x 300. A
  // 100 x 80 part drawn at 500 x 400 is kept at 100 x 80, so every larger draw of it finds the
  // same copy.
  const bool larger = partWidth > static_cast<unsigned>(width) || partHeight > static_cast<unsigned>(height);
  const PicturePart whole = kv_WholePicture(bitmap);
  const bool all = part.left == 0 && part.top == 0 && part.right == whole.right && part.bottom == whole.bottom;
  if (all && !larger) return bitmap;
  // A part not larger than it is drawn is copied at its own size.
  if (!larger) width = static_cast<int>(partWidth), height = static_cast<int>(partHeight);
  std::vector<ScaledCopy> &copies = t_ScaledCopies.images[image];
  for (auto copy = copies.begin(); copy != copies.end(); ++copy)
    if (copy->part.left == part.left && copy->part.top == part.top && copy->part.right == part.right &&
        copy->part.bottom == part.bottom && copy->width == width && copy->height == height && copy->picked == picked) {
      // Moves the hit to the front and the ones before it back by one: A, B, C with a hit on C
      // becomes C, A, B. The last entry is thus the one unused the longest, which is dropped when
      // room is needed.
      std::rotate(copies.begin(), copy, copy + 1);
      return copies.front().bitmap;
    }
  FIBITMAP *made =
      kv_ResampledPicture(bitmap, part, static_cast<unsigned>(width), static_cast<unsigned>(height), picked);
  if (made == nullptr) {
    winport_log("kv_ImageAtSize: no %d x %d copy of image %u; it is drawn from the whole", width, height, image);
    return nullptr;
  }
  if (copies.size() == kKeptSizes) {
    FreeImage_Unload(copies.back().bitmap);
    copies.pop_back();
  }
  copies.insert(copies.begin(), ScaledCopy{part, width, height, picked, made});
  return made;
}

void kv_FreeImageMessage(FREE_IMAGE_FORMAT, const char *message) {
  winport_log("The image library says: %s", message);
  if (g_ImageMessages != nullptr) g_ImageMessages->push_back({message, kImageLibraryCaption});
}

// The list is borrowed, not copied: it must outlive its use here, or another call must replace it
// first. Functions that have no list to fill pass nullptr, which also lets go of an earlier one.
void kv_WatchFreeImage(std::vector<ImageMessage> *said) {
  g_ImageMessages = said;
  FreeImage_SetOutputMessage(kv_FreeImageMessage);
}

uint32_t kv_LoadImage(const char *path, std::vector<ImageMessage> &said) {
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return Refuse(said, "File not found: %s", path);
  // A pipe or a device would hold the decoder until a writer came.
  const std::string refusal =
      kv_UserFileRefusal(kv_CheckUserFile(path, UINT64_MAX), "picture", path, UINT64_MAX, "not loaded");
  if (!refusal.empty()) {
    said.push_back({refusal, nullptr});
    return 0;
  }
  PictureFacts facts;
  FIBITMAP *bitmap = kv_DecodeApart(path, said, facts);
  if (bitmap == nullptr) return 0;
  // Taken only after the decoding, so that a slow file does not hold up lookups from other
  // threads.
  const std::lock_guard<std::mutex> held(g_ImagesLock);
  // After 4294967295 the counter wraps to 0, which means no image and is skipped, as are ids still
  // in use.
  do ++g_LastImageId;
  while (g_LastImageId == 0 || g_Images.count(g_LastImageId) != 0);
  g_Images[g_LastImageId] =
      HeldImage{bitmap, static_cast<int>(facts.width), static_cast<int>(facts.height), static_cast<int>(facts.bpp)};
  return g_LastImageId;
}

void kv_GetDIBDims_(const uint32_t &image, int &width, int &height) {
  kv_WatchFreeImage(nullptr);
  const HeldImage *held = kv_HeldImage(image);
  width = held != nullptr ? held->width : 0;
  height = held != nullptr ? held->height : 0;
}

int kv_GetBPP_(const uint32_t &image) {
  const HeldImage *held = kv_HeldImage(image);
  return held != nullptr ? held->bpp : 0;
}

void kv_GetBkColor_(const uint32_t &image, RGBQUAD &color) {
  // Set first, so that it stands when neither source below gives a colour. A palette entry keeps
  // its own reserved byte.
  color = RGBQUAD{255, 255, 255, 255};
  FIBITMAP *bitmap = kv_ImageBitmap(image);
  if (bitmap == nullptr) return;
  const int index = FreeImage_GetTransparentIndex(bitmap);
  const RGBQUAD *palette = FreeImage_GetPalette(bitmap);
  // The depth tested is the one the file gave, while index and palette come from the bitmap drawn
  // from, so both are checked as well.
  if (kv_GetBPP_(image) == 8 && index >= 0 && palette != nullptr) {
    color = palette[index];
  } else if (FreeImage_HasBackgroundColor(bitmap) && FreeImage_GetBackgroundColor(bitmap, &color)) {
    color.rgbReserved = 0;
  }
}

BOOL kv_SetTransparentColor_(uint32_t &image, RGBQUAD color) {
  FIBITMAP *bitmap = kv_ImageBitmap(image);
  return bitmap != nullptr ? FreeImage_SetBackgroundColor(bitmap, &color) : FALSE;
}

void kv_DeleteDIB_(uint32_t &image) {
  if (image == 0) return;
  kv_WatchFreeImage(nullptr);
  // The lookup takes the lock itself, and std::mutex cannot be locked twice by one thread, so the
  // lock below comes only after it.
  if (FIBITMAP *bitmap = kv_ImageBitmap(image)) {
    DropScaledCopies(image);
    FreeImage_Unload(bitmap);
    const std::lock_guard<std::mutex> held(g_ImagesLock);
    g_Images.erase(image);
  } else {
    winport_log("kv_DeleteDIB_: handle %u names no loaded image", image);
  }
  // Cleared for an unknown id too, so a second call with the same field does nothing.
  image = 0;
}

int kv_LoadedImageCount() {
  const std::lock_guard<std::mutex> held(g_ImagesLock);
  return static_cast<int>(g_Images.size());
}

}  // namespace kv_pictures
