// Clearing up after saves a crash interrupted.
#ifndef KORVEX_FRAMEBASE_INTERRUPTED_SAVES_H
#define KORVEX_FRAMEBASE_INTERRUPTED_SAVES_H

inline namespace kv_framebase {

// Removes the temporary files that interrupted saves left beside their targets, in the folders the program saves
// into: the per-user data folder and its Preferences folder, the settings, save and default folders, and the
// folders of the recent files; and those left in the temporary folder. Only files whose writer is gone go
// (kv_RemoveLeftTemporaryFilesIn). Run at start-up, once the preferences are read. Returns how many were removed.
int kv_RemoveInterruptedSaves();

}  // namespace kv_framebase

#endif
