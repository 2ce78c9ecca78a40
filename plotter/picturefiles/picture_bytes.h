// A picture file read at any place without holding it whole: its sizers walk its structure the way the image
// library will, from the file's own bytes.
#ifndef KORVEX_PICTUREFILES_PICTURE_BYTES_H
#define KORVEX_PICTUREFILES_PICTURE_BYTES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

inline namespace kv_picturefiles {

// A four-character chunk or box name as the number big() reads from the file.
constexpr uint64_t kv_FourCC(const char (&name)[5]) {
  return static_cast<uint64_t>(static_cast<uint8_t>(name[0])) << 24 |
         static_cast<uint64_t>(static_cast<uint8_t>(name[1])) << 16 |
         static_cast<uint64_t>(static_cast<uint8_t>(name[2])) << 8 | static_cast<uint8_t>(name[3]);
}

class PictureBytes {
 public:
  explicit PictureBytes(const char *path);
  // Bytes held in memory, such as a stream gathered from a file's chunks.
  explicit PictureBytes(std::vector<char> bytes) : size_(bytes.size()), window_(std::move(bytes)) {}
  // The `size` bytes of another from `start` on (fewer where it ends first), read through it, such as a picture
  // stored inside a picture.
  PictureBytes(PictureBytes &whole, uint64_t start, uint64_t size)
      : size_(start < whole.size() ? std::min(size, whole.size() - start) : 0), whole_(&whole), start_(start) {}

  uint64_t size() const { return size_; }
  // n bytes from `at` on; false when the file ends before them.
  bool read(uint64_t at, void *to, size_t n);
  bool byte(uint64_t at, uint8_t &value) { return read(at, &value, 1); }
  // An unsigned number of n bytes (1 to 8), the highest first or the lowest first.
  bool big(uint64_t at, int n, uint64_t &value);
  bool little(uint64_t at, int n, uint64_t &value);

 private:
  std::ifstream file_;
  uint64_t size_ = 0;
  PictureBytes *whole_ = nullptr;  // read through, from start_ on
  uint64_t start_ = 0;
  std::vector<char> window_;  // the bytes from window_start_ on, read last
  uint64_t window_start_ = 0;
};

}  // namespace kv_picturefiles

#endif
