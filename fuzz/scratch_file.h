// Support of the fuzz targets: a private temporary folder, removed at exit, for readers that take a file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The path of `name` in the folder.
std::string scratch_file(const char *name);

// Replaces the file's contents with the input.
void write_scratch(const std::string &path, const uint8_t *data, std::size_t size);
