// Colour files (".clr"): headerless colours of 4 bytes each, little-endian COLORREF, the lowest colour first.
#ifndef KORVEX_CONTOURDIALOGS_COLOR_FILE_H
#define KORVEX_CONTOURDIALOGS_COLOR_FILE_H

#include <cstdint>

#include <winport.h>

inline namespace kv_contourdialogs {

// The colours of the bytes, at most `capacity` of them: size / 4 rounded down, trailing bytes ignored.
int kv_ColorsFromBytes(const uint8_t *bytes, size_t size, int32_t *colours, int capacity);

// Reads the first colours of the file, at most `capacity`. The number read; -1 when the file cannot be opened
// (others are denied writing while it is read) or is not a regular file (reported), 0 when it holds no whole
// colour.
int kv_ReadColorFile(const char *path, int32_t *colours, int capacity);

// Creates the file (replacing one, which keeps its permission bits, or a link in its place) with the colours. false
// when it cannot be created or written (logged).
bool kv_WriteColorFile(const char *path, const int32_t *colours, int count);

}  // namespace kv_contourdialogs

#endif
