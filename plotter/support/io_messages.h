// Messages of failed file operations and the program's version text.
#ifndef KORVEX_SUPPORT_IO_MESSAGES_H
#define KORVEX_SUPPORT_IO_MESSAGES_H

#include <string>

#include <winport.h>

inline namespace kv_support {

// How the file of a failed operation was opened.
enum class UnitMode { kNone, kRead, kWrite };

// Why a file could not be written or a folder used, from the system error of the failed call, as words that follow
// "could not be written: " ("the disk is full", "its folder does not exist", ...).
std::string kv_FileErrorText(DWORD error);

// The message for an I/O status on the file (7 bad number, 9 transfer or open failed while writing, 21 existence
// not as asked, 30 read-only; else the generic one), as kv_ShowIoError shows it. exists: the file exists now; error:
// the system error of the failed call, whose reason a failed write names first (0 when it is not known).
const char *kv_IoErrorText(int status, UnitMode mode, const char *file_name, bool exists, DWORD error = 0);

// Shows the message with the owner's title up to its first " - " as caption ("I/O Error" without owner), for the
// system error of the failed call (GetLastError as it is called, and as it returns). The file is never deleted here:
// the program's writers replace a file only once its new content is complete.
int kv_ShowIoError(HWND owner, int status, UnitMode mode, const char *file_name);

// "major.minor[.release[.build]]" with " beta" for a pre-release: release and build are left out while they are 0
// from the right.
void kv_VersionText(unsigned major, unsigned minor, unsigned release, unsigned build, bool prerelease, char *out,
                    size_t size);

// The module's file version into the destination (empty without version information); the position of the NUL
// plus one, or 0 when there is no version.
int kv_FormatVersionString(HMODULE module, char *destination, int length);

}  // namespace kv_support

#endif
