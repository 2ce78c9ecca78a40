#include "files/file_names.h"

FileNames &kv_FileNames() {
  static FileNames names;
  return names;
}
