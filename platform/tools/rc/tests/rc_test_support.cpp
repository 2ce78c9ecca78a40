/*
 * Compiles a resource script given as text and hands its resources to a test as raw bytes. The
 * script is written to test.rc in the work folder, compiled into a container and read back into a
 * list of items, which the lookups by type and name search, so compile() has to come first.
 * ByteReader then walks the bytes found; a read past their end fails the test and yields zero.
 */
#include "rc_test_support.h"

#include "container.h"

uint8_t ByteReader::u8() {
  if (at_ >= bytes_.size()) {
    ADD_FAILURE() << "read past the end at " << at_;
    return 0;
  }
  return bytes_[at_++];
}

uint16_t ByteReader::u16() {
  // Two statements fix the order of the reads, which a single expression would leave open; bytes
  // 34 12 give 0x1234.
  const uint16_t low = u8();
  return static_cast<uint16_t>(low | u8() << 8);
}

uint32_t ByteReader::u32() {
  const uint32_t low = u16();
  return low | static_cast<uint32_t>(u16()) << 16;
}

std::u16string ByteReader::text() {
  std::u16string s;
  // Text without a NUL still ends the loop, because reads past the end return 0.
  for (char16_t c; (c = u16()) != 0;) s.push_back(c);
  return s;
}

// Offset 5 becomes 8, and 8 stays 8.
void ByteReader::align4() { at_ = (at_ + 3) & ~size_t{3}; }

bool RcTest::compile(const std::string &script, const rc::CompileOptions &options) {
  writeFile(at("test.rc"), script);
  // Cleared first, so a script that fails to compile leaves no earlier resources to be found.
  items_.clear();
  try {
    container_ = rc::buildContainer(rc::compileScript(at("test.rc"), options).resources);
  } catch (const std::exception &e) {
    ADD_FAILURE() << e.what();
    return false;
  }
  const bool read = wp::rsrc::readBlob(container_.data(), container_.size(), items_) == container_.size();
  EXPECT_TRUE(read) << "the layer cannot read the container";
  return read;
}

std::string RcTest::compileError(const std::string &script) {
  writeFile(at("test.rc"), script);
  try {
    rc::compileScript(at("test.rc"), {});
  } catch (const rc::CompileError &e) { return e.what(); }
  return "";
}

std::vector<uint8_t> RcTest::find(const std::string &type, uint16_t typeId, const std::string &name,
                                  uint16_t nameId) const {
  for (const wp::rsrc::Item &item : items_)
    if (item.type.name == type && item.type.id == typeId && item.name.name == name && item.name.id == nameId)
      return std::vector<uint8_t>(item.data, item.data + item.size);
  ADD_FAILURE() << "no resource " << (type.empty() ? std::to_string(typeId) : type) << "/"
                << (name.empty() ? std::to_string(nameId) : name);
  return {};
}

std::vector<uint8_t> RcTest::resource(uint16_t type, uint16_t id) const { return find("", type, "", id); }

std::vector<uint8_t> RcTest::resource(uint16_t type, const std::string &name) const { return find("", type, name, 0); }

std::vector<uint8_t> RcTest::resource(const std::string &type, const std::string &name) const {
  return find(type, 0, name, 0);
}
