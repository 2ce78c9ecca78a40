/*
 * Gives each test private folders and windows whose messages are recorded. A message to a recorder
 * window goes to recordProc, which logs it in seen(), then asks the window's entry in handlers(),
 * and falls back to DefWindowProcA. Both containers last as long as the process, so SetUp empties
 * them for each test. The pumps deliver queued messages on the calling thread.
 */
#include "user_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

namespace usertest {

std::vector<Seen> &seen() {
  static std::vector<Seen> list;
  return list;
}

std::map<HWND, Handler> &handlers() {
  static std::map<HWND, Handler> map;
  return map;
}

std::vector<UINT> messagesOf(HWND hwnd, const std::vector<UINT> &only) {
  std::vector<UINT> out;
  for (const Seen &s : seen()) {
    if (s.hwnd != hwnd) continue;
    if (only.empty() || std::find(only.begin(), only.end(), s.msg) != only.end()) out.push_back(s.msg);
  }
  return out;
}

LRESULT CALLBACK recordProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Recorded before the handler runs, so messages the handler sends in turn are listed after the
  // one that caused them.
  seen().push_back(Seen{hwnd, msg, wParam, lParam});
  auto it = handlers().find(hwnd);
  if (it != handlers().end()) {
    const Handler h = it->second;  // the handler may replace itself
    if (std::optional<LRESULT> r = h(hwnd, msg, wParam, lParam)) return *r;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void registerRecorder() {
  for (const char *name : {"Recorder", "RecorderDbl"}) {
    WNDCLASSA wc{};
    // Each makeTop and makeChild comes through here, so a class that is already registered is
    // skipped; registering it twice would fail the assertion below.
    if (GetClassInfoA(nullptr, name, &wc)) continue;
    wc.lpfnWndProc = recordProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.cbWndExtra = 8;
    wc.lpszClassName = name;
    wc.style = std::string(name) == "RecorderDbl" ? CS_DBLCLKS : 0;
    ASSERT_NE(RegisterClassA(&wc), 0);
  }
}

HWND makeTop(const char *title, DWORD style, RECT r, const char *cls) {
  registerRecorder();
  // The rectangle holds edges, but the call wants a size: the default {100, 100, 500, 400} becomes
  // 400 by 300.
  return CreateWindowExA(0, cls, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                         nullptr, nullptr);
}

HWND makeChild(HWND parent, int id, RECT r, DWORD style, const char *cls) {
  registerRecorder();
  // For a child window the menu argument carries the control id.
  return CreateWindowExA(0, cls, "child", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void fillRect(HDC dc, RECT r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

bool pumpUntil(const std::function<bool()> &done, DWORD ms) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (!done()) {
    // The unsigned difference stays right when the tick count wraps. Time is checked between
    // messages, so a slow handler can overrun the limit.
    if (GetTickCount() - start > ms) return false;
    // A guard timer bounds the wait of GetMessageA.
    const UINT_PTR guard = SetTimer(nullptr, 0, 50, nullptr);
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    KillTimer(nullptr, guard);
    // WM_QUIT (0) or an error (-1) ends the loop early, and the condition is asked one last time.
    if (got <= 0) return done();
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void pumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool startProcess(const std::string &commandLine, PROCESS_INFORMATION &pi, int show) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  if (show >= 0) {
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show);
  }
  // CreateProcessA takes a writable command line, hence the copy.
  std::string line = commandLine;
  return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
}

DWORD exitCodeOf(HANDLE process) {
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
  return code;
}

void UserTest::SetUp() {
  char pattern[] = "/tmp/winport-user-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  for (const char *sub : {"/home", "/config", "/run"}) std::filesystem::create_directory(folder_ + sub);
  // The runtime folder is narrowed to its owner, whatever the umask gave it.
  std::filesystem::permissions(folder_ + "/run", std::filesystem::perms::owner_all);
  setenv("HOME", (folder_ + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder_ + "/run").c_str(), 1);
  winport_set_log_fd(-1);
  seen().clear();
  handlers().clear();
}

void UserTest::TearDown() {
  // Handlers go first: they may refer to locals of the finished test, and destroying the windows
  // below sends further messages.
  handlers().clear();
  EnumWindows(
      [](HWND h, LPARAM) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        // The enumeration can also list windows of other processes, which this one cannot destroy.
        if (pid == static_cast<DWORD>(getpid())) DestroyWindow(h);
        return TRUE;
      },
      0);
  pumpPending();
  std::filesystem::remove_all(folder_);
}

}  // namespace usertest
