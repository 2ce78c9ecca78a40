// Release of pictures: a loaded metafile, a placed picture's.
#ifndef KORVEX_PICTURES_PICTURES_H
#define KORVEX_PICTURES_PICTURES_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"
#include "pictures/image_library.h"  // kv_DeleteDIB_

inline namespace kv_pictures {

// Deletes an enhanced-metafile handle and sets it to 0; nothing for 0.
void kv_DeleteMetafilePicture(uint32_t &metafile);

// Releases the entry's picture as its flags say and sets its handle to 0.
void kv_ReleasePlacedPicture(PlacedImage &entry);

}  // namespace kv_pictures

#endif
