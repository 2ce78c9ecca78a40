// The header of a picture file, read before its pixels.
#ifndef KORVEX_PICTURES_PICTURE_HEADER_H
#define KORVEX_PICTURES_PICTURE_HEADER_H

#include <string>

#include <winport.h>

#include <FreeImage.h>

inline namespace kv_pictures {

// Whether the picture of that type may be decoded: its header (size and depth), read alone by the library or, for
// GIF, DDS, SGI and JPEG 2000, which the library decodes whole even when asked for the header, by this program, must
// stay within the pixel budget (pictures/pixel_budget.h). Otherwise the message that
// says why, with the file's name, or no message for a header that does not read (the library reports that).
bool kv_PictureWithinBudget(FREE_IMAGE_FORMAT type, const char *path, std::string &message);

}  // namespace kv_pictures

#endif
