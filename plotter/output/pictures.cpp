#include "output/pictures.h"

#include <winport.h>

// Images are global memory blocks holding a DIB; the image loader that makes them comes with the pictures.
void kv_DeleteDIB_(uint32_t &image) {
  if (image == 0) return;
  GlobalFree(UlongToHandle(image));
  image = 0;
}

// Enhanced metafiles come with the metafile layer; until then no such handle is made.
void kv_DeleteMetafilePicture(uint32_t &metafile) { metafile = 0; }
