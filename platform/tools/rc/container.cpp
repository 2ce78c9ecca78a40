/*
 * Turns compiled resources into the three texts and byte forms a build needs. buildContainer works
 * in two passes: the first only computes offsets for names and data, the second writes header,
 * entries, names and data in that same order, so both passes must change together. generatedSource
 * then spells the finished bytes as a C++ array with load and unload hooks. depfile stands apart
 * and works on paths alone.
 */
#include "container.h"

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "byte_writer.h"
#include "base/resources_blob.h"

namespace rc {

namespace fs = std::filesystem;

std::vector<uint8_t> buildContainer(const std::vector<Resource> &resources) {
  namespace layout = wp::rsrc;
  // Names first (each text once), then the data, every part DWORD-aligned.
  std::map<std::string, uint32_t> nameOffsets;
  size_t at = layout::kHeaderSize + resources.size() * layout::kEntrySize;
  std::vector<std::string> names;
  // Types and names share one pool. emplace succeeds only for a text not met before, so a repeated
  // text keeps its first offset and takes no more room; the extra byte is the NUL.
  for (const Resource &r : resources)
    for (const ResId *id : {&r.type, &r.name})
      if (id->named && nameOffsets.emplace(id->name, static_cast<uint32_t>(at)).second) {
        names.push_back(id->name);
        at += id->name.size() + 1;
      }
  std::vector<uint32_t> dataOffsets;
  for (const Resource &r : resources) {
    // Rounds up to a multiple of 4: 41 becomes 44, while 44 stays. It has to agree with align4()
    // in the writing pass, or the entries would point beside their data.
    at = (at + 3) & ~size_t{3};
    dataOffsets.push_back(static_cast<uint32_t>(at));
    at += r.data.size();
  }
  const size_t total = (at + 3) & ~size_t{3};
  // Offsets were narrowed to 32 bits above, but none exceeds total, so passing this check means
  // none was cut.
  if (total > 0x7FFFFFFF) throw std::length_error("resources larger than 2 GB");

  ByteWriter w;
  w.u32(layout::kMagic);
  w.u32(layout::kFormatVersion);
  w.u32(static_cast<uint32_t>(total));
  w.u32(static_cast<uint32_t>(resources.size()));
  // at() finds every named id, because the first pass entered them all.
  auto field = [&](const ResId &id) { return id.named ? layout::kNamed | nameOffsets.at(id.name) : id.id; };
  for (size_t i = 0; i < resources.size(); ++i) {
    const Resource &r = resources[i];
    w.u32(field(r.type));
    w.u32(field(r.name));
    w.u32(dataOffsets[i]);
    w.u32(static_cast<uint32_t>(r.data.size()));
    w.u16(r.language);
    w.u16(0);
  }
  for (const std::string &name : names) {
    for (char c : name) w.u8(static_cast<uint8_t>(c));
    w.u8(0);
  }
  for (const Resource &r : resources) {
    w.align4();
    w.bytes(r.data);
  }
  w.align4();
  return w.take();
}

std::string generatedSource(const std::vector<uint8_t> &container, const std::string &scriptName) {
  std::ostringstream out;
  out << "// Resources of " << scriptName << ", compiled by winport-rc.\n"
      << "#include <stddef.h>\n\n"
      << "#include \"winport/resource.h\"\n\n"
      << "namespace {\n\n"
      << "alignas(4) __attribute__((used, section(\"" << wp::rsrc::kSectionName
      << "\"))) const unsigned char kResources[" << container.size() << "] = {";
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < container.size(); ++i) {
    // Starts a new row every 24 bytes and writes the high hex digit first, so 165 appears as 0xa5.
    out << (i % 24 == 0 ? "\n    " : " ") << "0x" << kHex[container[i] >> 4] << kHex[container[i] & 15] << ',';
  }
  out << "\n};\n\n"
      << "__attribute__((constructor)) void registerResources() {\n"
      << "  winport_register_resources(kResources, sizeof kResources);\n"
      << "}\n\n"
      << "__attribute__((destructor)) void unregisterResources() { winport_unregister_resources(kResources); }\n\n"
      << "}  // namespace\n";
  return out.str();
}

namespace {

std::string escapeForMake(const std::string &path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

std::string depfile(const fs::path &target, const std::vector<fs::path> &dependencies) {
  std::string out = escapeForMake(fs::absolute(target).lexically_normal().string()) + ":";
  std::set<std::string> listed;
  for (const fs::path &d : dependencies) {
    const std::string path = escapeForMake(fs::absolute(d).lexically_normal().string());
    // Normalised absolute paths make "x/../a.h" and "a.h" one entry, and the first occurrence sets
    // the order.
    if (listed.insert(path).second) out += " \\\n  " + path;
  }
  return out + "\n";
}

}  // namespace rc
