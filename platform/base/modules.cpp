// Modules: the program and the shared libraries in the process, behind HMODULE ids. A library loaded with
// LoadLibraryA holds one dlopen reference per load. An image first met in another way (an address, a name) is
// pinned: its record holds a reference of its own and lives as long as the process. The records' lock is never held
// across a dl* call, since libraries may call into the layer while the loader holds its own lock.
#include "base/modules.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/handle_table.h"
#include "base/module_names.h"
#include "base/paths.h"
#include "winport/base.h"
#include "winport/module.h"

namespace {

struct Module {
  void *library = nullptr;          // the dlopen handle
  const link_map *image = nullptr;  // what identifies the image in the process
  std::string path;
  int loads = 0;  // LoadLibraryA references not yet freed
  bool pinned = false;
};

// Guards the records. A function-local object, so static initialisers elsewhere may use modules.
std::recursive_mutex &modulesMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

wp::HandleStore<Module, wp::HandleKind::Module> g_modules;

std::string realPath(const char *path) {
  char resolved[PATH_MAX];
  return realpath(path, resolved) ? resolved : path;
}

const link_map *imageOf(void *library) {
  link_map *map = nullptr;
  return dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

const link_map *imageAt(const void *address) {
  Dl_info info;
  link_map *map = nullptr;
  if (!address || !dladdr1(address, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP)) return nullptr;
  return map;
}

// The record of an image, under modulesMutex().
HMODULE findImage(const link_map *image) {
  HMODULE found = nullptr;
  wp::handles::forEach(wp::HandleKind::Module, [&](uint32_t id, void *object) {
    if (static_cast<Module *>(object)->image == image) found = wp::makeHandle<HMODULE>(id);
  });
  return found;
}

// Records a library; the record takes over the dlopen reference. Adds a load to an image already recorded.
HMODULE record(void *library, const link_map *image, bool loaded) {
  std::unique_lock<std::recursive_mutex> lock(modulesMutex());
  HMODULE handle = findImage(image);
  if (handle && loaded) {
    ++g_modules.get(handle)->loads;
    return handle;
  }
  if (!handle) {
    auto module = std::make_unique<Module>();
    module->library = library;
    module->image = image;
    module->path = image->l_name && *image->l_name ? realPath(image->l_name) : realPath("/proc/self/exe");
    module->loads = loaded ? 1 : 0;
    module->pinned = !loaded;
    handle = g_modules.add<HMODULE>(std::move(module));
    if (handle) return handle;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  lock.unlock();
  dlclose(library);  // recorded already as a pinned image, or no id left
  return handle;
}

HMODULE moduleForImage(const link_map *image) {
  if (!image) return nullptr;
  wp::mainModule();  // the program's image is recorded before any lookup
  {
    std::lock_guard<std::recursive_mutex> lock(modulesMutex());
    if (HMODULE known = findImage(image)) return known;
  }
  if (!image->l_name || !*image->l_name) return nullptr;
  void *library = dlopen(image->l_name, RTLD_NOW | RTLD_NOLOAD);
  if (!library) return nullptr;
  if (imageOf(library) != image) {
    dlclose(library);
    return nullptr;
  }
  return record(library, image, false);
}

std::string programFolder() { return wp::parentFolder(wp::modulePath(wp::mainModule())); }

DWORD loadError(const char *message) {
  if (!message) return ERROR_MOD_NOT_FOUND;
  if (std::strstr(message, "undefined symbol")) return ERROR_PROC_NOT_FOUND;
  if (std::strstr(message, "invalid ELF header") || std::strstr(message, "wrong ELF class") ||
      std::strstr(message, "file too short") || std::strstr(message, "position-independent executable"))
    return ERROR_BAD_EXE_FORMAT;
  return ERROR_MOD_NOT_FOUND;
}

void *openFile(const std::string &path) {
  void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char *message = dlerror();
    winport_log("LoadLibraryA: %s", message ? message : path.c_str());
    SetLastError(loadError(message));
  }
  return library;
}

bool isFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens the library a module name stands for: a name with a folder in that folder, a bare name beside the program,
// then by the system's search. NULL with the last error set when there is none.
void *openLibrary(const char *name) {
  const std::string path = wp::posixPath(name);
  const size_t slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? programFolder() : (slash == 0 ? "/" : path.substr(0, slash));
  const std::vector<std::string> names = wp::moduleFileNames(base);
  for (const std::string &file : names) {
    const std::string candidate = wp::resolvePath((folder + "/" + file).c_str());
    if (isFile(candidate)) return openFile(candidate);
  }
  if (slash == std::string::npos) {
    for (const std::string &file : names) {
      if (void *library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
      const char *message = dlerror();
      if (message && !std::strstr(message, "No such file or directory")) {
        winport_log("LoadLibraryA: %s", message);
        SetLastError(loadError(message));
        return nullptr;
      }
    }
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

struct LoadedImage {
  std::string name;  // "" for the program
  const void *address;
};

int collectImage(dl_phdr_info *info, size_t, void *data) {
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
    const void *start = reinterpret_cast<const void *>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    static_cast<std::vector<LoadedImage> *>(data)->push_back({info->dlpi_name ? info->dlpi_name : "", start});
    break;
  }
  return 0;
}

// A library file's name without the version after ".so" ("libx.so.1.0.0" is "libx.so").
std::string withoutVersion(const char *name) {
  std::string base = name;
  const size_t so = base.rfind(".so.");
  if (so != std::string::npos && base.find_first_not_of("0123456789.", so + 4) == std::string::npos)
    base.resize(so + 3);
  return base;
}

// An address inside the loaded image (program or library) a module name stands for, or nullptr. A name with a
// folder must name the image's file; a bare name matches the file's name, less its version, without regard to
// case.
const void *loadedImage(const char *moduleName) {
  const std::string path = wp::posixPath(moduleName);
  const size_t slash = path.find_last_of('/');
  const std::vector<std::string> names =
      wp::moduleFileNames(slash == std::string::npos ? path : path.substr(slash + 1));
  const std::string wanted = slash == std::string::npos ? std::string() : realPath(wp::resolvePath(moduleName).c_str());
  std::vector<LoadedImage> images;
  dl_iterate_phdr(collectImage, &images);
  for (const LoadedImage &image : images) {
    const std::string file = image.name.empty() ? wp::modulePath(wp::mainModule()) : realPath(image.name.c_str());
    const std::string fileBase = withoutVersion(file.c_str() + file.find_last_of('/') + 1);
    const bool match = !wanted.empty() ? file == wanted : std::any_of(names.begin(), names.end(), [&](const auto &n) {
      return strcasecmp(fileBase.c_str(), n.c_str()) == 0;
    });
    if (match) return image.address;
  }
  return nullptr;
}

BOOL failWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

namespace wp {

HMODULE mainModule() {
  static const HMODULE program = [] {
    void *library = dlopen(nullptr, RTLD_NOW);
    return record(library, imageOf(library), false);
  }();
  return program;
}

HMODULE moduleForAddress(const void *address) { return moduleForImage(imageAt(address)); }

std::string modulePath(HMODULE module) {
  std::lock_guard<std::recursive_mutex> lock(modulesMutex());
  const Module *m = g_modules.get(module);
  return m ? m->path : std::string();
}

}  // namespace wp

extern "C" {

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(fileName ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A bare name that stands for a loaded image (or for a system library the layer provides) means that image.
  const HMODULE loaded = std::strpbrk(fileName, "/\\") ? nullptr : GetModuleHandleA(fileName);
  if (loaded && loaded == wp::mainModule()) return loaded;  // the program is never unloaded: nothing to count
  void *library = loaded ? openFile(wp::modulePath(loaded)) : openLibrary(fileName);
  if (!library) return nullptr;
  return record(library, imageOf(library), true);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  void *library = nullptr;
  std::unique_ptr<Module> gone;
  {
    std::lock_guard<std::recursive_mutex> lock(modulesMutex());
    Module *m = g_modules.get(module);
    if (!m) return failWith(ERROR_MOD_NOT_FOUND);
    if (m->loads == 0) return TRUE;  // the program, or an image this layer did not load
    library = m->library;
    if (--m->loads == 0 && !m->pinned) gone = g_modules.take(module);
  }
  dlclose(library);
  return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
  const HMODULE target = module ? module : wp::mainModule();
  void *library;
  const link_map *image;
  {
    std::lock_guard<std::recursive_mutex> lock(modulesMutex());
    const Module *m = g_modules.get(target);
    if (!m) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    library = m->library;
    image = m->image;
  }
  // Names whose pointer value fits 16 bits are ordinals, which shared objects do not have. A symbol found in a
  // library the module depends on is not the module's own export.
  void *symbol = reinterpret_cast<uintptr_t>(procName) > 0xFFFF ? dlsym(library, procName) : nullptr;
  if (!symbol || imageAt(symbol) != image) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return wp::mainModule();
  if (wp::isLayerLibrary(wp::posixPath(moduleName)))
    return wp::moduleForAddress(reinterpret_cast<void *>(&GetModuleHandleA));
  if (const void *address = loadedImage(moduleName)) {
    if (HMODULE module = wp::moduleForAddress(address)) return module;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  const std::string path = wp::modulePath(module ? module : wp::mainModule());
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < size) {
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
  }
  // Too long: the name cut to fit with its NUL, the whole buffer's size, and ERROR_INSUFFICIENT_BUFFER.
  std::memcpy(fileName, path.c_str(), size - 1);
  fileName[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

BOOL WINAPI DisableThreadLibraryCalls(HMODULE module) {
  std::lock_guard<std::recursive_mutex> lock(modulesMutex());
  return g_modules.get(module) ? TRUE : failWith(ERROR_MOD_NOT_FOUND);
}

}  // extern "C"
