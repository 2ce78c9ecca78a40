/*
 * Frees a picture through the side that made its handle, metafiles through the platform and
 * bitmaps through the image library.
 */
#include "pictures/pictures.h"

#include <winport.h>

#include "pictures/image_library.h"
#include "pictures/placed_pictures.h"

inline namespace kv_pictures {

void kv_DeleteMetafilePicture(uint32_t &metafile) {
  if (metafile == 0) return;
  // A failed delete is only logged; the handle is cleared all the same, so it is not tried again.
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

}  // namespace kv_pictures
