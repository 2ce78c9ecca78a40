/*
 * Walks an enhanced metafile from its header to its end record and collects the header fields, the
 * record list and messages for the rules the bytes break. parseEmf reads the header first, then
 * steps from record to record by their size fields. A fault such as a wrong signature is noted and
 * the walk goes on, while an unusable size ends it. On the way a set of live object indexes checks
 * creation, selection and deletion against one another.
 */
#include "emf_reader.h"

#include <set>

namespace emf_test {

// Does no bounds check of its own: the four bytes starting at `at` must lie inside b.
uint32_t le32(const std::vector<uint8_t> &b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

int Parsed::count(uint32_t type) const {
  int n = 0;
  for (const Record &r : list) n += r.type == type;
  return n;
}

namespace {

// Record types that create an object in the object table, with the offset of the index field.
bool createsObject(uint32_t type) {
  return type == 38 || type == 39 || type == 49 || type == 82 || type == 93 || type == 94 || type == 95;
}

}  // namespace

Parsed parseEmf(const std::vector<uint8_t> &b) {
  Parsed p;
  auto error = [&](const std::string &e) { p.errors.push_back(e); };
  // 88 bytes is the header without its extensions; the fixed fields read below all end within it.
  if (b.size() < 88) {
    error("shorter than a header");
    return p;
  }
  if (le32(b, 0) != 1) error("first record type is not 1");
  const uint32_t headerSize = le32(b, 4);
  if (headerSize < 88 || headerSize % 4 || headerSize > b.size()) {
    error("header size");
    return p;
  }
  for (int i = 0; i < 4; ++i) {
    p.bounds[i] = static_cast<int32_t>(le32(b, 8 + 4 * i));
    p.frame[i] = static_cast<int32_t>(le32(b, 24 + 4 * i));
  }
  if (le32(b, 40) != 0x464D4520) error("signature");
  if (le32(b, 44) != 0x10000) error("version");
  p.bytes = le32(b, 48);
  p.records = le32(b, 52);
  p.handles = le32(b, 56) & 0xFFFF;
  if ((le32(b, 56) >> 16) != 0) error("reserved field not 0");
  p.nDescription = le32(b, 60);
  p.offDescription = le32(b, 64);
  p.device[0] = static_cast<int32_t>(le32(b, 72));
  p.device[1] = static_cast<int32_t>(le32(b, 76));
  p.millimeters[0] = static_cast<int32_t>(le32(b, 80));
  p.millimeters[1] = static_cast<int32_t>(le32(b, 84));
  if (p.bytes != b.size()) error("size field differs from the data");
  if (p.nDescription) {
    // nDescription counts UTF-16 units, so a description of 21 units takes 42 bytes.
    if (p.offDescription < 88 || p.offDescription + 2 * p.nDescription > headerSize)
      error("description outside the header record");
    else
      for (uint32_t i = 0; i < p.nDescription; ++i)
        p.description.push_back(
            static_cast<char16_t>(b[p.offDescription + 2 * i] | b[p.offDescription + 2 * i + 1] << 8));
  }
  if (headerSize >= 100 && le32(b, 88) != 0) error("pixel format present");
  size_t pos = 0;
  bool ended = false;
  std::set<uint32_t> live;
  uint32_t highest = 0;
  while (pos < b.size()) {
    if (b.size() - pos < 8) {
      error("record header cut off");
      break;
    }
    const Record r{le32(b, pos), static_cast<uint32_t>(pos), le32(b, pos + 4)};
    // A size of 0 would keep the walk in place for good. Comparing with the bytes left avoids
    // adding an untrusted size to pos.
    if (r.size < 8 || r.size % 4 || r.size > b.size() - pos) {
      error("bad record size at " + std::to_string(pos));
      break;
    }
    if (ended) error("record after the end record");
    p.list.push_back(r);
    if (createsObject(r.type)) {
      const uint32_t index = le32(b, pos + 8);
      if (index == 0) error("object index 0");
      if (live.count(index)) error("object index reused while live");
      live.insert(index);
      highest = std::max(highest, index);
    } else if (r.type == 40) {
      if (!live.erase(le32(b, pos + 8))) error("deleting an object that is not live");
    } else if (r.type == 37 || r.type == 48) {
      const uint32_t index = le32(b, pos + 8);
      // Indexes with the high bit set name stock objects, which no record creates.
      if (!(index & 0x80000000) && !live.count(index)) error("selecting an object that is not live");
    }
    if (r.type == 14) {
      ended = true;
      // The end record repeats its size in its last four bytes, as in the fields 14, 20, 0, 16,
      // 20.
      if (r.size < 20 || le32(b, pos + r.size - 4) != r.size) error("end record size field");
    }
    pos += r.size;
  }
  if (!ended) error("no end record");
  if (p.records != p.list.size()) error("record count");
  // Index 0 is reserved but counted, so a highest index of 3 needs a handle count of at least 4.
  if (p.handles < highest + 1) error("handle count below the highest object index");
  return p;
}

}  // namespace emf_test
