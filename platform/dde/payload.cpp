/*
 * Turns a data handle's bytes into those sent, and received ones back. Other formats pass through
 * as the same buffer; for a picture the codec writes out the object itself, and kObject tells the
 * receiver to rebuild it. releaseSentObject must follow outgoingBytes, since it deletes the object
 * that one reads.
 */
#include "dde/payload.h"

#include <cstring>

#include "dde/objects.h"
#include "dde/wire.h"

namespace wp::dde {
namespace {

// The object handle a picture format's data holds, or 0.
uint32_t objectHandle(const DataObject &data) {
  uint32_t h = 0;
  if (data.bytes->size() >= sizeof h) std::memcpy(&h, data.bytes->data(), sizeof h);
  return h;
}

}  // namespace

SharedBytes outgoingBytes(const DataObject &data, UINT format, uint32_t &flags) {
  if (!isObjectFormat(format)) return data.bytes;
  const ObjectCodec *codec = objectCodec(format);
  const uint32_t handle = objectHandle(data);
  if (!codec) return nullptr;
  // An app-owned object outlives the sending, so its memory is not lent; save writes it out
  // instead.
  SharedBytes saved = handle && codec->lend && !data.appOwned ? codec->lend(handle) : nullptr;
  // A handle of 0 travels as an empty block, which incomingBytes turns into a handle of 0 again.
  if (!saved) saved = handle ? codec->save(handle) : std::make_shared<ByteBuffer>();
  if (!saved) return nullptr;
  flags |= kObject;
  return saved;
}

void releaseSentObject(const DataObject &data, UINT format) {
  const ObjectCodec *codec = objectCodec(format);
  const uint32_t handle = objectHandle(data);
  if (codec && handle && !data.appOwned) codec->release(handle);
}

SharedBytes incomingBytes(const SharedBytes &wire, UINT format, uint32_t flags) {
  if (!(flags & kObject)) return wire;
  const ObjectCodec *codec = objectCodec(format);
  const uint32_t handle = codec && wire && wire->size() ? codec->load(*wire) : 0;
  return copyBytes(&handle, sizeof handle);
}

}  // namespace wp::dde
