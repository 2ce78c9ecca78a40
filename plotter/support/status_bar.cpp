#include "support/status_bar.h"

#include <cstdio>
#include <cstring>

#include "support/frame_state.h"

char g_StatusText[256] = "";

namespace {

char saved_text[256] = "";

}  // namespace

void kv_ShowStatusString(UINT id) {
  g_StatusText[0] = '\0';
  if ((id & 0xFFFF) != 0) LoadStringA(g_hInstance, id & 0xFFFF, g_StatusText, sizeof g_StatusText);
}

void kv_ShowStatusMessage(const char *text) {
  std::snprintf(g_StatusText, sizeof g_StatusText, "%s", text != nullptr ? text : "");
}

void kv_SaveStatusText() { std::memcpy(saved_text, g_StatusText, sizeof saved_text); }

void kv_RestoreStatusText() { std::memcpy(g_StatusText, saved_text, sizeof g_StatusText); }
