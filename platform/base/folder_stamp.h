// Whether a folder's list of files may have changed since it was read. The folders stamped this way only ever get
// files created, renamed into place or removed, and each of these changes the folder's modification time; a look
// into the folder still holds while the folder keeps the stamp taken before the look, provided that time had
// settled by then (a later change within the same clock tick could leave the time as it was).
#pragma once

#include <sys/stat.h>

#include <ctime>

namespace wp {

struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  bool settled = false;

  // The stamp of a folder's status, taken now.
  static FolderStamp of(const struct stat &st);
  // Whether a look made under `earlier` still holds for the folder stamped like this now.
  bool keeps(const FolderStamp &earlier) const;
};

}  // namespace wp
