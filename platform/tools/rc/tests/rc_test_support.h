// Compiling scripts in a fresh folder and reading the container back with the layer's reader.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/tests/temp_folder.h"
#include "base/resources_blob.h"
#include "script.h"

// Little-endian reading of a resource's bytes.
class ByteReader {
 public:
  explicit ByteReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  // UTF-16 text up to and past its NUL.
  std::u16string text();
  // Skips to the next DWORD boundary.
  void align4();
  size_t offset() const { return at_; }
  void seek(size_t offset) { at_ = offset; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

class RcTest : public TempFolderTest {
 protected:
  // Compiles the script (as test.rc in the work folder) and reads its container back; false (and a test failure)
  // when the compiler throws or the container does not read back.
  bool compile(const std::string &script, const rc::CompileOptions &options = {});
  // Compiles and returns the error message; "" when the script compiled.
  std::string compileError(const std::string &script);

  // The bytes of a resource of the last compilation; fails the test when it is missing.
  std::vector<uint8_t> resource(uint16_t type, uint16_t id) const;
  std::vector<uint8_t> resource(uint16_t type, const std::string &name) const;
  std::vector<uint8_t> resource(const std::string &type, const std::string &name) const;
  const std::vector<wp::rsrc::Item> &items() const { return items_; }

 private:
  std::vector<uint8_t> find(const std::string &type, uint16_t typeId, const std::string &name, uint16_t nameId) const;

  std::vector<uint8_t> container_;
  std::vector<wp::rsrc::Item> items_;
};
