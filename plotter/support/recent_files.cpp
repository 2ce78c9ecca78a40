/*
 * Keeps the recent file names in one static table indexed from 1. Adding a name blanks its exact
 * copies, compacts the table, looks for the name in another letter case and only then shifts the
 * entries down.
 */
#include "support/recent_files.h"

#include <strings.h>

#include <cstring>

inline namespace kv_support {

namespace {

constinit RecentFileList g_RecentFileList{};

}  // namespace

RecentFileList &kv_RecentFileList() { return g_RecentFileList; }

namespace {

// The blank fill gives equal names equal bytes over the whole entry, which the memcmp in
// kv_AddRecentFile relies on.
void Empty(char *entry) {
  std::memset(entry, ' ', kRecentFileLength);
  entry[0] = '\0';
}

bool IsEmpty(const char *entry) { return entry[0] == '\0'; }

// The entry as a NUL-terminated text (a full entry without a NUL counts to its end).
bool SameText(const char *a, const char *b) { return strncasecmp(a, b, kRecentFileLength) == 0; }

// Entries j + 1..8 move up one place and entry 8 becomes empty.
void CloseGap(int j) {
  for (int k = j; k < kRecentFiles; ++k)
    std::memcpy(g_RecentFileList.RecentFiles[k], g_RecentFileList.RecentFiles[k + 1], kRecentFileLength);
  Empty(g_RecentFileList.RecentFiles[kRecentFiles]);
}

void Compact() {
  for (int i = 1; i < kRecentFiles; ++i) {
    if (!IsEmpty(g_RecentFileList.RecentFiles[i])) {
      // j stays put after a removal, because CloseGap has moved the next entry into its place.
      for (int j = i + 1; j <= kRecentFiles;) {
        if (!IsEmpty(g_RecentFileList.RecentFiles[j]) &&
            SameText(g_RecentFileList.RecentFiles[i], g_RecentFileList.RecentFiles[j]))
          CloseGap(j);
        else
          ++j;
      }
      continue;
    }
    int next = i + 1;
    while (next <= kRecentFiles && IsEmpty(g_RecentFileList.RecentFiles[next])) ++next;
    // No used entry is left below, so the rest is already empty.
    if (next > kRecentFiles) return;
    std::memcpy(g_RecentFileList.RecentFiles[i], g_RecentFileList.RecentFiles[next], kRecentFileLength);
    Empty(g_RecentFileList.RecentFiles[next]);
  }
}

}  // namespace

void kv_ClearRecentFiles() {
  for (int i = 1; i <= kRecentFiles; ++i) Empty(g_RecentFileList.RecentFiles[i]);
}

void kv_AddRecentFile(const char *name) {
  char entry[kRecentFileLength];
  Empty(entry);
  // A name without a NUL in its first 256 characters is cut to 255.
  const char *end = static_cast<const char *>(std::memchr(name, '\0', kRecentFileLength));
  const size_t length = end != nullptr ? static_cast<size_t>(end - name) : kRecentFileLength - 1;
  std::memcpy(entry, name, length);
  entry[length] = '\0';
  // Only blanks the copies; Compact closes the holes.
  for (int i = 1; i <= kRecentFiles; ++i)
    if (std::memcmp(g_RecentFileList.RecentFiles[i], entry, kRecentFileLength) == 0)
      Empty(g_RecentFileList.RecentFiles[i]);
  Compact();
  // Exact copies are gone by now, so a match differs in letter case and keeps its place and
  // spelling.
  for (int i = 1; i <= kRecentFiles; ++i)
    if (!IsEmpty(g_RecentFileList.RecentFiles[i]) && SameText(g_RecentFileList.RecentFiles[i], entry)) return;
  if (IsEmpty(entry)) return;
  // Runs from the bottom up so that each entry is copied before it is overwritten.
  for (int i = kRecentFiles; i > 1; --i)
    std::memcpy(g_RecentFileList.RecentFiles[i], g_RecentFileList.RecentFiles[i - 1], kRecentFileLength);
  std::memcpy(g_RecentFileList.RecentFiles[1], entry, kRecentFileLength);
}

}  // namespace kv_support
