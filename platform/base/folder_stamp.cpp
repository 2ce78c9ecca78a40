#include "base/folder_stamp.h"

#include <cstdint>

namespace wp {
namespace {

int64_t nanoseconds(const timespec &t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

// Whether a change made now would give the folder another time than `modified`: the time lies further back than
// the file system's granularity (whole seconds when it has no fraction, else taken as at most 10 ms).
bool settledTime(const timespec &modified) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  const int64_t grain = modified.tv_nsec == 0 ? 2000000000 : 10000000;
  return nanoseconds(modified) + grain < nanoseconds(now);
}

}  // namespace

FolderStamp FolderStamp::of(const struct stat &st) {
  return FolderStamp{st.st_dev, st.st_ino, st.st_mtim, settledTime(st.st_mtim)};
}

bool FolderStamp::keeps(const FolderStamp &earlier) const {
  return earlier.settled && device == earlier.device && inode == earlier.inode &&
         nanoseconds(modified) == nanoseconds(earlier.modified);
}

}  // namespace wp
