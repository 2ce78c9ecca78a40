// Picture files loaded for a person: the image library's loading, with what it has to say shown over the owner (or
// written to the error log in command mode).
#ifndef KORVEX_FILES_PICTURE_FILES_H
#define KORVEX_FILES_PICTURE_FILES_H

#include <cstdint>
#include <string>

#include <winport.h>

#include "documents/plot_document.h"

inline namespace kv_files {

// Loads the picture file into the field: the new image, or 0 after "File not found: %s" or "Unknown or
// unsupported file type for %s" (caption "Korvex: Image") or FreeImage's own message, each over the owner.
void kv_GetDIB_(HWND owner, uint32_t &image, const char *path);

// Loads the picture file for a command word: the new image, or 0 with what the loading had to say in refusal (its
// messages, a line each), for the word to refuse with. What a picture that loads had to say is shown as kv_GetDIB_
// shows it.
uint32_t kv_LoadCommandPicture(HWND owner, const char *path, std::string &refusal);

// The picture file of the entry loaded as its flags say: an enhanced metafile with flag 0x100, else an image (the
// image library's messages over the owner). 0 when it cannot be loaded; then, with refusal given, why is written
// there and nothing is shown.
uint32_t kv_LoadPlacedPicture(HWND owner, const PlacedImage &entry, std::string *refusal = nullptr);

}  // namespace kv_files

#endif
