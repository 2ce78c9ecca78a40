// Save As into picture files: a document as a placeable Windows metafile (.wmf) or an enhanced metafile
// (.emf), each written to the current FileName through a file beside it that is moved over it once complete.
#ifndef KORVEX_SAVING_METAFILE_FILES_H
#define KORVEX_SAVING_METAFILE_FILES_H

#include <cstdint>
#include <string>

#include <winport.h>

inline namespace kv_saving {

// The 22-byte header of a placeable metafile of the frame (0.01 mm, 2540 to the inch) with its checksum.
std::string kv_PlaceableHeader(const RECT &frame);

// Document n into the current FileName. 0 written (also when the document has no curves or is a shaded contour plot for
// .emf, when nothing is written); otherwise the I/O status of the failure (the target is left as it was). Both drop the
// document's cached bitmap and redraw its window.
int kv_WritePlaceableMetafile(int n);
int kv_WriteEnhMetafile(int n);

}  // namespace kv_saving

#endif
