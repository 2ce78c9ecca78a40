// An enhanced-metafile reader for the tests, written from the published format alone: it shares no code with the
// layer's writer or reader, and lists every way the bytes break the format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace emf_test {

struct Record {
  uint32_t type, offset, size;
};

struct Parsed {
  // Header fields
  int32_t bounds[4] = {}, frame[4] = {};
  uint32_t bytes = 0, records = 0, handles = 0, nDescription = 0, offDescription = 0;
  int32_t device[2] = {}, millimeters[2] = {};
  std::u16string description;
  std::vector<Record> list;
  std::vector<std::string> errors;  // empty when the metafile is valid
  int count(uint32_t type) const;
};

Parsed parseEmf(const std::vector<uint8_t> &bytes);

uint32_t le32(const std::vector<uint8_t> &b, size_t at);

}  // namespace emf_test
