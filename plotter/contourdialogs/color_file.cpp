/*
 * Converts colours between integers and files of plain 4-byte values. Reading limits the bytes to
 * what the caller's array can take and passes them to the decoder; writing builds the whole
 * content in memory before one atomic write. A count of 0 and a result of -1 mean different things
 * to callers.
 */
#include "contourdialogs/color_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "files/atomic_text_file.h"
#include "support/messages.h"
#include "support/user_file.h"

inline namespace kv_contourdialogs {

namespace {

void LogFailure(const char *what, const char *path) {
  char line[400];
  std::snprintf(line, sizeof line, "Colour file %s %s", path, what);
  kv_LogMessage(line);
}

}  // namespace

int kv_ColorsFromBytes(const uint8_t *bytes, size_t size, int32_t *colours, int capacity) {
  // Both limits apply: 11 bytes give 2 colours even when there is room for more, and a negative
  // capacity gives none.
  const int n = static_cast<int>(std::min<size_t>(size / 4, static_cast<size_t>(std::max(capacity, 0))));
  for (int k = 0; k < n; ++k) {
    const uint8_t *b = bytes + 4 * k;
    // The top byte is widened to unsigned first, because shifting an int of 128 or more by 24
    // would overflow. The bytes FF 80 00 00 give 0x000080FF, red 255 and green 128.
    colours[k] = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  return n;
}

int kv_ReadColorFile(const char *path, int32_t *colours, int capacity) {
  if (kv_UserFileRefused(kv_CheckUserFile(path, UINT64_MAX), "colour file", path, UINT64_MAX)) return -1;
  HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  const DWORD size = GetFileSize(file, nullptr);
  // If the size cannot be had, the buffer stays empty and the result is 0 colours. A failed read
  // below ends the same way, not with -1.
  std::vector<uint8_t> bytes(std::min<size_t>(size == INVALID_FILE_SIZE ? 0 : size, 4u * capacity));
  DWORD read = 0;
  if (!bytes.empty() && ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) == FALSE)
    read = 0;
  CloseHandle(file);
  return kv_ColorsFromBytes(bytes.data(), read, colours, capacity);
}

bool kv_WriteColorFile(const char *path, const int32_t *colours, int count) {
  std::string bytes;
  // The lowest byte goes out first, matching the order that kv_ColorsFromBytes expects.
  for (int k = 0; k < count; ++k)
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<char>(static_cast<uint32_t>(colours[k]) >> shift));
  // Written beside the file and moved over it: a link in its place is replaced, and the file keeps its mode.
  if (!kv_WriteFileAtomically(path, bytes)) {
    LogFailure("could not be written", path);
    return false;
  }
  return true;
}

}  // namespace kv_contourdialogs
