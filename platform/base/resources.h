// Resources inside the layer: the dialog manager, menus, accelerators, cursors and icons read templates here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "winport/types.h"

namespace wp {

// The bytes of a resource of a module (NULL: the program), looked up as FindResourceA looks up type and name
// (MAKEINTRESOURCEA ids, "#123" texts, case-insensitive names). The bytes live as long as the module.
// nullopt with the last error set (ERROR_RESOURCE_DATA_NOT_FOUND, _TYPE_NOT_FOUND, _NAME_NOT_FOUND) when missing.
std::optional<std::span<const uint8_t>> findResource(HMODULE module, LPCSTR type, LPCSTR name);

// As findResource, among the resources compiled together with `sibling` (the bytes of a resource found before)
// only: the images an icon or cursor directory names are numbered within the script that holds the directory, so
// two scripts of one module may both hold an image 1.
std::optional<std::span<const uint8_t>> findResourceBeside(std::span<const uint8_t> sibling, LPCSTR type, LPCSTR name);

}  // namespace wp
