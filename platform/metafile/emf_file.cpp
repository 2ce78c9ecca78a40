/*
 * Checks the structure of enhanced metafiles, splits them into records and keeps their bytes
 * behind handles. Bytes from outside have to pass checkEmf first, because the other functions rely
 * on the size fields it tests. Handles then share one constant byte vector, and readers take a
 * reference through enhMetaFileBytes, so deleting a handle does not disturb them.
 */
#include "metafile/emf_file.h"

#include <cstring>

#include "metafile/emf_records.h"
#include "metafile/record_buffer.h"
#include "winport/base.h"

namespace wp::metafile {

static_assert(sizeof(ENHMETAHEADER) == emr::kHeaderSize, "header layout");

HandleStore<EnhMetaFile, HandleKind::EnhMetafile> &enhMetaFiles() {
  static HandleStore<EnhMetaFile, HandleKind::EnhMetafile> store;
  return store;
}

std::string checkEmf(const uint8_t *p, size_t n) {
  constexpr size_t kMinHeader = 88;
  // With 88 bytes present, the fixed header fields read below, the last at offset 64, all lie
  // inside the data.
  if (!p || n < kMinHeader) return "too short for a header";
  SpanReader r(p, n);
  if (r.u32(0) != emr::Header) return "first record is no header";
  const uint32_t headerSize = r.u32(4);
  if (headerSize < kMinHeader || headerSize % 4 || headerSize > n) return "bad header size";
  if (r.u32(40) != emr::kSignature) return "bad signature";
  const uint32_t bytes = r.u32(48);
  if (bytes < headerSize || bytes > n) return "file size field beyond the data";
  const uint32_t nDescription = r.u32(60), offDescription = r.u32(64);
  // The length counts 2-byte characters and is doubled in 64 bits, since 0x80000000 * 2 would wrap
  // to 0 in 32. The offset is compared first so that the subtraction cannot wrap.
  if (nDescription && (offDescription < kMinHeader || offDescription > headerSize ||
                       uint64_t(nDescription) * 2 > headerSize - offDescription))
    return "description outside the header";
  size_t pos = headerSize;
  while (pos < bytes) {
    if (bytes - pos < 8) return "record header cut off";
    const uint32_t type = r.u32(pos), size = r.u32(pos + 4);
    // A size of at least 8 makes each pass advance, and comparing with bytes - pos avoids a sum
    // that might wrap.
    if (size < 8 || size % 4 || size > bytes - pos) return "bad record size";
    if (type == emr::Header) return "second header";
    if (type == emr::Eof) {
      if (size < 20) return "short end record";
      if (pos + size != bytes) return "records after the end record";
      return {};
    }
    pos += size;
  }
  return "no end record";
}

std::vector<EmfRecord> emfRecords(const std::vector<uint8_t> &bytes) {
  std::vector<EmfRecord> out;
  SpanReader r(bytes.data(), bytes.size());
  const uint32_t total = r.u32(48);
  size_t pos = 0;
  while (pos + 8 <= total) {
    const uint32_t type = r.u32(pos), size = r.u32(pos + 4);
    out.push_back(EmfRecord{type, bytes.data() + pos, size});
    // The end record is included before the loop stops. A size below 8 also stops it, as a size of
    // 0 would repeat the same record without end.
    if (type == emr::Eof || size < 8) break;
    pos += size;
  }
  return out;
}

ENHMETAHEADER emfHeader(const std::vector<uint8_t> &bytes) {
  ENHMETAHEADER h{};
  SpanReader r(bytes.data(), bytes.size());
  std::memcpy(&h, bytes.data(), std::min<size_t>(sizeof(h), std::min<size_t>(r.u32(4), bytes.size())));
  return h;
}

MetafileBytes enhMetaFileBytes(HENHMETAFILE h) {
  auto bytes = enhMetaFiles().read(h, [](const EnhMetaFile &mf) { return mf.bytes; });
  if (!bytes) SetLastError(ERROR_INVALID_HANDLE);
  return bytes;
}

HENHMETAFILE addEnhMetaFile(std::vector<uint8_t> bytes) {
  // Trailing bytes past the size the header gives are not part of the metafile.
  SpanReader r(bytes.data(), bytes.size());
  bytes.resize(r.u32(48));
  return addEnhMetaFile(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
}

HENHMETAFILE addEnhMetaFile(MetafileBytes bytes) {
  auto mf = std::make_unique<EnhMetaFile>();
  mf->bytes = std::move(bytes);
  HENHMETAFILE h = enhMetaFiles().add<HENHMETAFILE>(std::move(mf));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

}  // namespace wp::metafile
