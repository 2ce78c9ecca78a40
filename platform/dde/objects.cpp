/*
 * Finds a picture format's codec in a small table; isObjectFormat names its formats separately, so
 * a new picture format needs both changed.
 */
#include "dde/objects.h"

#include "winport/clipformats.h"

namespace wp::dde {
namespace {

// The codecs of the picture formats.
const ObjectCodec *const kCodecs[] = {&kBitmapCodec, &kEnhMetaFileCodec, &kMetaFilePictCodec};

}  // namespace

bool isObjectFormat(UINT format) {
  return format == CF_BITMAP || format == CF_METAFILEPICT || format == CF_ENHMETAFILE;
}

const ObjectCodec *objectCodec(UINT format) {
  for (const ObjectCodec *c : kCodecs)
    if (c->format == format) return c;
  return nullptr;
}

}  // namespace wp::dde
