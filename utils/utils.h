/* utils: the plotter's utility library. File-to-file compression with zlib (one zlib stream, 16384-byte blocks)
   and a few shell helpers. A C and C++ header; the library exports these functions only. */
#ifndef KORVEX_UTILS_UTILS_H
#define KORVEX_UTILS_UTILS_H

#include <winport/types.h>

#if defined(KORVEX_UTILS_BUILD)
#define UTILS_API __attribute__((visibility("default")))
#else
#define UTILS_API
#endif

/* Result codes of def and inf (zlib's codes where zlib reports the error). */
enum UtilsResult {
  kUtilsOk = 0,
  kUtilsFileError = -1,   /* a read or write error, a short write included */
  kUtilsStreamError = -2, /* a file could not be opened, or an invalid compression level */
  kUtilsDataError = -3,   /* invalid, truncated or empty compressed data (inf only) */
  kUtilsMemoryError = -4,
  kUtilsVersionError = -6
};

#ifdef __cplusplus
extern "C" {
#endif

/* Compresses the whole source file into the target file (created or truncated) at level 0..9, or -1 for zlib's
   default. A level outside that range returns -2 without touching either file. */
UTILS_API int def(const char *source, const char *target, int level);

/* Decompresses the zlib stream of the source file into the target file; -3 unless the stream's end is reached. */
UTILS_API int inf(const char *source, const char *target);

/* Plays the "WAVE" resource of that name in the module and waits until it ends. 1 when it was played; 0 when the
   resource is missing or no audio player could play it. */
UTILS_API int Play(HMODULE module, const char *name);

/* Opens an http or https address (or a mailto address) with the desktop's opener. 1 when the opener reported
   success, else 0; any other text is refused with 0. */
UTILS_API int WINAPI GotoURL(const char *address);

/* Copies the maker's contact mail address into the buffer, which must be large enough for it; returns 1. */
UTILS_API int MailAddress(char *buffer);

/* Kept for the library's interface: GetIP returns 0, CheckForUpdates does nothing. */
UTILS_API int GetIP(void);
UTILS_API void CheckForUpdates(void);

#ifdef __cplusplus
}
#endif

#endif
