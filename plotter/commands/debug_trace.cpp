#include "commands/debug_trace.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <winport.h>

#include "support/frame_state.h"

char g_TraceText[kTraceTextSize] = "";
char g_TraceCaption[kTraceCaptionSize] = "";

void kv_SetTrace(const char *caption, const char *text) {
  std::snprintf(g_TraceCaption, sizeof g_TraceCaption, "%s", caption);
  std::snprintf(g_TraceText, sizeof g_TraceText, "%s", text);
}

void kv_MacroDebugTrace(int mode) {
  if (mode == 1) {
    MessageBoxA(g_FrameWindow, g_TraceText, g_TraceCaption, MB_OK | MB_ICONEXCLAMATION);
  } else if (mode == 2) {
    std::string line(g_TraceText, strnlen(g_TraceText, sizeof g_TraceText));
    line += '\n';
    OutputDebugStringA(line.c_str());
  }
}
