// The eight most recently used file names, entry 1 the most recent. An entry is empty when it holds a NUL first.
#ifndef KORVEX_SUPPORT_RECENT_FILES_H
#define KORVEX_SUPPORT_RECENT_FILES_H

inline namespace kv_support {

constexpr int kRecentFiles = 8;
constexpr int kRecentFileLength = 256;

struct RecentFileList {
  char RecentFiles[kRecentFiles + 1][kRecentFileLength] = {};  // [1..8], blank-filled after the NUL
};
RecentFileList &kv_RecentFileList();

// Empties all eight entries.
void kv_ClearRecentFiles();

// Puts the name (up to its NUL within 256 characters) at the top: exact copies are dropped, the list is compacted
// and later entries equal to an earlier one in any letter case are dropped; a name the list already holds in
// another letter case, or an empty name, changes nothing more; otherwise the entries move down (entry 8 drops
// off) and the name becomes entry 1.
void kv_AddRecentFile(const char *name);

}  // namespace kv_support

#endif
