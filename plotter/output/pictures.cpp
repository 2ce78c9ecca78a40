/*
 * Frees a document's background and placed pictures, each handle by the deleter for its kind.
 */
#include "output/pictures.h"

#include <winport.h>

#include "pictures/image_library.h"

void kv_DeleteMetafilePicture(uint32_t &metafile) {
  if (metafile == 0) return;
  if (!DeleteEnhMetaFile(kv_HandleFrom<HENHMETAFILE>(metafile)))
    winport_log("kv_DeleteMetafilePicture: handle %u names no loaded metafile", metafile);
  // Cleared even after a failed deletion, so a repeated call does nothing.
  metafile = 0;
}

void kv_DeleteDocumentPictures(PlotDocument &doc) {
  kv_DeleteDIB_(doc.Background.ImageHandle);
  // Slots count from 1 and stop at kMaxPlacedImages, however large the count.
  for (int i = 1; i <= doc.NumPlacedImages && i <= kMaxPlacedImages; ++i) {
    PlacedImage &image = doc.PlacedImages[i];
    if (image.ImageFlags & 0x100)
      kv_DeleteMetafilePicture(image.ImageHandle);
    else
      kv_DeleteDIB_(image.ImageHandle);
  }
}
