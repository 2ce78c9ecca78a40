#include "pictures/pictures.h"

#include <algorithm>
#include <cstring>

#include <winport.h>

#include "pictures/image_library.h"
#include "pictures/placed_pictures.h"

inline namespace kv_pictures {

void kv_DeleteMetafilePicture(uint32_t &metafile) {
  if (metafile == 0) return;
  if (!DeleteEnhMetaFile(kv_HandleFrom<HENHMETAFILE>(metafile)))
    winport_log("kv_DeleteMetafilePicture: handle %u names no loaded metafile", metafile);
  metafile = 0;
}

void kv_ReleasePlacedPicture(PlacedImage &entry) {
  if (entry.ImageFlags & kImgMetafile)
    kv_DeleteMetafilePicture(entry.ImageHandle);
  else
    kv_DeleteDIB_(entry.ImageHandle);
}

void kv_RemovePlacedImage(PlotDocument &doc, int n) {
  const int count = std::min(doc.NumPlacedImages, kMaxPlacedImages);
  if (n < 1 || n > count) return;
  kv_ReleasePlacedPicture(doc.PlacedImages[n]);
  for (int i = n; i < count; ++i) doc.PlacedImages[i] = doc.PlacedImages[i + 1];
  std::memset(&doc.PlacedImages[count], 0, sizeof doc.PlacedImages[count]);
  doc.NumPlacedImages = count - 1;
}

void kv_DeleteDocumentPictures(PlotDocument &doc) {
  kv_DeleteDIB_(doc.Background.ImageHandle);
  for (int i = 1; i <= doc.NumPlacedImages && i <= kMaxPlacedImages; ++i) kv_ReleasePlacedPicture(doc.PlacedImages[i]);
}

}  // namespace kv_pictures
