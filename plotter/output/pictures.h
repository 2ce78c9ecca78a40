// Release of the pictures a document holds.
#ifndef KORVEX_OUTPUT_PICTURES_H
#define KORVEX_OUTPUT_PICTURES_H

#include <cstdint>

#include "documents/plot_document.h"
#include "pictures/image_library.h"  // kv_DeleteDIB_

// Deletes an enhanced-metafile handle and sets it to 0; nothing for 0.
void kv_DeleteMetafilePicture(uint32_t &metafile);

// Releases the document's background image and its placed pictures 1..NumPlacedImages (a picture with flag 0x100
// is a metafile, any other an image).
void kv_DeleteDocumentPictures(PlotDocument &doc);

#endif
