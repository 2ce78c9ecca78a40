// The plotter's program file as the registry's shell-open command names it, and the version its file carries.
#ifndef KORVEXLIB_PROGRAM_FILE_H
#define KORVEXLIB_PROGRAM_FILE_H

#include <cstdint>
#include <string>

// The executable of a command line: the text between its first two double quotes, else the whole line.
std::string ExecutablePath(const std::string &line);
// The fixed file version of the file's version resource as (most, least) significant words; both 0 without one.
void ReadFileVersion(const std::string &path, uint32_t version[2]);

#endif
