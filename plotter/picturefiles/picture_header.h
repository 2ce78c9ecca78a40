// The size of a picture file, read before its pixels are decoded.
#ifndef KORVEX_PICTUREFILES_PICTURE_HEADER_H
#define KORVEX_PICTUREFILES_PICTURE_HEADER_H

#include <string>

#include <winport.h>

#include <FreeImage.h>

#include "picturefiles/picture_size.h"

inline namespace kv_picturefiles {

// Whether the picture of that type may be decoded: what it decodes to must stay within the pixel budget
// (picturefiles/pixel_budget.h). For the types the library can read without their pixels the library reads the
// header; for the others, which it sizes only while decoding, and for OpenEXR, whose header it trusts, this program
// reads the structure the library will decode. A type that cannot be sized before it is decoded is refused.
// Otherwise the message that says why, with the file's name, or no message for a header the library cannot read
// (it reports that). The size found is written to size.
bool kv_PictureWithinBudget(FREE_IMAGE_FORMAT type, const char *path, std::string &message, PictureSize &size);

}  // namespace kv_picturefiles

#endif
