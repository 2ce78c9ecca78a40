// Enhanced metafiles behind HENHMETAFILE handles, and the checks every metafile read from outside passes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/handle_table.h"
#include "winport/metafile.h"

namespace wp::metafile {

// The bytes are never changed once checked: copies of the handle and whoever plays or reads them share them.
using MetafileBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct EnhMetaFile {
  MetafileBytes bytes;  // checked by checkEmf
};

HandleStore<EnhMetaFile, HandleKind::EnhMetafile> &enhMetaFiles();
// The bytes of a live handle, kept for the caller past a DeleteEnhMetaFile; nullptr (error set) for any other
// value. Whatever their size, the handle table is locked only to take a reference.
MetafileBytes enhMetaFileBytes(HENHMETAFILE h);

// One record of a checked metafile.
struct EmfRecord {
  uint32_t type;
  const uint8_t *data;  // the whole record, type and size included
  uint32_t size;
};

// Checks a metafile's structure: header (type, signature, sizes, description inside the header record), every
// record's size (at least 8, a multiple of 4, inside the file), and an end record that is the last. Returns an
// empty string when the bytes are a metafile, otherwise why not.
std::string checkEmf(const uint8_t *p, size_t n);
// The records of a checked metafile, header and end record included.
std::vector<EmfRecord> emfRecords(const std::vector<uint8_t> &bytes);
// The header of a checked metafile as the published structure (fields past the header record's size are 0).
ENHMETAHEADER emfHeader(const std::vector<uint8_t> &bytes);
// A new handle for metafile bytes that passed checkEmf; nullptr (with the error set) when out of handles.
HENHMETAFILE addEnhMetaFile(std::vector<uint8_t> bytes);
// A new handle sharing the bytes of another.
HENHMETAFILE addEnhMetaFile(MetafileBytes bytes);

}  // namespace wp::metafile
