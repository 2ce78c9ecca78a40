// Picture files loaded for a person: the image library's loading, with what it has to say shown over the owner (or
// written to the error log in command mode).
#ifndef KORVEX_FILES_PICTURE_FILES_H
#define KORVEX_FILES_PICTURE_FILES_H

#include <cstdint>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_files {

// Loads the picture file into the field: the new image, or 0 after "File not found: %s" or "Unknown or
// unsupported file type for %s" (caption "Korvex: Image") or FreeImage's own message, each over the owner.
void kv_GetDIB_(HWND owner, uint32_t &image, const char *path);

// The picture file of the entry loaded as its flags say: an enhanced metafile with flag 0x100, else an image (the
// image library's messages over the owner). 0 when it cannot be loaded.
uint32_t kv_LoadPlacedPicture(HWND owner, const PlacedImage &entry);

}  // namespace kv_files

#endif
