// The calculator's settings file tavrin.ini (in the current directory) and the switches it keeps.
#pragma once

#include <cstddef>

inline constexpr std::size_t startup_directory_size = 256;
extern char startup_directory[startup_directory_size];  // start folder of the file dialogs, "." at start
extern int graphing;                                    // graphical output
extern int wpoint;                                      // working-point check
extern int vlinear;                                     // visual linearity check

inline constexpr const char *settings_file_name = "tavrin.ini";

// 0 when tavrin.ini cannot be opened (settings untouched), else 1 (a malformed file sets the defaults).
int loadSettings();

// 1 when tavrin.ini was written, 0 when it could not be created.
int saveSettings();

// Stores a start directory, cut to the buffer.
void set_startup_directory(const char *directory);
