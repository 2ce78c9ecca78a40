// Whole-file reads of the calculator's input files, bounded so that an endless or huge file (a device, a pipe)
// is refused instead of filling memory.
#pragma once

#include <cstddef>
#include <string>

enum class FileBytes { read, unopenable, unreadable, too_large };

// Largest files read: far above any real file of each kind.
inline constexpr std::size_t chain_file_limit = std::size_t{16} << 20;       // 16 MiB
inline constexpr std::size_t touchstone_file_limit = std::size_t{64} << 20;  // 64 MiB
inline constexpr std::size_t settings_file_limit = std::size_t{64} << 10;    // 64 KiB

// Reads the file at path into out. too_large once more than limit bytes were seen (out then holds no data);
// unreadable for a read error, a directory included.
FileBytes read_file_bytes(const std::string &path, std::size_t limit, std::string &out);
