// The sizers of the picture types whose size the image library learns only while it decodes them: each walks the
// file's structure the way the library will and gives what it will decode, or why it must not be asked to.
#ifndef KORVEX_PICTUREFILES_PICTURE_SIZERS_H
#define KORVEX_PICTUREFILES_PICTURE_SIZERS_H

#include <string>
#include <vector>

#include "picturefiles/picture_bytes.h"
#include "picturefiles/picture_size.h"

inline namespace kv_picturefiles {

// GIF: the logical screen and the first image descriptor, wherever it stands in the file.
SizeReading kv_GifSize(PictureBytes &file);

// JPEG: the first frame header, read here because the library, asked for the header of a progressive picture,
// decodes all its scans; and the thumbnails of its Exif data, which the library decodes too.
SizeReading kv_JpegSize(PictureBytes &file);

// Where a picture stored inside a picture file lies.
struct PicturePlace {
  uint64_t start = 0, size = 0;
};

// Empty when the JPEG streams at the places, the thumbnails that the library decodes while it reads a picture and
// never shows, keep within what thumbnails may cost (pixel_budget.h); else the fault.
std::string kv_ThumbnailFault(PictureBytes &file, const std::vector<PicturePlace> &places);

// JPEG 2000: the SIZ marker of the code stream, which a container (`boxed`) holds in its first code stream box; its
// samples and tiles are costed too.
SizeReading kv_Jpeg2000Size(PictureBytes &file, bool boxed);

// IFF (ILBM and PBM): every bitmap header up to the body decoded; a chunk or a packed body past the file's end,
// which the library would read on for ever, is refused.
SizeReading kv_IffSize(PictureBytes &file);

// MNG and JNG: the first embedded PNG stream, or the JNG's JPEG stream and its alpha channel; a chunk past the
// file's end is refused.
SizeReading kv_MngSize(PictureBytes &file);

// XBM: the width and height defined before the bits, whose hexadecimal values must all be in the file.
SizeReading kv_XbmSize(PictureBytes &file);

// OpenEXR: the data window of a single-part header whose every attribute has its type's own size, and the tile
// table of a tiled picture.
SizeReading kv_ExrSize(PictureBytes &file);

// PSD and PSB: the header, the JPEG thumbnails of the image resources, and the packed rows of the merged picture
// against the width (the library writes a row that unpacks past its width out of its buffer).
SizeReading kv_PsdSize(PictureBytes &file);

// DDS and SGI: fixed headers.
SizeReading kv_DdsSize(PictureBytes &file);
SizeReading kv_SgiSize(PictureBytes &file);

}  // namespace kv_picturefiles

#endif
