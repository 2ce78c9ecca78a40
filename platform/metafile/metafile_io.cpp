/*
 * Moves whole metafiles between memory and files or callers' buffers, and turns failures into a
 * last-error code. File names go through resolvePath first, and errno values are mapped together
 * with the resolved path. Nothing here sets the last error on success.
 */
#include "metafile/metafile_io.h"

#include <cerrno>
#include <cstring>

#include "base/atomic_file.h"
#include "base/file_errors.h"
#include "base/paths.h"
#include "winport/base.h"

namespace wp::metafile {

bool readMetafileFile(const char *name, std::string &out) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string path = resolvePath(name);
  int error = 0;
  if (readWholeFile(path, out, error) != FileRead::Read) {
    // A failed read can come back with no errno value; it is then reported as ENOENT.
    SetLastError(fileErrorFromErrno(error ? error : ENOENT, path));
    return false;
  }
  return true;
}

bool writeMetafileFile(const char *name, const std::vector<uint8_t> &bytes) {
  const std::string path = resolvePath(name);
  const int error = replaceFile(path, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()),
                                0666, Persistence::Durable, ReplaceAt::Path);
  if (error) SetLastError(fileErrorFromErrno(error, path));
  return error == 0;
}

UINT copyMetafileBits(const std::vector<uint8_t> &bytes, UINT size, void *out) {
  const UINT n = static_cast<UINT>(bytes.size());
  if (!out) return n;
  // A buffer larger than needed is accepted, and just n bytes of it are written.
  if (size < n) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, bytes.data(), n);
  return n;
}

}  // namespace wp::metafile
