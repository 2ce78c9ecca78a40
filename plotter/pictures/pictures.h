// Release of the pictures a document holds.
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

// Removes picture n (1..NumPlacedImages) of the document: its picture is released, the later entries move down one
// place, the last entry in use becomes all zero and the count drops by one. Nothing for another n.
void kv_RemovePlacedImage(PlotDocument &doc, int n);

// Releases the document's background image and its placed pictures 1..NumPlacedImages (a picture with flag 0x100
// is a metafile, any other an image).
void kv_DeleteDocumentPictures(PlotDocument &doc);

}  // namespace kv_pictures

#endif
