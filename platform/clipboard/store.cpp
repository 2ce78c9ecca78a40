/*
 * Keeps the clipboard in one file, which is replaced as a whole and checked throughout when read.
 * writeStore hands the pieces from encodedPieces to replaceFile; readStore loads the file and
 * passes it to decode. The layout is the magic, then 32-bit words for owner window, owner process
 * and entry count, then each entry's format, size and bytes. Encoder and decoder must agree on
 * that order. Nothing is cached here, so each process sees the last store written when it reads.
 */
#include "clipboard/store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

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

// Walks the bytes without passing their end. `start` must not exceed the size; from then on pos_
// stays within it, so the subtraction in the checks cannot wrap. A read that fails leaves the
// position where it was.
class Reader {
 public:
  Reader(std::string_view bytes, size_t start) : bytes_(bytes), pos_(start) {}
  bool word(uint32_t &v) {
    if (bytes_.size() - pos_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return true;
  }
  bool take(size_t n, std::string &out) {
    if (bytes_.size() - pos_ < n) return false;
    out.assign(bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool atEnd() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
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

// The pieces borrow from both `store` and `heads`, so neither may change or go away until they are
// written.
std::vector<std::string_view> encodedPieces(const Store &store, std::string &heads) {
  heads.clear();
  // Two entries need 8 + 12 + 16 = 36 bytes. A word added to the layout must be counted here too,
  // or growth would leave earlier pieces dangling.
  heads.reserve(sizeof kMagic + 3 * sizeof(uint32_t) + store.entries.size() * 2 * sizeof(uint32_t));
  heads.assign(kMagic, sizeof kMagic);
  putWord(heads, store.ownerWindow);
  putWord(heads, store.ownerProcess);
  putWord(heads, static_cast<uint32_t>(store.entries.size()));
  std::vector<std::string_view> pieces;
  size_t head = 0;  // the end of the heads already given as pieces
  for (const Entry &e : store.entries) {
    putWord(heads, e.format);
    putWord(heads, static_cast<uint32_t>(e.bytes.size()));
    pieces.emplace_back(heads.data() + head, heads.size() - head);  // reserved: the heads never move
    head = heads.size();
    pieces.emplace_back(e.bytes);
  }
  // Without entries the loop gives no piece, and the 20 bytes of magic and counts go out here.
  if (head < heads.size()) pieces.emplace_back(heads.data() + head, heads.size() - head);
  return pieces;
}

bool decode(std::string_view bytes, Store &store) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  Reader in(bytes, sizeof kMagic);
  Store s;
  uint32_t count;
  if (!in.word(s.ownerWindow) || !in.word(s.ownerProcess) || !in.word(count) || count > kMaxEntries) return false;
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    uint32_t size;
    // take compares the size with what is left before it copies, so a false size allocates
    // nothing. A repeated format is refused because find would reach just the first.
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
  const int fd = path.empty() ? -1 : openRegularFile(path, kMaxStoreBytes, st);
  if (fd < 0) {
    // A missing file is the normal state before anything has been stored, so it is not logged.
    if (!path.empty() && errno != ENOENT)
      winport_log("Clipboard store %s cannot be read (errno %d)", path.c_str(), errno);
    return store;
  }
  // The store is only ever replaced, never written in place: the file opened keeps its size.
  const size_t size = static_cast<size_t>(st.st_size);
  const auto bytes = std::make_unique_for_overwrite<char[]>(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, bytes.get() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  // decode leaves `store` alone when it fails, so the caller gets the empty one made above.
  if (done != size || !decode(std::string_view(bytes.get(), size), store))
    winport_log("Clipboard store %s is damaged: read as empty", path.c_str());
  return store;
}

bool writeStore(const Store &store) {
  const std::string path = storePath();
  if (path.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  std::string heads;
  if (const int error = replaceFile(path, encodedPieces(store, heads), 0600, Persistence::Session)) {
    SetLastError(fileErrorFromErrno(error, path));
    return false;
  }
  return true;
}

}  // namespace wp::clipboard
