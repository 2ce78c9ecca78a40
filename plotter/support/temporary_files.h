// The temporary files the program writes: "KVX", one to four upper-case hexadecimal digits and ".tmp", as
// GetTempFileNameA names them, beside a save's target or in the temporary folder. Each is locked while its writer
// holds it, so that a later start removes only those whose writer is gone.
#ifndef KORVEX_SUPPORT_TEMPORARY_FILES_H
#define KORVEX_SUPPORT_TEMPORARY_FILES_H

#include <string>

inline namespace kv_support {

// The system's temporary folder, with its trailing separator; "." when it cannot be had.
std::string kv_TemporaryFolder();

// A new, empty temporary file, locked for as long as the object holds it. Removing or moving the file is the
// holder's part; the lock goes with the object, and with the process when it ends.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() { Release(); }
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;

  // Makes a new file in the folder and holds it (letting go of one held before), after removing the files that
  // writers now gone left there; false, with an empty path, when none can be made.
  bool Make(const std::string &folder);
  // The file's path; empty when none is held.
  const std::string &path() const { return path_; }
  // Lets go of the file: the lock is released and the path forgotten.
  void Release();
  // Gives the file the mode the target should have and moves it over the target, letting go of it; false when
  // either step fails (the file is still held). A replaced file's permission bits are kept (never set-user-ID,
  // set-group-ID or sticky); a new file, or one in place of a link, which is replaced and not followed, gets 0666
  // less the umask.
  bool MoveOver(const std::string &target);

 private:
  std::string path_;
  int lock_ = -1;
};

// Removes from the folder the temporary files that writers now gone left there: regular files of this user, named
// exactly as TemporaryFile names them, that no process holds. Returns how many were removed.
int kv_RemoveLeftTemporaryFilesIn(const std::string &folder);

}  // namespace kv_support

#endif
