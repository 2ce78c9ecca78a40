/*
 * Routes the program's messages either to a box or to the error log. Reporters ask
 * kv_BoxesLogged() first: when it holds they write a line and return without waiting for a click,
 * otherwise they go through kv_MessageBox(). Each text is flattened to one line before it is
 * logged. The texts for failed compression, common dialogs and file deletion are built here and
 * take the same route, so a new reporter should ask the same question before it opens a box.
 */
#include "support/messages.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/command_mode.h"
#include "support/help.h"
#include "support/io_messages.h"
#include "support/loop_hold.h"
#include "support/program_setup.h"
#include "support/frame_link.h"

inline namespace kv_support {

char g_AppTitle[40] = "Korvex Ondo";
char g_ErrorLogPath[256] = "";

namespace {

const char kMissingStringText[] = "This message has no text: its string resource id is not assigned.";

// A box's text as one line of sentences: each run of line breaks (and the blanks around it) becomes one blank, after
// a full stop where a new sentence follows text that ends without a mark of its own ("a.grf" then "This ..." reads
// "a.grf. This"; "started for" then "https://..." reads "started for https://...").
std::string OneLine(const char *text) {
  std::string line;
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p != '\r' && *p != '\n') {
      line += *p;
      continue;
    }
    while (p[1] == '\r' || p[1] == '\n' || p[1] == ' ') ++p;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Breaks at the very start or end add nothing. This also guarantees that line.back() below has
    // a character to read.
    if (line.empty() || p[1] == '\0') continue;
    // "Done", two line breaks and "Next" give "Done. Next", while "Done:" gets only the blank. The
    // cast keeps characters above 127 from reaching isupper() as negative values.
    if (std::isupper(static_cast<unsigned char>(p[1])) && std::strchr(".:;!?", line.back()) == nullptr) line += '.';
    line += ' ';
  }
  return line;
}

}  // namespace

int kv_MessageBox(HWND window, const char *text, const char *caption, UINT style) {
  const HelpContextScope help(kMessageBoxHelpContext);
  // A box nobody sees goes to the error log, and over the hidden frame (when there is one yet) it answers itself.
  if (kv_NobodySees()) {
    kv_LogMessage(text);
    if (window == nullptr) window = kv_ActiveOwner();
  }
  return MessageBoxA(window, text, caption, style & 0xFFFF);
}

// Wider than the test in kv_MessageBox(), which looks only at kv_NobodySees(). Code that calls
// that function directly in command mode or beside the loop still opens a box.
bool kv_BoxesLogged() { return g_CommandMode != 0 || kv_NobodySees() || kv_BesideLoop(); }

int kv_ReportMessage(HWND window, const char *text, const char *caption, UINT style) {
  if (kv_BoxesLogged()) {
    kv_LogMessage(text);
    // No button of a message box has the value 0, so callers can tell a logged text from an
    // answer.
    return 0;
  }
  return kv_MessageBox(window, text, caption != nullptr ? caption : g_AppTitle, style);
}

bool kv_AskYesNo(HWND window, const char *text, const char *caption, UINT style) {
  // Where boxes are logged the && stops before kv_MessageBox(), so the question itself leaves no
  // line in the log. The style is combined with MB_YESNO and must not bring a button set of its
  // own.
  return !kv_BoxesLogged() && kv_MessageBox(window, text, caption, MB_YESNO | style) == IDYES;
}

void kv_LoadStringText(UINT id, char *buffer, int size) {
  if (LoadStringA(kv_Setup().Instance, id & 0xFFFF, buffer, size) <= 0)
    std::snprintf(buffer, static_cast<size_t>(size), "%s", kMissingStringText);
}

void kv_ShowStringMessage(HWND window, UINT id) {
  // Room for 255 characters and the terminator; a longer entry is cut.
  char text[256];
  kv_LoadStringText(id, text, sizeof text);
  if (kv_BoxesLogged()) {
    MessageBeep(MB_ICONEXCLAMATION);
    kv_LogMessage(text);
  } else {
    kv_MessageBox(window, text, g_AppTitle, MB_ICONEXCLAMATION);
  }
}

