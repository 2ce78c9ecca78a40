// Picture formats whose data is the handle of an object of this process in four bytes (CF_BITMAP, CF_METAFILEPICT,
// CF_ENHMETAFILE). Such data travels as the object itself, written by the format's codec; the receiver makes an
// equal object and finds its own handle in the four bytes. A format without a codec cannot travel.
#pragma once

#include <cstdint>
#include "dde/byte_buffer.h"
#include "winport/types.h"

namespace wp::dde {

struct ObjectCodec {
  UINT format;
  // The object written out; null when the handle is not an object of the format.
  SharedBytes (*save)(uint32_t handle);
  // Makes an object from saved bytes; 0 when they do not describe one.
  uint32_t (*load)(const ByteBuffer &bytes);
  // Deletes an object once it has been sent.
  void (*release)(uint32_t handle);
  // The saved bytes on the object's own memory, for an object released once sent: null when its memory cannot
  // travel as it is (save writes them then), or for a format without such memory.
  SharedBytes (*lend)(uint32_t handle);
};

bool isObjectFormat(UINT format);
// The codec of a picture format, or nullptr when there is none.
const ObjectCodec *objectCodec(UINT format);

// bitmap_codec.cpp
extern const ObjectCodec kBitmapCodec;
// metafile_codec.cpp
extern const ObjectCodec kEnhMetaFileCodec;
extern const ObjectCodec kMetaFilePictCodec;

}  // namespace wp::dde
