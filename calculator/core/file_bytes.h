// Whole-file reads of the calculator's input files: only regular files, opened without waiting and bounded in
// size, so that a pipe, a device, a folder or a huge file is refused at once instead of holding the calculator.
#pragma once

#include <cstddef>
#include <string>

enum class FileBytes { read, unopenable, unreadable, not_a_file, too_large };

// Largest files read: far above any real file of each kind.
inline constexpr std::size_t chain_file_limit = std::size_t{16} << 20;       // 16 MiB
inline constexpr std::size_t touchstone_file_limit = std::size_t{64} << 20;  // 64 MiB
inline constexpr std::size_t settings_file_limit = std::size_t{64} << 10;    // 64 KiB

// Reads the file at path into out. not_a_file for a folder, FIFO or device; too_large for a file over limit bytes,
// judged from its size before reading (or once more were seen); unreadable for a read error. Out holds no data
// unless the result is read.
FileBytes read_file_bytes(const std::string &path, std::size_t limit, std::string &out);
