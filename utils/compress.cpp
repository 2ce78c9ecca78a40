// def and inf: whole files through one zlib stream, in blocks of 16384 bytes.
#include <zlib.h>

#include <cstdio>

#include "utils.h"

namespace {

constexpr size_t kBlock = 16384;

// The two files of one call, closed on every way out.
class FilePair {
 public:
  ~FilePair() {
    if (source_ != nullptr) std::fclose(source_);
    if (target_ != nullptr) std::fclose(target_);
  }
  bool Open(const char *source, const char *target) {
    source_ = std::fopen(source, "rb");
    if (source_ == nullptr) return false;
    target_ = std::fopen(target, "wb");
    return target_ != nullptr;
  }
  std::FILE *source() const { return source_; }
  // Writes the bytes; false on a short write or a reported error.
  bool Write(const unsigned char *bytes, size_t count) {
    return std::fwrite(bytes, 1, count, target_) == count && std::ferror(target_) == 0;
  }
  // Closes the target, so that a failed flush of its last bytes counts as a write error.
  bool CloseTarget() {
    int result = std::fclose(target_);
    target_ = nullptr;
    return result == 0;
  }

 private:
  std::FILE *source_ = nullptr;
  std::FILE *target_ = nullptr;
};

// A zlib stream ended on every way out (ending a stream whose initialisation failed does nothing).
template <int (*End)(z_streamp)>
struct Stream {
  z_stream z{};
  ~Stream() { End(&z); }
};

}  // namespace

extern "C" int def(const char *source, const char *target, int level) {
  Stream<deflateEnd> stream;
  int result = deflateInit(&stream.z, level);
  if (result != Z_OK) return result;
  FilePair files;
  if (!files.Open(source, target)) return Z_STREAM_ERROR;
  unsigned char in[kBlock];
  unsigned char out[kBlock];
  int flush = Z_NO_FLUSH;
  do {
    stream.z.avail_in = static_cast<uInt>(std::fread(in, 1, kBlock, files.source()));
    if (std::ferror(files.source())) return Z_ERRNO;
    flush = std::feof(files.source()) ? Z_FINISH : Z_NO_FLUSH;
    stream.z.next_in = in;
    do {
      stream.z.avail_out = kBlock;
      stream.z.next_out = out;
      deflate(&stream.z, flush);
      if (!files.Write(out, kBlock - stream.z.avail_out)) return Z_ERRNO;
    } while (stream.z.avail_out == 0);
  } while (flush != Z_FINISH);
  return files.CloseTarget() ? Z_OK : Z_ERRNO;
}

extern "C" int inf(const char *source, const char *target) {
  Stream<inflateEnd> stream;
  int result = inflateInit(&stream.z);
  if (result != Z_OK) return result;
  FilePair files;
  if (!files.Open(source, target)) return Z_STREAM_ERROR;
  unsigned char in[kBlock];
  unsigned char out[kBlock];
  result = Z_OK;
  while (result != Z_STREAM_END) {
    stream.z.avail_in = static_cast<uInt>(std::fread(in, 1, kBlock, files.source()));
    if (std::ferror(files.source())) return Z_ERRNO;
    if (stream.z.avail_in == 0) break;
    stream.z.next_in = in;
    do {
      stream.z.avail_out = kBlock;
      stream.z.next_out = out;
      result = inflate(&stream.z, Z_NO_FLUSH);
      if (result == Z_NEED_DICT) result = Z_DATA_ERROR;
      if (result == Z_DATA_ERROR || result == Z_MEM_ERROR) return result;
      if (!files.Write(out, kBlock - stream.z.avail_out)) return Z_ERRNO;
    } while (stream.z.avail_out == 0);
  }
  if (!files.CloseTarget()) return Z_ERRNO;
  return result == Z_STREAM_END ? Z_OK : Z_DATA_ERROR;
}
