/*
 * Turns raw bytes into checked metafiles behind handles and splits them into records for playback.
 * Bytes enter through addWinMetaFile, which lets checkWmf walk them from the header to the end
 * record and stores a copy only if that succeeds. The store is one table shared by the whole
 * process, and readers get shared ownership of the unchanging bytes, so deleting a handle does not
 * disturb them. wmfRecords expects bytes that passed the check, without a placeable header.
 */
#include "metafile/wmf_file.h"

#include "metafile/record_buffer.h"
#include "metafile/wmf_records.h"
#include "winport/base.h"

namespace wp::metafile {

HandleStore<WinMetaFile, HandleKind::Metafile> &winMetaFiles() {
  static HandleStore<WinMetaFile, HandleKind::Metafile> store;
  return store;
}

std::string checkWmf(const uint8_t *p, size_t n, size_t *metafileAt, Placeable *placeable) {
  if (!p) return "no data";
  SpanReader r(p, n);
  size_t at = 0;
  if (n >= 4 && r.u32(0) == meta::kPlaceableKey) {
    if (n < meta::kPlaceableSize) return "placeable header cut off";
    uint16_t sum = 0;
    // The eleventh word must equal the XOR of the ten before it.
    for (size_t i = 0; i < 10; ++i) sum ^= r.u16(2 * i);
    if (sum != r.u16(20)) return "placeable header checksum";
    Placeable pl;
    pl.box = RECT{r.i16(6), r.i16(8), r.i16(10), r.i16(12)};
    pl.unitsPerInch = r.u16(14);
    if (pl.unitsPerInch == 0 || pl.box.right == pl.box.left || pl.box.bottom == pl.box.top)
      return "placeable header box or units";
    if (placeable) *placeable = pl;
    at = meta::kPlaceableSize;
  }
  if (n - at < meta::kHeaderSize) return "too short for a header";
  const uint16_t type = r.u16(at), headerWords = r.u16(at + 2), version = r.u16(at + 4);
  if ((type != 1 && type != 2) || headerWords != meta::kHeaderSize / 2 || (version != 0x0100 && version != 0x0300))
    return "bad header";
  // The field counts words from the metafile header on. Doubling in 64 bits cannot wrap, whereas
  // in 32 bits 0x80000001 words would become 2 bytes.
  const uint64_t bytes = uint64_t(r.u32(at + 6)) * 2;
  if (bytes < meta::kHeaderSize + 6 || bytes > n - at) return "size field beyond the data";
  size_t pos = at + meta::kHeaderSize;
  const size_t stop = at + bytes;
  while (pos < stop) {
    if (stop - pos < 6) return "record cut off";
    const uint64_t size = uint64_t(r.u32(pos)) * 2;
    // A record holds at least its size and function, 6 bytes. The minimum also makes the walk
    // advance, since a size of 0 would loop forever.
    if (size < 6 || size > stop - pos) return "bad record size";
    if (r.u16(pos + 4) == meta::Eof) {
      if (metafileAt) *metafileAt = at;
      return {};
    }
    pos += size;
  }
  return "no end record";
}

std::shared_ptr<const std::vector<uint8_t>> winMetaFileBytes(HMETAFILE h) {
  auto bytes = winMetaFiles().read(h, [](const WinMetaFile &mf) { return mf.bytes; });
  if (!bytes) SetLastError(ERROR_INVALID_HANDLE);
  return bytes;
}

HMETAFILE addWinMetaFile(const uint8_t *p, size_t n) {
  size_t at = 0;
  Placeable pl;
  if (const std::string why = checkWmf(p, n, &at, &pl); !why.empty()) {
    winport_log("metafile refused: %s", why.c_str());
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  auto mf = std::make_unique<WinMetaFile>();
  SpanReader r(p + at, n - at);
  // Copies just what the size field covers, so a placeable header in front and stray bytes behind
  // are dropped.
  mf->bytes = std::make_shared<const std::vector<uint8_t>>(p + at, p + at + size_t(r.u32(6)) * 2);
  if (at) mf->placeable = pl;
  HMETAFILE h = winMetaFiles().add<HMETAFILE>(std::move(mf));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

// The records point into the given bytes, so that vector must outlive the result. The end record
// is included.
std::vector<WmfRecord> wmfRecords(const std::vector<uint8_t> &bytes) {
  std::vector<WmfRecord> out;
  SpanReader r(bytes.data(), bytes.size());
  size_t pos = meta::kHeaderSize;
  while (pos + 6 <= bytes.size()) {
    const size_t size = size_t(r.u32(pos)) * 2;
    const uint16_t function = r.u16(pos + 4);
    if (size < 6 || size > bytes.size() - pos) break;
    out.push_back(WmfRecord{function, bytes.data() + pos, size});
    if (function == meta::Eof) break;
    pos += size;
  }
  return out;
}

}  // namespace wp::metafile
