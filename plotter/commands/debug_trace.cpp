#include "commands/debug_trace.h"
#include "support/frame_link.h"
#include "support/messages.h"

#include <cstring>
#include <string>

#include <winport.h>

inline namespace kv_commands {

void kv_MacroDebugTrace(int mode, const char *caption, const char *text) {
  const std::string body(text, strnlen(text, kTraceTextSize - 1));
  if (mode == 1) {
    const std::string title(caption, strnlen(caption, kTraceCaptionSize - 1));
    if (kv_NobodySees()) {
      kv_LogMessage((title + (!title.empty() && title.back() == ':' ? " " : ": ") + body).c_str());
      return;
    }
    MessageBoxA(kv_ActiveOwner(), body.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
  } else if (mode == 2) {
    OutputDebugStringA((body + '\n').c_str());
  }
}

}  // namespace kv_commands
