#include "text/expression.h"

#include <cstring>

#include <winport.h>

#include "support/messages.h"
#include "support/number_utils.h"
#include "support/frame_state.h"

namespace {

constexpr int kBufferSize = 256;

// Lower-cases the text and writes "*" before its first "pi" when a digit or "." stands before it.
void Normalize(char *buffer) {
  for (char *c = buffer; *c != '\0'; ++c)
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  char *pi = std::strstr(buffer, "pi");
  if (pi == nullptr || pi == buffer) return;
  const char before = pi[-1];
  if (!((before >= '0' && before <= '9') || before == '.')) return;
  const size_t length = std::strlen(buffer);
  if (length + 1 >= kBufferSize) return;
  std::memmove(pi + 1, pi, std::strlen(pi) + 1);
  *pi = '*';
}

bool HasOperator(const char *text) { return std::strpbrk(text, "*/+-^><=()") != nullptr; }

}  // namespace

bool kv_IsExpressionText(const char *text) {
  char buffer[kBufferSize];
  std::strncpy(buffer, text, kBufferSize - 1);
  buffer[kBufferSize - 1] = '\0';
  Normalize(buffer);
  if (std::strstr(buffer, "pi") != nullptr) return true;
  return HasOperator(buffer[0] == '-' ? buffer + 1 : buffer);
}

// The platform layer has no expression library yet, so no parser context can be opened.
int kv_InitExpressionParser() {
  winport_log("Expression evaluation is not available: the platform layer has no expression library");
  return 0;
}

void kv_EvaluateExpression(const char *text, double &value, int show_errors, int &status) {
  status = 0;
  const void *nul = std::memchr(text, '\0', kBufferSize);
  if (nul == nullptr || nul == text) return;
  char buffer[kBufferSize];
  std::memcpy(buffer, text, static_cast<const char *>(nul) - text + 1);
  if (!kv_IsExpressionText(buffer)) {
    value = kv_TextToReal(buffer);
    status = 1;
    return;
  }
  value = 0.0;
  if (kv_InitExpressionParser() == 0 && show_errors != 0)
    MessageBoxA(g_FrameWindow, "InitFParser failed", g_AppTitle, MB_OK | MB_ICONEXCLAMATION);
}
