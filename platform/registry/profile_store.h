// Profile files on disk: where a name points, a cache of parsed files that is re-read when a file changes, and
// locked atomic rewrites.
#pragma once

#include <functional>
#include <string>

#include "registry/profile_document.h"
#include "winport/types.h"

namespace wp::profile {

// The file a profile call names. NULL and the bare name WIN.INI (any case) give the layer's WIN.INI; another name
// without a folder lies in the layer's folder. "\" separates folders, and a name missing as given is found without
// regard to case.
std::string profilePath(const char *fileName);

// Calls reader with the file's current contents; a missing or unreadable file reads as empty. A missing WIN.INI is
// created with its standard contents first. WIN.INI reads with the system's printers added (setSystemPrinters).
void read(const std::string &path, const std::function<void(const Document &)> &reader);

// Applies edit to the file's current contents under the file's lock and, when edit reports a change, rewrites the
// file. Returns ERROR_SUCCESS or the error code of the failure, in which case the file is unchanged.
DWORD update(const std::string &path, const std::function<bool(Document &)> &edit);

// Adds the printers the system has to WIN.INI as the profile calls read it ([windows] device=, [devices],
// [PrinterPorts]); what it adds is never written to the file. The print area sets it when it loads; it runs without
// the profile lock and must not call the profile functions.
using SystemPrinters = void (*)(Document &winIni);
void setSystemPrinters(SystemPrinters add);

}  // namespace wp::profile
