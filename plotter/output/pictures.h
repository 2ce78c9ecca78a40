// Release of the pictures a document holds.
#ifndef KORVEX_OUTPUT_PICTURES_H
#define KORVEX_OUTPUT_PICTURES_H

#include <cstdint>

// Releases an image handle and sets it to 0; nothing for 0.
void kv_DeleteDIB_(uint32_t &image);
// Deletes an enhanced-metafile handle and sets it to 0; nothing for 0.
void kv_DeleteMetafilePicture(uint32_t &metafile);

#endif
