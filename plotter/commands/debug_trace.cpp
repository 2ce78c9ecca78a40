#include "commands/debug_trace.h"
#include "support/frame_link.h"
#include "support/messages.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <winport.h>

inline namespace kv_commands {
namespace {

struct TraceBox {
  std::string caption, text;
};

// A box shows this many characters of the start and of the end of a longer text, the whole text in the program's
// log.
constexpr size_t kBoxTextEnds = 200;
constexpr char kCut[] = "\n...\n";  // between them

bool g_BoxesWait = false;              // a client waits for its answer
std::vector<TraceBox> g_WaitingBoxes;  // the boxes held until the answer is out

std::string LogLine(const TraceBox &box) {
  return box.caption + (!box.caption.empty() && box.caption.back() == ':' ? " " : ": ") + box.text;
}

void ShowBox(const TraceBox &box) {
  std::string shown = box.text;
  if (shown.size() > 2 * kBoxTextEnds + sizeof kCut - 1) {
    winport_log("The box below shows the start and the end of: %s", LogLine(box).c_str());
    shown = shown.substr(0, kBoxTextEnds) + kCut + shown.substr(shown.size() - kBoxTextEnds);
  }
  MessageBoxA(kv_ActiveOwner(), shown.c_str(), box.caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void CALLBACK ShowWaitingBoxes(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  const std::vector<TraceBox> boxes = std::exchange(g_WaitingBoxes, {});
  for (const TraceBox &box : boxes) ShowBox(box);
}

}  // namespace

void kv_MacroDebugTrace(int mode, const char *caption, const char *text) {
  const std::string body(text, strnlen(text, kTraceTextSize - 1));
  if (mode == 1) {
    TraceBox box{std::string(caption, strnlen(caption, kTraceCaptionSize - 1)), body};
    if (kv_NobodySees()) {
      kv_LogMessage(LogLine(box).c_str());
      return;
    }
    if (g_BoxesWait)
      g_WaitingBoxes.push_back(std::move(box));
    else
      ShowBox(box);
  } else if (mode == 2) {
    OutputDebugStringA((body + '\n').c_str());
  }
}

TraceBoxesAfterAnswer::TraceBoxesAfterAnswer() : outer_(!g_BoxesWait) { g_BoxesWait = true; }

TraceBoxesAfterAnswer::~TraceBoxesAfterAnswer() {
  if (!outer_) return;
  g_BoxesWait = false;
  // The answer goes out as the transaction returns; the loop's next timer comes after it.
  if (!g_WaitingBoxes.empty() && SetTimer(nullptr, 0, 0, ShowWaitingBoxes) == 0) {
    const std::vector<TraceBox> boxes = std::exchange(g_WaitingBoxes, {});
    for (const TraceBox &box : boxes) ShowBox(box);
  }
}

}  // namespace kv_commands
