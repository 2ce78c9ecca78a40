// Module names: the file names a Windows module name stands for.
#pragma once

#include <string>
#include <vector>

namespace wp {

// The file names a module name (without its folder) may stand for, the name as given first: "x.dll" and "x" are
// also looked for as "x.so" and "libx.so" (and their lower-case forms), "x.exe" as "x".
std::vector<std::string> moduleFileNames(const std::string &name);

// Whether the name is that of a system library whose functions this layer provides ("shell32.dll", "USER32").
bool isLayerLibrary(const std::string &name);

}  // namespace wp
