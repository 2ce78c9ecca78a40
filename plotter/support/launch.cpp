#include "support/launch.h"

#include <strings.h>

#include <cstring>
#include <string>

#include <winport.h>

#include "support/frame_state.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/text_utils.h"
#include "utils.h"

namespace {

constexpr char kHelpKeyPrefix[] = "helpkey:";
constexpr size_t kShownCharacters = 100;  // of a refused text in its message

bool StartsWith(const std::string &text, const char *prefix, bool any_case) {
  size_t n = std::strlen(prefix);
  return text.size() >= n &&
         (any_case ? strncasecmp(text.c_str(), prefix, n) : std::strncmp(text.c_str(), prefix, n)) == 0;
}

// An http or https address with something after the scheme, made only of printable characters other than blanks:
// the opener gets it as one argument and nothing in it can be read as a further argument or command.
bool IsWebAddress(const std::string &text) {
  bool scheme =
      (StartsWith(text, "http://", true) && text.size() > 7) || (StartsWith(text, "https://", true) && text.size() > 8);
  if (!scheme) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// The refused text as the message shows it: on one line and cut to a readable length.
std::string Shown(const std::string &text) {
  std::string shown = text.substr(0, kShownCharacters);
  for (char &c : shown)
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = '?';
  if (text.size() > kShownCharacters) shown += "...";
  return shown;
}

// A web address that no browser opened: the person is told which, so it can be opened by hand.
void CannotOpen(const std::string &address) {
  const std::string message = "No web browser could be started for\n" + address +
                              "\n\nWeb pages are opened with xdg-open, which is missing or failed. The address can be "
                              "opened in a browser by hand.";
  kv_ReportMessage(g_FrameWindow, message.c_str());
}

void Refuse(const std::string &text) {
  std::string message =
      "Only web addresses (http:// or https://) and help keys can be opened. Not opened: " + Shown(text);
  kv_ReportMessage(g_FrameWindow, message.c_str());
}

}  // namespace

void kv_Launch(const char *text, size_t length) {
  int text_length = kv_TextLength(text, length);
  bool terminated = std::memchr(text, '\0', length) != nullptr;
  if (text_length == 0 || (!terminated && text_length < 2)) return;
  std::string target(text, static_cast<size_t>(text_length));
  if (target.find_first_not_of(' ') == std::string::npos) return;
  if (IsWebAddress(target)) {
    if (GotoURL(target.c_str()) == 0) CannotOpen(target);
  } else if (StartsWith(target, kHelpKeyPrefix, false))
    kv_ShowHelp(g_FrameWindow, g_HelpFile, kHelpPartialKey,
                reinterpret_cast<DWORD_PTR>(target.c_str() + std::strlen(kHelpKeyPrefix)));
  else
    Refuse(target);
}
