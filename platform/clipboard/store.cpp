#include "clipboard/store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "user/runtime_folder.h"
#include "winport/base.h"

namespace wp::clipboard {
namespace {

constexpr char kMagic[8] = {'W', 'P', 'C', 'L', 'I', 'P', '0', '1'};
constexpr uint32_t kMaxEntries = 4096;
constexpr size_t kMaxStoreBytes = size_t(1) << 31;

void putWord(std::string &out, uint32_t v) { out.append(reinterpret_cast<const char *>(&v), sizeof v); }

class Reader {
 public:
  Reader(const std::string &bytes, size_t start) : bytes_(bytes), pos_(start) {}
  bool word(uint32_t &v) {
    if (bytes_.size() - pos_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return true;
  }
  bool take(size_t n, std::string &out) {
    if (bytes_.size() - pos_ < n) return false;
    out.assign(bytes_, pos_, n);
    pos_ += n;
    return true;
  }
  bool atEnd() const { return pos_ == bytes_.size(); }

 private:
  const std::string &bytes_;
  size_t pos_;
};

}  // namespace

const Entry *Store::find(UINT format) const {
  for (const Entry &e : entries)
    if (e.format == format) return &e;
  return nullptr;
}

void Store::put(UINT format, std::string bytes) {
  for (Entry &e : entries)
    if (e.format == format) {
      e.bytes = std::move(bytes);
      return;
    }
  entries.push_back(Entry{format, std::move(bytes)});
}

std::string encode(const Store &store) {
  size_t size = sizeof kMagic + 3 * sizeof(uint32_t);
  for (const Entry &e : store.entries) size += 2 * sizeof(uint32_t) + e.bytes.size();
  std::string out;
  out.reserve(size);  // each entry's bytes are copied once
  out.assign(kMagic, sizeof kMagic);
  putWord(out, store.ownerWindow);
  putWord(out, store.ownerProcess);
  putWord(out, static_cast<uint32_t>(store.entries.size()));
  for (const Entry &e : store.entries) {
    putWord(out, e.format);
    putWord(out, static_cast<uint32_t>(e.bytes.size()));
    out += e.bytes;
  }
  return out;
}

bool decode(const std::string &bytes, Store &store) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  Reader in(bytes, sizeof kMagic);
  Store s;
  uint32_t count;
  if (!in.word(s.ownerWindow) || !in.word(s.ownerProcess) || !in.word(count) || count > kMaxEntries) return false;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    uint32_t size;
    if (!in.word(e.format) || e.format == 0 || !in.word(size) || !in.take(size, e.bytes) || s.find(e.format))
      return false;
    s.entries.push_back(std::move(e));
  }
  if (!in.atEnd()) return false;
  store = std::move(s);
  return true;
}

std::string storePath() {
  const std::string folder = user::runtimeFolder();
  return folder.empty() ? std::string() : folder + "/clipboard";
}

Store readStore() {
  Store store;
  const std::string path = storePath();
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return store;
  if (static_cast<unsigned long long>(st.st_size) > kMaxStoreBytes) {
    winport_log("Clipboard store %s is too large (%lld bytes): read as empty", path.c_str(),
                static_cast<long long>(st.st_size));
    return store;
  }
  std::string bytes;
  int error = 0;
  if (readWholeFile(path, bytes, error) != FileRead::Read) {
    if (error != ENOENT) winport_log("Clipboard store %s cannot be read (errno %d)", path.c_str(), error);
    return store;
  }
  if (!decode(bytes, store)) winport_log("Clipboard store %s is damaged: read as empty", path.c_str());
  return store;
}

bool writeStore(const Store &store) {
  const std::string path = storePath();
  if (path.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (const int error = replaceFile(path, encode(store), 0600, Persistence::Session)) {
    SetLastError(fileErrorFromErrno(error, path));
    return false;
  }
  return true;
}

}  // namespace wp::clipboard
