// CF_ENHMETAFILE objects travel as the metafile's bytes; CF_METAFILEPICT objects (a global block holding a
// METAFILEPICT) as the picture's mapping mode and extent followed by the Windows metafile's bytes.
#include <cstring>

#include "base/handle_table.h"
#include "dde/objects.h"
#include "winport/clipformats.h"
#include "winport/memory.h"
#include "winport/metafile.h"

namespace wp::dde {
namespace {

bool saveEnhMetaFile(uint32_t handle, std::string &out) {
  const HENHMETAFILE h = makeHandle<HENHMETAFILE>(handle);
  const UINT size = GetEnhMetaFileBits(h, 0, nullptr);
  if (!size) return false;
  out.resize(size);
  return GetEnhMetaFileBits(h, size, reinterpret_cast<BYTE *>(out.data())) == size;
}

uint32_t loadEnhMetaFile(const uint8_t *bytes, size_t size) {
  return handleId(SetEnhMetaFileBits(static_cast<UINT>(size), bytes));
}

void releaseEnhMetaFile(uint32_t handle) { DeleteEnhMetaFile(makeHandle<HENHMETAFILE>(handle)); }

struct SavedPicture {
  int32_t mm, xExt, yExt;
};

// The METAFILEPICT of a global block, or false when the block holds none.
bool pictureOf(uint32_t handle, METAFILEPICT &pict) {
  const HGLOBAL block = makeHandle<HGLOBAL>(handle);
  if (GlobalSize(block) < sizeof pict) return false;
  const void *p = GlobalLock(block);
  if (!p) return false;
  std::memcpy(&pict, p, sizeof pict);
  GlobalUnlock(block);
  return true;
}

bool savePicture(uint32_t handle, std::string &out) {
  METAFILEPICT pict;
  if (!pictureOf(handle, pict)) return false;
  const HMETAFILE mf = makeHandle<HMETAFILE>(pict.hMF);
  const UINT size = GetMetaFileBitsEx(mf, 0, nullptr);
  if (!size) return false;
  const SavedPicture head{pict.mm, pict.xExt, pict.yExt};
  out.assign(reinterpret_cast<const char *>(&head), sizeof head);
  out.resize(sizeof head + size);
  return GetMetaFileBitsEx(mf, size, out.data() + sizeof head) == size;
}

uint32_t loadPicture(const uint8_t *bytes, size_t size) {
  SavedPicture head;
  if (size <= sizeof head) return 0;
  std::memcpy(&head, bytes, sizeof head);
  const HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(size - sizeof head), bytes + sizeof head);
  if (!mf) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(METAFILEPICT));
  void *p = block ? GlobalLock(block) : nullptr;
  if (!p) {
    if (block) GlobalFree(block);
    DeleteMetaFile(mf);
    return 0;
  }
  const METAFILEPICT pict{head.mm, head.xExt, head.yExt, handleId(mf)};
  std::memcpy(p, &pict, sizeof pict);
  GlobalUnlock(block);
  return handleId(block);
}

void releasePicture(uint32_t handle) {
  METAFILEPICT pict;
  if (pictureOf(handle, pict)) DeleteMetaFile(makeHandle<HMETAFILE>(pict.hMF));
  GlobalFree(makeHandle<HGLOBAL>(handle));
}

}  // namespace

const ObjectCodec kEnhMetaFileCodec{CF_ENHMETAFILE, saveEnhMetaFile, loadEnhMetaFile, releaseEnhMetaFile};
const ObjectCodec kMetaFilePictCodec{CF_METAFILEPICT, savePicture, loadPicture, releasePicture};

}  // namespace wp::dde
