#include "commands/legend_has.h"

#include <cstdio>
#include <cstring>

#include "commands/command_text.h"

inline namespace kv_commands {

namespace {

constexpr int kLegendHasStringSize = 200;

// The strings of the last LegendHas; they keep their contents from one run to the next.
char g_LegendHasStrings[3][kLegendHasStringSize] = {};

constexpr char kConstruct[] = "LegendHas(";
constexpr int32_t kConstructLength = sizeof kConstruct - 1;

// The first index from first (before limit) where the text stands; -1 when none.
int32_t Find(const char *text, int32_t first, int32_t limit) {
  const size_t length = std::strlen(text);
  for (int32_t i = first; i + static_cast<int32_t>(length) <= limit; ++i)
    if (std::memcmp(g_CommandText + i, text, length) == 0) return i;
  return -1;
}

// Reads one quoted string whose first character is at index i (after its opening quote) into the slot; the
// string ends at the next double quote or at the command's end. Returns the index of the closing quote (or the
// command's end). A string of 200 or more characters counts as empty.
int32_t ReadString(int32_t i, int32_t command_end, char (&slot)[kLegendHasStringSize]) {
  int32_t close = i;
  while (close < command_end && g_CommandText[close] != '"') ++close;
  const int32_t length = close - i;
  if (length < kLegendHasStringSize) {
    std::memcpy(slot, g_CommandText + i, static_cast<size_t>(length));
    slot[length] = '\0';
  }
  return close;
}

bool LegendContains(const char (&legend)[80], const char *text) {
  const size_t length = std::strlen(text);
  if (length > sizeof legend) return false;
  for (size_t i = 0; i + length <= sizeof legend; ++i)
    if (std::memcmp(legend + i, text, length) == 0) return true;
  return false;
}

// The first curve whose legend holds the strings; 0 when none does.
int FindCurve(const PlotDocument *doc) {
  if (doc == nullptr || g_LegendHasStrings[0][0] == '\0') return 0;
  int curves = doc->NumCurves;
  if (curves > kMaxCurves) curves = kMaxCurves;
  for (int k = 1; k <= curves; ++k) {
    bool all = LegendContains(doc->Legend[k], g_LegendHasStrings[0]);
    for (int s = 1; s < 3 && all; ++s)
      if (g_LegendHasStrings[s][0] != '\0') all = LegendContains(doc->Legend[k], g_LegendHasStrings[s]);
    if (all) return k;
  }
  return 0;
}

}  // namespace

void kv_ResolveLegendHas(CommandRun &run) {
  for (;;) {
    int32_t command_end = run.position;
    while (command_end < run.end && g_CommandText[command_end] != ']') ++command_end;
    const int32_t limit = command_end + kConstructLength < run.end ? command_end + kConstructLength : run.end;
    const int32_t start = Find(kConstruct, run.position, limit);
    if (start < 0) return;

    std::memset(g_LegendHasStrings, 0, sizeof g_LegendHasStrings);
    int32_t i = start + kConstructLength;
    if (g_CommandText[i] != '"') return;
    for (int s = 0; s < 3; ++s) {
      i = ReadString(i + 1, command_end, g_LegendHasStrings[s]);
      if (s == 2 || i + 2 >= command_end || std::memcmp(g_CommandText + i, "\",\"", 3) != 0) break;
      i += 2;
    }
    const int curve = FindCurve(kv_CommandDocument(run));
    if (curve == 0) return;
    const int32_t close = Find("\")", start, command_end);
    if (close < 0) return;

    char number[12];
    const int32_t digits = std::snprintf(number, sizeof number, "%d", curve);
    const int32_t removed_end = close + 2;  // past the ")"
    std::memcpy(g_CommandText + start, number, static_cast<size_t>(digits));
    std::memmove(g_CommandText + start + digits, g_CommandText + removed_end,
                 static_cast<size_t>(kCommandTextSize - removed_end));
    const int32_t shift = removed_end - start - digits;
    std::memset(g_CommandText + kCommandTextSize - shift, ' ', static_cast<size_t>(shift));
    run.end -= shift;
  }
}

}  // namespace kv_commands
