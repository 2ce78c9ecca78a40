// Shared test scaffolding: a fresh home and runtime folder per test, a recording window class, and bounded pumps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "winport.h"

namespace usertest {

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// Messages every recording window received, in order.
std::vector<Seen> &seen();
// Per-window answers; a handler returning nullopt lets DefWindowProcA answer.
std::map<HWND, Handler> &handlers();
// The messages of `seen()` for one window, limited to those in `only` (all when empty).
std::vector<UINT> messagesOf(HWND hwnd, const std::vector<UINT> &only = {});

LRESULT CALLBACK recordProc(HWND, UINT, WPARAM, LPARAM);
// Registers "Recorder" (and "RecorderDbl" with CS_DBLCLKS) once; both paint white backgrounds.
void registerRecorder();

HWND makeTop(const char *title = "Top", DWORD style = WS_OVERLAPPEDWINDOW, RECT r = RECT{100, 100, 500, 400},
             const char *cls = "Recorder");
HWND makeChild(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, const char *cls = "Recorder");

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Fills a rectangle of a DC with a solid colour.
void fillRect(HDC dc, RECT r, COLORREF color);

// Dispatches messages until `done` holds or `ms` milliseconds pass (then false). Never blocks longer. The default
// bounds a wait for what must happen, generously: a busy machine is slow to deliver.
bool pumpUntil(const std::function<bool()> &done, DWORD ms = 20000);
// Dispatches what is queued now (no waiting).
void pumpPending();

// Starts a program (CreateProcessA with the command line, and when show >= 0 that show state).
bool startProcess(const std::string &commandLine, PROCESS_INFORMATION &pi, int show = -1);
// The exit code once the process has ended; STILL_ACTIVE when it has not within ten seconds.
DWORD exitCodeOf(HANDLE process);

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string folder_;
};

}  // namespace usertest
