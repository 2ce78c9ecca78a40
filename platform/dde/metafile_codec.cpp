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

// A block of `size` bytes in memory, its address ready for writing; null when memory runs out.
SharedBytes memoryBlock(size_t size) {
  auto out = std::make_shared<ByteBuffer>();
  if (!out->reserve(size)) return nullptr;
  out->setSizeWithin(size);
  return out;
}

SharedBytes saveEnhMetaFile(uint32_t handle) {
  const HENHMETAFILE h = makeHandle<HENHMETAFILE>(handle);
  const UINT size = GetEnhMetaFileBits(h, 0, nullptr);
  SharedBytes out = size ? memoryBlock(size) : nullptr;
  return out && GetEnhMetaFileBits(h, size, out->data()) == size ? out : nullptr;
}

uint32_t loadEnhMetaFile(const ByteBuffer &bytes) {
  const uint8_t *data = bytes.data();
  return data ? handleId(SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), data)) : 0;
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

SharedBytes savePicture(uint32_t handle) {
  METAFILEPICT pict;
  if (!pictureOf(handle, pict)) return nullptr;
  const HMETAFILE mf = makeHandle<HMETAFILE>(pict.hMF);
  const UINT size = GetMetaFileBitsEx(mf, 0, nullptr);
  SharedBytes out = size ? memoryBlock(sizeof(SavedPicture) + size) : nullptr;
  if (!out) return nullptr;
  const SavedPicture head{pict.mm, pict.xExt, pict.yExt};
  std::memcpy(out->data(), &head, sizeof head);
  return GetMetaFileBitsEx(mf, size, out->data() + sizeof head) == size ? out : nullptr;
}

uint32_t loadPicture(const ByteBuffer &saved) {
  SavedPicture head;
  const uint8_t *bytes = saved.data();
  const size_t size = saved.size();
  if (!bytes || size <= sizeof head) return 0;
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

const ObjectCodec kEnhMetaFileCodec{CF_ENHMETAFILE, saveEnhMetaFile, loadEnhMetaFile, releaseEnhMetaFile, nullptr};
const ObjectCodec kMetaFilePictCodec{CF_METAFILEPICT, savePicture, loadPicture, releasePicture, nullptr};

}  // namespace wp::dde
