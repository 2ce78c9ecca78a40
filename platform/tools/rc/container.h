// The compiler's output: the resource container, the C++ source that places it in the module, the depfile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "script.h"

namespace rc {

// The container the layer reads (base/resources_blob.h).
std::vector<uint8_t> buildContainer(const std::vector<Resource> &resources);

// A C++ source that holds the container in the module's resource section and registers it with the layer when
// the module loads.
std::string generatedSource(const std::vector<uint8_t> &container, const std::string &scriptName);

// A Makefile-syntax dependency line: target: dependencies.
std::string depfile(const std::filesystem::path &target, const std::vector<std::filesystem::path> &dependencies);

}  // namespace rc
