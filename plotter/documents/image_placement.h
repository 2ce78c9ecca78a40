// Where a placed picture may stand: the rule the command that places it and the settings file that holds it share.
#ifndef KORVEX_DOCUMENTS_IMAGE_PLACEMENT_H
#define KORVEX_DOCUMENTS_IMAGE_PLACEMENT_H

#include <string>

#include "documents/document_subrecords.h"

inline namespace kv_documents {

// What is wrong with the entry's placement, or nothing when it can be drawn: an anchor on the page and the sizes
// in inches within the page limit, a data anchor within the data range, an opacity of 0..255.
std::string kv_ImagePlacementFault(const PlacedImage &entry);

}  // namespace kv_documents

#endif
