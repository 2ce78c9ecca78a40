// The data handle calls.
#include <algorithm>
#include <cstring>

#include "dde/data_handles.h"
#include "dde/file_data.h"
#include "dde/instance.h"
#include "dde/wire.h"

using namespace wp::dde;

namespace {

bool fits(uint64_t size) { return size <= kMaxData; }

// Checks the instance, the flags and the size of a new data handle; false (error set) when one is wrong.
bool validNewData(DWORD idInst, DWORD cb, UINT afCmd) {
  if (!findInstance(idInst)) return false;
  if ((afCmd & ~UINT{HDATA_APPOWNED}) != 0) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return false;
  }
  if (!fits(cb)) {
    setError(idInst, DMLERR_MEMORY_ERROR);
    return false;
  }
  return true;
}

HDDEDATA newData(DWORD idInst, SharedBytes bytes, UINT wFmt, UINT afCmd) {
  HDDEDATA h = addData(DataObject{idInst, std::move(bytes), wFmt, (afCmd & HDATA_APPOWNED) != 0});
  if (!h) setError(idInst, DMLERR_MEMORY_ERROR);
  return h;
}

}  // namespace

extern "C" {

// Without source bytes the handle's block is zero and left untouched, to be filled in place with DdeAddData or
// through DdeAccessData. A large block lies in a memory file, which is sent as it is.
HDDEDATA WINAPI DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ, UINT wFmt, UINT afCmd) {
  if (!validNewData(idInst, cb, afCmd)) return nullptr;
  SharedBytes bytes = cb >= kFileDataMinimum ? newFileBlock(cb) : nullptr;
  if (bytes) {
    if (pSrc && !bytes->write(0, pSrc + cbOff, cb)) bytes.reset();
  } else {
    bytes = pSrc ? copyBytes(pSrc + cbOff, cb) : std::make_shared<ByteBuffer>();
  }
  if (!bytes || (pSrc ? !bytes->resize(cb) : !bytes->resizeZeroed(cb))) {
    setError(idInst, DMLERR_MEMORY_ERROR);
    return nullptr;
  }
  return newData(idInst, std::move(bytes), wFmt, afCmd);
}

HDDEDATA WINAPI winport_dde_adopt_data(DWORD idInst, LPBYTE pData, DWORD cb, WINPORT_DDE_RELEASE release, void *context,
                                       UINT wFmt, UINT afCmd) {
  if (!validNewData(idInst, cb, afCmd)) return nullptr;
  if (!pData || !release) {
    setError(idInst, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  auto bytes = std::make_shared<ByteBuffer>();
  HDDEDATA h = newData(idInst, bytes, wFmt, afCmd);
  if (h) bytes->adopt(pData, cb, release, context);  // taken over only by a handle that exists
  return h;
}

HDDEDATA WINAPI DdeAddData(HDDEDATA hData, LPBYTE pSrc, DWORD cb, DWORD cbOff) {
  DataObject *d = findData(hData);
  if (!d) return nullptr;
  if (!pSrc && cb) {
    setError(d->instance, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  const uint64_t end = uint64_t{cbOff} + cb;
  ByteBuffer &b = *d->bytes;
  if (end > b.size() && (!fits(end) || !b.resize(end))) {
    setError(d->instance, DMLERR_MEMORY_ERROR);
    return nullptr;
  }
  if (!b.write(cbOff, pSrc, cb)) {
    setError(d->instance, DMLERR_MEMORY_ERROR);
    return nullptr;
  }
  return hData;
}

DWORD WINAPI DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff) {
  DataObject *d = findData(hData);
  if (!d) return 0;
  const ByteBuffer &b = *d->bytes;
  if (!pDst) return static_cast<DWORD>(b.size());
  if (cbOff > b.size()) {
    setError(d->instance, DMLERR_INVALIDPARAMETER);
    return 0;
  }
  const size_t n = std::min<size_t>(cbMax, b.size() - cbOff);
  if (!b.read(cbOff, pDst, n)) {
    setError(d->instance, DMLERR_MEMORY_ERROR);
    return 0;
  }
  return static_cast<DWORD>(n);
}

LPBYTE WINAPI DdeAccessData(HDDEDATA hData, LPDWORD pcbDataSize) {
  DataObject *d = findData(hData);
  if (!d) return nullptr;
  ByteBuffer &b = *d->bytes;
  if (!b.reserve(1)) {  // an empty block still has an address
    setError(d->instance, DMLERR_MEMORY_ERROR);
    return nullptr;
  }
  uint8_t *bytes = b.data();
  if (!bytes) {
    setError(d->instance, DMLERR_MEMORY_ERROR);
    return nullptr;
  }
  if (pcbDataSize) *pcbDataSize = static_cast<DWORD>(b.size());
  return bytes;
}

BOOL WINAPI DdeUnaccessData(HDDEDATA hData) { return findData(hData) != nullptr; }

BOOL WINAPI DdeFreeDataHandle(HDDEDATA hData) { return freeData(hData); }

}  // extern "C"
