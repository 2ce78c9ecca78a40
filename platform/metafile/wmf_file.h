// Windows metafiles behind HMETAFILE handles, plain or read from placeable files, and their checks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/handle_table.h"
#include "winport/metafile.h"

namespace wp::metafile {

// The 22-byte header of a placeable file: the picture's box in metafile units, and those units per inch.
struct Placeable {
  RECT box{};
  int unitsPerInch = 0;
};

struct WinMetaFile {
  // The metafile without a placeable header, checked by checkWmf; never changed, shared with whoever plays it.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  std::optional<Placeable> placeable;
};

HandleStore<WinMetaFile, HandleKind::Metafile> &winMetaFiles();
// The bytes of a live handle, kept for the caller past a DeleteMetaFile; nullptr (error set) for any other value.
std::shared_ptr<const std::vector<uint8_t>> winMetaFileBytes(HMETAFILE h);

// Checks a Windows metafile, with or without a placeable header (whose key and checksum must hold): header fields,
// every record's size inside the data, and an end record. Empty when valid, otherwise why not. `metafileAt` gets the
// offset of the metafile header (22 after a placeable header).
std::string checkWmf(const uint8_t *p, size_t n, size_t *metafileAt = nullptr, Placeable *placeable = nullptr);

// A handle for the bytes of a checked metafile (with or without its placeable header); nullptr (error set) when
// they are no metafile or the handles run out.
HMETAFILE addWinMetaFile(const uint8_t *p, size_t n);

// Records of a checked metafile: function, and the record (size and function included).
struct WmfRecord {
  uint16_t function;
  const uint8_t *data;
  size_t size;  // bytes
};
std::vector<WmfRecord> wmfRecords(const std::vector<uint8_t> &bytes);

}  // namespace wp::metafile
