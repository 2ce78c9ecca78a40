// The pictures a document holds, as commands change them: a placed picture removed, every picture released, and the
// plot proportions a background image forces.
#ifndef KORVEX_HELDPICTURES_HELD_PICTURES_H
#define KORVEX_HELDPICTURES_HELD_PICTURES_H

#include "documents/plot_document.h"

inline namespace kv_heldpictures {

// Removes picture n (1..NumPlacedImages) of the document: its picture is released, the later entries move down one
// place, the last entry in use becomes all zero and the count drops by one. Nothing for another n.
void kv_RemovePlacedImage(PlotDocument &doc, int n);

// Releases the document's background image and its placed pictures 1..NumPlacedImages (a picture with flag 0x100
// is a metafile, any other an image).
void kv_DeleteDocumentPictures(PlotDocument &doc);

// The dialog's rule: the plot's width and height follow the proportions of the crop rectangle (or of the whole
// image with full extents); a plot without a user size becomes 8 inches on its longer side.
void kv_ForceBackgroundProportions(PlotDocument &doc);

// The command's rule: the crop rectangle is first brought inside the image (unless full extents), then the fixed
// size keeps its longer side (or becomes 8 inches) and follows the proportions.
void kv_FitPlotToBackground(PlotDocument &doc);

}  // namespace kv_heldpictures

#endif
