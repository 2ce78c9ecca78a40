// Copying a full-screen window to the X display: a 1920 x 1080 window repainted 100 times, each frame's copy to the
// screen timed (the presenter's XPutImage of the damaged surface, waited for with XSync), next to a bare
// XPutImage and a bare MIT-SHM XShmPutImage of the same size. Uses the display DISPLAY names, else an Xvfb of its own.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "display/connection.h"
#include "display/presenter.h"
#include "winport.h"
#include "xvfb_server.h"

namespace {

// Times 100 full-screen copies to an X display in three ways: through the presenter, by XPutImage
// and by XShmPutImage. Each frame ends in XSync, so the time runs until the server has handled the
// request, not just until it was queued. The presenter benchmark paints through paintProc, with
// the colour handed over in g_fill, and times only the copy by hand; the bare ones draw to a
// BareWindow and time the whole loop body. All of them call displayName first.
constexpr int kWidth = 1920, kHeight = 1080, kFrames = 100;

// The display the run uses: DISPLAY, or an Xvfb started for the run.
const char *displayName() {
  // Static, so a server started here keeps running for the later benchmarks until the process
  // exits.
  static displaytest::XvfbServer server;
  static std::string name = [] {
    if (const char *d = std::getenv("DISPLAY"); d && *d) return std::string(d);
    if (!server.start()) return std::string();
    // Exported so that code which reads DISPLAY itself reaches the same server.
    setenv("DISPLAY", server.name().c_str(), 1);
    return server.name();
  }();
  return name.empty() ? nullptr : name.c_str();
}

COLORREF g_fill = 0;

LRESULT CALLBACK paintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  // BeginPaint also validates the window; without it WM_PAINT would keep coming.
  HDC dc = BeginPaint(hwnd, &ps);
  HBRUSH brush = CreateSolidBrush(g_fill);
  FillRect(dc, &ps.rcPaint, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
  return 0;
}

void BM_PresenterFullScreenFrame(benchmark::State &state) {
  if (!displayName()) return state.SkipWithError("no X display and no Xvfb");
  unsetenv("WINPORT_HEADLESS");
  WNDCLASSA cls{};
  cls.lpfnWndProc = paintProc;
  cls.lpszClassName = "BenchFullScreen";
  RegisterClassA(&cls);
  HWND hwnd = CreateWindowExA(0, "BenchFullScreen", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                              nullptr, nullptr);
  UpdateWindow(hwnd);
  // One frame is presented and synced before the loop, so the costs of the first showing stay out
  // of the timings.
  wp::display::presentAll();
  wp::display::Connection *c = wp::display::connection(false);
  if (!c) return state.SkipWithError("the presenter did not open the display");
  XSync(c->display, False);
  for (auto _ : state) {
    g_fill = RGB(state.iterations() % 256, 128, 255 - state.iterations() % 256);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);  // paints the surface, which reports the whole window damaged
    // The clock starts after UpdateWindow has painted, which leaves painting out of the frame
    // time.
    const auto start = std::chrono::steady_clock::now();
    wp::display::presentAll();
    XSync(c->display, False);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  DestroyWindow(hwnd);
  wp::display::presentAll();
}
BENCHMARK(BM_PresenterFullScreenFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

// A bare X client's window and image of the same size.
struct BareWindow {
  // Null when the display cannot be opened; the constructor then creates nothing, and users must
  // check d before drawing.
  Display *d = XOpenDisplay(displayName());
  ::Window w = 0;
  GC gc = nullptr;
  BareWindow() {
    if (!d) return;
    XSetWindowAttributes a{};
    // Keeps a window manager from moving, resizing or framing the window.
    a.override_redirect = True;
    w = XCreateWindow(d, DefaultRootWindow(d), 0, 0, kWidth, kHeight, 0, 24, InputOutput,
                      DefaultVisual(d, DefaultScreen(d)), CWOverrideRedirect, &a);
    XMapWindow(d, w);
    gc = XCreateGC(d, w, 0, nullptr);
    XSync(d, False);
  }
  ~BareWindow() {
    if (!d) return;
    XFreeGC(d, gc);
    XDestroyWindow(d, w);
    XCloseDisplay(d);
  }
};

void BM_BareXPutImage(benchmark::State &state) {
  BareWindow bare;
  if (!bare.d) return state.SkipWithError("no X display");
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0x336699);
  XImage *image = XCreateImage(bare.d, DefaultVisual(bare.d, DefaultScreen(bare.d)), 24, ZPixmap, 0,
                               reinterpret_cast<char *>(pixels.data()), kWidth, kHeight, 32, kWidth * 4);
  for (auto _ : state) {
    // One pixel is flipped before each copy, so a frame differs from the one before it.
    pixels[state.iterations() % pixels.size()] ^= 0xFFFFFF;
    XPutImage(bare.d, bare.w, bare.gc, image, 0, 0, 0, 0, kWidth, kHeight);
    XSync(bare.d, False);
  }
  // XDestroyImage would free the data, but the vector owns these pixels.
  image->data = nullptr;
  XDestroyImage(image);
}
BENCHMARK(BM_BareXPutImage)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_BareXShmPutImage(benchmark::State &state) {
  BareWindow bare;
  if (!bare.d || !XShmQueryExtension(bare.d)) return state.SkipWithError("no X display with MIT-SHM");
  XShmSegmentInfo shm{};
  XImage *image = XShmCreateImage(bare.d, DefaultVisual(bare.d, DefaultScreen(bare.d)), 24, ZPixmap, nullptr, &shm,
                                  kWidth, kHeight);
  shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * kHeight, IPC_CREAT | 0600);
  shm.shmaddr = image->data = static_cast<char *>(shmat(shm.shmid, nullptr, 0));
  shm.readOnly = False;
  XShmAttach(bare.d, &shm);
  // Waits until the server has handled the attach, so that the segment is not marked for removal
  // before that.
  XSync(bare.d, False);
  shmctl(shm.shmid, IPC_RMID, nullptr);  // goes when both sides detach
  std::memset(image->data, 0x55, static_cast<size_t>(image->bytes_per_line) * kHeight);
  for (auto _ : state) {
    image->data[state.iterations() % (static_cast<size_t>(image->bytes_per_line) * kHeight)] ^= 0x7F;
    XShmPutImage(bare.d, bare.w, bare.gc, image, 0, 0, 0, 0, kWidth, kHeight, False);
    // Also keeps the next flip from touching the shared memory while the server may still be
    // reading it.
    XSync(bare.d, False);
  }
  XShmDetach(bare.d, &shm);
  XSync(bare.d, False);
  shmdt(shm.shmaddr);
  // The pixels lived in the segment just detached, so the image must not keep a pointer to them.
  image->data = nullptr;
  XDestroyImage(image);
}
BENCHMARK(BM_BareXShmPutImage)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