void kv_LogMessage(const char *text) {
  MessageBeep(MB_ICONEXCLAMATION);
  if (text == nullptr || text[0] == '\0') return;
  // Binary append mode writes the "\r\n" below exactly as given and keeps the earlier lines.
  std::FILE *log = std::fopen(g_ErrorLogPath, "ab");
  if (log == nullptr) {
    // The line is not lost: it goes to the program's own log instead, in the same sentences.
    const int error = errno;
    // Uses the copy of errno taken above, because building and writing this line may change errno
    // itself.
    winport_log("Error log \"%s\" cannot be opened (%s); the line was: %s", g_ErrorLogPath, std::strerror(error),
                OneLine(text).c_str());
    return;
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  std::fprintf(log, "%s %s\r\n", stamp, OneLine(text).c_str());
  std::fclose(log);
}

const char *kv_CompressionErrorText(const char *source, const char *target, int code, int writing) {
  // The returned pointer refers to this one buffer, so the text is valid only until the next call
  // overwrites it.
  static char text[512];
  // A failed read or write names the system's reason (GetLastError) when there is one.
  const DWORD error = code == -1 && writing != 0 ? GetLastError() : 0;
  switch (code) {
    case -1:
      // A failed write of a.grf with a system error reads "Error writing a.grf: reason."; with
      // error 0 the last two parts are empty and the text ends at the name. The temporary string
      // behind c_str() lives until snprintf() returns.
      std::snprintf(text, sizeof text, writing ? "Error writing %s%s%s" : "Error reading %s%s%s",
                    writing ? target : source, error != 0 ? ": " : "",
                    error != 0 ? (kv_FileErrorText(error) + ".").c_str() : "");
      break;
    case -2:
      std::snprintf(text, sizeof text,
                    "Invalid compression level. This should never happen. Have you replaced the Korvex-installed "
                    "ZLIB1.DLL with an outdated version?");
      break;
    case -3:
      std::snprintf(text, sizeof text,
                    "Invalid or incomplete deflate data. The compressed file seems to have been corrupted in some "
                    "way.");
      break;
    case -4: std::snprintf(text, sizeof text, "Out of memory. Cannot compress/decompress this file."); break;
    case -6:
      std::snprintf(text, sizeof text,
                    "ZLIB version mismatch! This should never happen. Have you replaced the Korvex-installed "
                    "ZLIB1.DLL with an outdated version?");
      break;
    // Codes without a case of their own, such as -5, end here.
    default:
      std::snprintf(
          text, sizeof text,
          writing ? "Unspecified error writing compressed file." : "Unspecified error reading compressed file.");
      break;
  }
  return text;
}

void kv_CompressionError(const char *source, const char *target, int code, int writing) {
  // Saved because showing the box or writing the log may change the thread's last error; it is put
  // back so the caller can still read it.
  const DWORD error = GetLastError();
  kv_ReportMessage(kv_ActiveOwner(), kv_CompressionErrorText(source, target, code, writing));
  SetLastError(error);
}

void kv_ShowCommDlgError(HWND owner) {
  const DWORD error = CommDlgExtendedError();
  if (error == 0) return;
  char message[4096];
  std::snprintf(message, sizeof message, "The dialog could not be shown (common dialog error 0x%04X).",
                static_cast<unsigned>(error));
  if (kv_BoxesLogged())
    kv_LogMessage(message);
  else
    kv_MessageBox(owner, message, "Common Dialog Box Error", MB_ICONEXCLAMATION);
}

int kv_DeleteExisting(const char *name) {
  // Any failure to read the attributes counts as no such file, so a name in a missing folder also
  // gives 1.
  if (GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES) return 1;
  if (DeleteFileA(name)) return 1;
  // Read straight after the failed deletion, before another system call can replace it.
  DWORD error = GetLastError();
  char message[4096];
  if (error == ERROR_ACCESS_DENIED)
    std::snprintf(message, sizeof message, "%s is read-only.  Select a different filename.", name);
  else
    std::snprintf(message, sizeof message, "Error deleting %s.  ErrCode=0x%4X", name, static_cast<unsigned>(error));
  // Boxed or logged, the result is 0, and the caller must not go on as if the name were free.
  kv_ReportMessage(kv_ActiveOwner(), message);
  return 0;
}

}  // namespace kv_support
