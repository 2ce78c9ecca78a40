/*
 * Turns a module name into the file names worth trying, in order and without repeats, and tells
 * whether a name belongs to a fixed list of system libraries. Both work on the text alone, without
 * looking at the disk, and both ignore the case of the extension.
 */
#include "base/module_names.h"

#include <strings.h>

#include <algorithm>

namespace wp {
namespace {

std::string lowerCase(std::string text) {
  for (char &c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool hasExtension(const std::string &name, const char *extension) {
  const size_t length = std::char_traits<char>::length(extension);
  // The strict > keeps a bare ".dll" from counting as an extension with an empty stem.
  return name.size() > length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

}  // namespace

std::vector<std::string> moduleFileNames(const std::string &name) {
  std::vector<std::string> names{name};
  auto add = [&names](const std::string &candidate) {
    if (std::find(names.begin(), names.end(), candidate) == names.end()) names.push_back(candidate);
  };
  if (hasExtension(name, ".exe")) {
    add(name.substr(0, name.size() - 4));
  } else if (hasExtension(name, ".dll") || name.find('.') == std::string::npos) {
    const std::string stem = hasExtension(name, ".dll") ? name.substr(0, name.size() - 4) : name;
    if (stem == name) names[0] = name + ".dll";  // a name without extension means a .dll
    // For "Foo.dll" the list becomes Foo.dll, Foo.so, libFoo.so, foo.so, libfoo.so; a stem already
    // in lower case adds nothing on the second pass.
    for (const std::string &s : {stem, lowerCase(stem)}) {
      add(s + ".so");
      add("lib" + s + ".so");
    }
  }
  return names;
}

bool isLayerLibrary(const std::string &name) {
  static const char *const kLibraries[] = {"kernel32", "user32",   "gdi32",   "advapi32", "shell32",
                                           "comdlg32", "comctl32", "version", "msimg32",  "winmm"};
  std::string stem = lowerCase(name);
  if (hasExtension(stem, ".dll")) stem.resize(stem.size() - 4);
  return std::any_of(std::begin(kLibraries), std::end(kLibraries), [&](const char *l) { return stem == l; });
}

}  // namespace wp
