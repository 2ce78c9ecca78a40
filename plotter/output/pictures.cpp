#include "output/pictures.h"

#include <winport.h>

// Images are made only by the image loader, and metafile pictures only by the metafile reader; neither exists in
// this program yet, so no handle it holds can name one. A non-zero handle is therefore not released: the call
// says so in the log and leaves the field as it was, as a failed release does.
void kv_DeleteDIB_(uint32_t &image) {
  if (image == 0) return;
  winport_log("kv_DeleteDIB_: handle %u names no loaded image; not released", image);
}

void kv_DeleteMetafilePicture(uint32_t &metafile) {
  if (metafile == 0) return;
  winport_log("kv_DeleteMetafilePicture: handle %u names no loaded metafile; not released", metafile);
}

void kv_DeleteDocumentPictures(PlotDocument &doc) {
  kv_DeleteDIB_(doc.Background.ImageHandle);
  for (int i = 1; i <= doc.NumPlacedImages && i <= kMaxPlacedImages; ++i) {
    PlacedImage &image = doc.PlacedImages[i];
    if (image.ImageFlags & 0x100)
      kv_DeleteMetafilePicture(image.ImageHandle);
    else
      kv_DeleteDIB_(image.ImageHandle);
  }
}
