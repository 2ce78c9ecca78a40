// Version information read from the resource section of an executable or shared library file (its ELF section
// headers locate the section; the file is never loaded). The file name may use "\" and differ in case.
//
// The buffer GetFileVersionInfoA fills holds the VS_VERSIONINFO resource as stored (UTF-16), padded to a DWORD,
// followed by an area of the same size that holds a mark and, at the same offset as each UTF-16 string value, its
// Windows-1252 copy; VerQueryValueA returns those copies.
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "base/paths.h"
#include "base/resources_blob.h"
#include "base/cp1252.h"
#include "winport/base.h"
#include "winport/version.h"

namespace {

constexpr uint16_t kVersionType = 16;        // RT_VERSION
constexpr uint32_t kAnsiMark = 0x4E415057;   // "WPAN" at the start of the Windows-1252 area
constexpr uint64_t kMaxSection = 64u << 20;  // larger resource sections are not believed

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40.
size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Assembles a little-endian word byte by byte, so p needs no alignment: bytes 34 02 give 0x0234.
uint16_t read16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Closes the descriptor on every return path of its user. Copying is disabled so that it is closed
// once; a negative value stands for a failed open and is left alone.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor &) = delete;
  FileDescriptor &operator=(const FileDescriptor &) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads exactly size bytes or fails. A short read continues where it stopped, an interrupted one
// is repeated, and reaching the end of the file early is a failure.
bool readAt(int fd, uint64_t offset, void *out, size_t size) {
  auto *p = static_cast<uint8_t *>(out);
  while (size > 0) {
    const ssize_t n = pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The contents of the resource section of an ELF file of one class; 0 or an error code.
template <class Ehdr, class Shdr>
DWORD readResourceSection(int fd, uint64_t fileSize, std::vector<uint8_t> &section) {
  Ehdr header;
  // The section table is read below as an array of Shdr, so the file's entry size must equal that
  // of the struct.
  if (!readAt(fd, 0, &header, sizeof header) || header.e_shoff == 0 || header.e_shentsize != sizeof(Shdr))
    return ERROR_RESOURCE_DATA_NOT_FOUND;
  uint64_t count = header.e_shnum;
  uint32_t namesIndex = header.e_shstrndx;
  if (count == 0 || namesIndex == SHN_XINDEX) {  // the real values live in the first section header
    Shdr first;
    if (!readAt(fd, header.e_shoff, &first, sizeof first)) return ERROR_RESOURCE_DATA_NOT_FOUND;
    if (count == 0) count = first.sh_size;
    if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
  }
  // The order matters: bounding count by division first keeps count * sizeof(Shdr) from
  // overflowing and the subtraction from wrapping. It also limits the allocation below to the size
  // of the file.
  if (count == 0 || count > fileSize / sizeof(Shdr) || header.e_shoff > fileSize - count * sizeof(Shdr) ||
      namesIndex >= count)
    return ERROR_RESOURCE_DATA_NOT_FOUND;
  std::vector<Shdr> sections(count);
  if (!readAt(fd, header.e_shoff, sections.data(), count * sizeof(Shdr))) return ERROR_RESOURCE_DATA_NOT_FOUND;

  const Shdr &namesHeader = sections[namesIndex];
  // Compares the size with what remains after the offset, because adding the two file-supplied
  // numbers could overflow.
  if (namesHeader.sh_offset > fileSize || namesHeader.sh_size > fileSize - namesHeader.sh_offset ||
      namesHeader.sh_size > kMaxSection)
    return ERROR_RESOURCE_DATA_NOT_FOUND;
  std::vector<char> names(namesHeader.sh_size);
  if (!readAt(fd, namesHeader.sh_offset, names.data(), names.size())) return ERROR_RESOURCE_DATA_NOT_FOUND;

  const std::string_view wanted = wp::rsrc::kSectionName;
  for (const Shdr &s : sections) {
    if (s.sh_name >= names.size()) continue;
    const char *name = names.data() + s.sh_name;
    // The last name in the table may lack its terminator, so the scan stops at the end of the
    // table.
    if (std::string_view(name, strnlen(name, names.size() - s.sh_name)) != wanted) continue;
    // A SHT_NOBITS section occupies no bytes in the file, so there would be nothing to read at its
    // offset.
    if (s.sh_type == SHT_NOBITS || s.sh_offset > fileSize || s.sh_size > fileSize - s.sh_offset ||
        s.sh_size > kMaxSection)
      return ERROR_INVALID_DATA;
    section.resize(s.sh_size);
    return readAt(fd, s.sh_offset, section.data(), section.size()) ? 0 : ERROR_READ_FAULT;
  }
  return ERROR_RESOURCE_DATA_NOT_FOUND;
}

// The VS_VERSIONINFO resource of the file (wLength bytes); 0 or an error code.
DWORD readVersionResource(LPCSTR path, std::vector<uint8_t> &resource) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  const std::string resolved = wp::resolvePath(path);
  struct stat st;
  FileDescriptor fd(wp::openRegularFile(resolved, UINT64_MAX, st));
  if (fd.get() < 0) return wp::fileErrorFromErrno(errno, resolved);
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);

  unsigned char ident[EI_NIDENT];
  // Only little-endian files are accepted, since the headers are read straight into structs and
  // the resource words are decoded low byte first.
  if (fileSize < EI_NIDENT || !readAt(fd.get(), 0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0 ||
      ident[EI_DATA] != ELFDATA2LSB)
    return ERROR_RESOURCE_DATA_NOT_FOUND;
  std::vector<uint8_t> section;
  DWORD error = ERROR_RESOURCE_DATA_NOT_FOUND;
  if (ident[EI_CLASS] == ELFCLASS64)
    error = readResourceSection<Elf64_Ehdr, Elf64_Shdr>(fd.get(), fileSize, section);
  else if (ident[EI_CLASS] == ELFCLASS32)
    error = readResourceSection<Elf32_Ehdr, Elf32_Shdr>(fd.get(), fileSize, section);
  if (error != 0) return error;

  std::vector<wp::rsrc::Item> items;
  if (!wp::rsrc::readSection(section.data(), section.size(), items)) return ERROR_INVALID_DATA;
  for (const wp::rsrc::Item &item : items) {
    if (!item.type.name.empty() || item.type.id != kVersionType) continue;
    // The first word of the resource is its own length. It must cover the three header words and
    // stay inside the item; bytes of the item after that length are not copied.
    if (item.size < 6 || read16(item.data) < 6 || read16(item.data) > item.size) return ERROR_INVALID_DATA;
    resource.assign(item.data, item.data + read16(item.data));
    return 0;
  }
  return ERROR_RESOURCE_TYPE_NOT_FOUND;
}

// One node of the version tree: wLength, wValueLength, wType, the key, the value and the children after it.
struct Node {
  size_t offset = 0, end = 0;
  uint16_t valueLength = 0, type = 0;
  std::u16string key;
  size_t valueOffset = 0, childrenOffset = 0;
};

// Decodes the node at offset, which must lie wholly before limit, and returns false if any part of
// it passes its end. With a 15-character key at offset 0, the terminator is at 36 and the value
// starts at align4(38) = 40; a binary value of 52 bytes then puts the children at 92.
bool readNode(const uint8_t *base, size_t offset, size_t limit, Node &node) {
  if (offset > limit || limit - offset < 6) return false;
  const size_t length = read16(base + offset);
  if (length < 6 || length > limit - offset) return false;
  node.offset = offset;
  node.end = offset + length;
  node.valueLength = read16(base + offset + 2);
  node.type = read16(base + offset + 4);
  node.key.clear();
  size_t at = offset + 6;
  for (;; at += 2) {
    if (node.end - at < 2) return false;
    const char16_t unit = read16(base + at);
    if (unit == 0) break;
    node.key.push_back(unit);
  }
  // The last node may end without padding after its key, so the aligned offset is held to the
  // node's end.
  node.valueOffset = std::min(align4(at + 2), node.end);
  // Text values (type 1) count UTF-16 units and binary ones count bytes.
  const size_t valueBytes = node.type == 1 ? size_t{node.valueLength} * 2 : node.valueLength;
  // May lie past node.end when there are no children; the loops over children then do not run.
  node.childrenOffset = align4(node.valueOffset + valueBytes);
  return node.valueOffset + valueBytes <= node.end;
}

// Writes the Windows-1252 copy of every string value of the subtree into the area at `ansi`.
void copyStrings(const uint8_t *raw, size_t offset, size_t limit, uint8_t *ansi) {
  Node node;
  if (!readNode(raw, offset, limit, node)) return;
  if (node.type == 1 && node.valueLength > 0) {
    // The last unit is not converted but replaced by a terminator: a length of 4 for "1.0" copies
    // three characters and writes 0 at index 3.
    for (size_t i = 0; i + 1 < node.valueLength; ++i)
      ansi[node.valueOffset + i] = static_cast<uint8_t>(wp::cp1252::fromUtf16(read16(raw + node.valueOffset + 2 * i)));
    ansi[node.valueOffset + node.valueLength - 1] = 0;
  }
  for (size_t child = node.childrenOffset; child < node.end;) {
    Node c;
    if (!readNode(raw, child, node.end, c)) return;
    copyStrings(raw, child, node.end, ansi);
    // Siblings start on DWORD boundaries. A node is at least 6 bytes long, so the loop moves
    // forward each time.
    child = align4(c.end);
  }
}

// Compares in UTF-16 after widening the segment. Only a to z are folded, so accented letters must
// match exactly.
bool sameKey(const std::u16string &key, std::string_view segment) {
  if (key.size() != segment.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    char16_t a = key[i], b = wp::cp1252::toUtf16(static_cast<unsigned char>(segment[i]));
    if (a >= 'a' && a <= 'z') a = static_cast<char16_t>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char16_t>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

extern "C" {

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (lpdwHandle) *lpdwHandle = 0;
  std::vector<uint8_t> resource;
  if (const DWORD error = readVersionResource(lptstrFilename, resource)) {
    SetLastError(error);
    return 0;
  }
  // Room for both halves: a resource of 678 bytes is padded to 680 and needs 1360.
  return static_cast<DWORD>(2 * align4(resource.size()));
}

BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (!lpData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<uint8_t> resource;
  if (const DWORD error = readVersionResource(lptstrFilename, resource)) {
    SetLastError(error);
    return FALSE;
  }
  // The file is read afresh here, so the buffer is checked against its present size, and nothing
  // is written if it is too small.
  const size_t half = align4(resource.size());
  if (dwLen < 2 * half) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto *out = static_cast<uint8_t *>(lpData);
  // Clears the padding and the gaps between the string copies.
  std::memset(out, 0, 2 * half);
  std::memcpy(out, resource.data(), resource.size());
  // The mark cannot be overwritten by a copy: the root's header and key terminator take 8 bytes,
  // so no value starts before offset 8.
  std::memcpy(out + half, &kAnsiMark, 4);
  copyStrings(out, 0, resource.size(), out + half);
  return TRUE;
}

// Walks down from the root one path segment at a time. The returned pointer leads into pBlock, so
// it is valid only as long as that buffer; the length is in characters for text, terminator
// included, and in bytes for binary values.
BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID *lplpBuffer, PUINT puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer || !puLen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto *raw = static_cast<const uint8_t *>(pBlock);
  const size_t length = read16(raw);
  Node node;
  bool found = readNode(raw, 0, length, node);
  std::string_view path = lpSubBlock;
  while (found && !path.empty()) {
    const size_t cut = path.find('\\');
    const std::string_view segment = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    // Leading, doubled and trailing separators are skipped, so "\" alone gives the root's value.
    if (segment.empty()) continue;
    found = false;
    for (size_t child = node.childrenOffset; child < node.end;) {
      Node c;
      if (!readNode(raw, child, node.end, c)) break;
      if (sameKey(c.key, segment)) {
        // Descends into the first child with this key; later siblings of the same name are not
        // tried.
        node = c;
        found = true;
        break;
      }
      child = align4(c.end);
    }
  }
  if (!found) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  if (node.type == 1) {
    // The stored length equals the resource size GetFileVersionInfoA used, so this finds the same
    // second half.
    const size_t half = align4(length);
    uint32_t mark;
    std::memcpy(&mark, raw + half, 4);
    if (mark != kAnsiMark) {  // not a buffer GetFileVersionInfoA filled
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    *lplpBuffer = const_cast<uint8_t *>(raw + half + node.valueOffset);
  } else {
    *lplpBuffer = const_cast<uint8_t *>(raw + node.valueOffset);
  }
  *puLen = node.valueLength;
  return TRUE;
}

}  // extern "C"
