// The display tests' fixture.
#include "display_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "display/connection.h"
#include "display_tests.h"
#include "user/surface.h"

namespace displaytest {

// The shell splits the command line, so several env options fit in one string: "-u
// WINPORT_HEADLESS DISPLAY=:1" becomes two changes. Paths and arguments are not quoted. Errors are
// merged into the returned text, and the exit status is dropped, so a run that timed out shows
// only as output that stops short.
std::string runProgram(const std::string &path, const std::string &environment, const std::string &arguments) {
  const std::string command = "env " + environment + " timeout 60 " + path + " " + arguments + " 2>&1";
  FILE *out = popen(command.c_str(), "r");
  if (!out) return "not started";
  std::string text;
  char buffer[128];
  while (fgets(buffer, sizeof buffer, out)) text += buffer;
  pclose(out);
  return text;
}

// One log shared by the window procedure, which has no access to the fixture, and the tests; SetUp
// replaces it before each test.
DocumentLog &documentLog() {
  static DocumentLog log;
  return log;
}

namespace {

LRESULT CALLBACK documentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // The class has no background brush, so this fill covers the whole client area of the 300 by
      // 200 document.
      usertest::fillRect(dc, RECT{0, 0, 400, 300}, usertest::kWhite);
      usertest::fillRect(dc, RECT{10, 10, 60, 40}, documentLog().fill);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // The casts to short keep the sign of a coordinate: 0xFFFF becomes -1, not 65535.
      documentLog().clicks.push_back(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      // The click goes on to DefMDIChildProcA, which handles the activation of the child.
      break;
    case WM_CHAR: documentLog().typed.push_back(static_cast<char>(wParam)); return 0;
    default: break;
  }
  return DefMDIChildProcA(hwnd, msg, wParam, lParam);
}

HWND g_client = nullptr;

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    CLIENTCREATESTRUCT ccs{nullptr, 1000};
    // Created with no size; DefFrameProcA fits it to the frame's client area on WM_SIZE.
    g_client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd,
                               nullptr, nullptr, &ccs);
    return 0;
  }
  return DefFrameProcA(hwnd, g_client, msg, wParam, lParam);
}

void registerClasses() {
  // A window class stays registered for the whole process, and registering its name again would
  // fail, so later tests skip this.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA frame{};
  frame.lpfnWndProc = frameProc;
  frame.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  frame.lpszClassName = "TestFrame";
  RegisterClassA(&frame);
  WNDCLASSA doc{};
  doc.lpfnWndProc = documentProc;
  doc.hCursor = LoadCursorA(nullptr, IDC_CROSS);
  doc.lpszClassName = "TestDocument";
  RegisterClassA(&doc);
}

}  // namespace

XvfbServer &DisplayTest::server() {
  static XvfbServer shared;  // stopped when the program ends
  // Runs once, at the first call. DISPLAY has to be set before the layer opens its connection,
  // which is why SetUp asks for the server before any window is made.
  static const bool started = [] {
    if (!shared.start()) return false;
    setenv("DISPLAY", shared.name().c_str(), 1);
    unsetenv("WINPORT_HEADLESS");
    return true;
  }();
  (void)started;
  return shared;
}

void DisplayTest::SetUp() {
  UserTest::SetUp();
  ASSERT_FALSE(server().name().empty()) << "Xvfb did not start";
  driver_ = std::make_unique<XDriver>(server().name());
  ASSERT_TRUE(driver_->ok()) << "no XTEST on " << server().name();
  documentLog() = DocumentLog{};
}

void DisplayTest::TearDown() {
  UserTest::TearDown();
  driver_.reset();
}

void DisplayTest::makeFrame() {
  registerClasses();
  frame_ = CreateWindowExA(0, "TestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100, 640, 480, nullptr,
                           LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_FRAME)), nullptr, nullptr);
  ASSERT_NE(frame_, nullptr);
  // frameProc has set g_client during WM_CREATE, before CreateWindowExA returned.
  client_ = g_client;
  MDICREATESTRUCTA mcs{"TestDocument", "Document", nullptr, 20, 20, 300, 200, WS_CHILD | WS_VISIBLE, 0};
  document_ = reinterpret_cast<HWND>(SendMessageA(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  ASSERT_NE(document_, nullptr);
  ShowWindow(frame_, SW_SHOWNORMAL);
  UpdateWindow(frame_);
  settle();
  ASSERT_TRUE(winport_display_shown());
  ASSERT_TRUE(driver_->waitForMapped(false, 1));
}

void DisplayTest::settle() {
  // The high word holds what is in the queue now, the low word only what came since the last look.
  // Timers are left out, so a running one cannot hold this up.
  usertest::pumpUntil([] { return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE)) == 0; },
                      10000);
  usertest::pumpPending();  // the loop, idle, copies what changed
  // The round trip returns once the server has handled the requests sent before it; False keeps
  // the events that arrived.
  if (wp::display::Connection *c = wp::display::connection(false)) XSync(c->display, False);
}

unsigned DisplayTest::screenPixel(int x, int y) {
  std::vector<unsigned> pixel;
  // A real pixel has a zero high byte, so the failure value cannot match a colour.
  return driver_->screenshot(x, y, 1, 1, pixel) ? pixel[0] : 0xFFFFFFFF;
}

int DisplayTest::shownMismatch(HWND top) {
  settle();
  int wrong = -1;
  // A result of -1 is retried like a mismatch, and the last result is what the caller gets.
  usertest::pumpUntil([&] { return (wrong = mismatchedPixels(top)) == 0; }, 20000);
  return wrong;
}

unsigned DisplayTest::screenPixelOnce(int x, int y, unsigned colour) {
  settle();
  unsigned now = 0xFFFFFFFF;
  usertest::pumpUntil([&] { return (now = screenPixel(x, y)) == colour; }, 20000);
  return now;
}

int DisplayTest::mismatchedPixels(HWND top) {
  RECT r;
  POINT offset;
  cairo_surface_t *surface = wp::user::windowSurface(top, offset);
  if (!surface || !GetWindowRect(top, &r)) return -1;
  // Only the part on the 1920 by 1080 screen is compared. With r.left at -5, left is 0, and screen
  // column 0 is checked against surface column 5.
  const int left = std::max<int>(0, r.left), top_ = std::max<int>(0, r.top);
  const int right = std::min<int>(1920, r.right), bottom = std::min<int>(1080, r.bottom);
  std::vector<unsigned> screen;
  if (right <= left || bottom <= top_ || !driver_->screenshot(left, top_, right - left, bottom - top_, screen))
    return -1;
  const unsigned char *data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int wrong = 0;
  for (int y = top_; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const unsigned *row = reinterpret_cast<const unsigned *>(data + (y - r.top) * stride);
      // The mask drops the surface's high byte, which carries no colour.
      if ((row[x - r.left] & 0xFFFFFF) != screen[static_cast<size_t>(y - top_) * (right - left) + (x - left)]) ++wrong;
    }
  return wrong;
}

}  // namespace displaytest
