// korvexondo on an X display run by a window manager (openbox), driven from outside as a person and other programs
// drive it: the manager resizes and moves the frame (every pixel drawn again), the caption's buttons maximise,
// restore and close, windows dragged and resized by the mouse leave nothing stale behind, a covered document brought
// to the front is drawn whole, a message box stands over its owner, a copied picture is read by another X client, a
// table another X client holds is pasted, a dialog's controls take clicks and refuse a number that is none, the
// status bar shows a long hint whole, the captions go inactive while another X client has the focus, and a toolbar
// tip hides when the pointer jumps off the frame. No request of the program to the display fails.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "managed_windows.h"
#include "program_run.h"
#include "screen_plot.h"
#include "xvfb_server.h"

namespace {

std::string Hex(::Window w) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", w);
  return text;
}

// A system colour of the layer, taken headless as Metric is.
unsigned Colour(int index) {
  Metric(SM_CXFRAME);
  const COLORREF c = GetSysColor(index);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// While it lives, this process's standard error (and so that of the programs it starts) goes to a file.
class StandardErrorTo {
 public:
  explicit StandardErrorTo(const std::string &path) : saved_(dup(2)) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file >= 0) {
      dup2(file, 2);
      close(file);
    }
  }
  ~StandardErrorTo() {
    dup2(saved_, 2);
    close(saved_);
  }
  StandardErrorTo(const StandardErrorTo &) = delete;
  StandardErrorTo &operator=(const StandardErrorTo &) = delete;

 private:
  int saved_;
};

// The screen pixels of a rectangle.
std::vector<unsigned> FramePixels(displaytest::XDriver &driver, const RECT &r) {
  std::vector<unsigned> pixels;
  driver.screenshot(r.left, r.top, r.right - r.left, r.bottom - r.top, pixels);
  return pixels;
}

// The middle of a caption button of a framed top-level window of the layer: 0 the close box, 1 the maximise
// button (counted from the right).
POINT CaptionButton(const RECT &window, int from_right) {
  const int frame = Metric(SM_CXFRAME), size = Metric(SM_CXSIZE) - 2;
  const int right = window.right - frame - 2 - from_right * (size + 2);
  return POINT{right - size / 2, window.top + frame + Metric(SM_CYCAPTION) / 2};
}

class WindowManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    Metric(SM_CXFRAME);
    {
      const StandardErrorTo log(ProgramLog());
      ShowPlot(run_, xvfb_, program_, &manager_);
    }
    if (HasFatalFailure()) return;
    driver_ = std::make_unique<displaytest::XDriver>(xvfb_.name());
    ASSERT_TRUE(driver_->ok());
    d_ = driver_->display();
    // Windows come and go between a tree query and a look at each one: such a look fails, it does not end the test.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    // The program's start-up and the manager's framing can take long on a loaded machine.
    ASSERT_TRUE(WaitFor([&] { return (frame_ = FindManaged(d_, "Korvex Ondo")) != 0; }, 30000)) << ManagedTitles(d_);
    // The poked plot is drawn whole before a test takes its first look.
    ASSERT_TRUE(WaitDrawn(d_, frame_));
    ASSERT_TRUE(WaitFor([&] { return PlotWidth() > 100; }, 30000)) << "the plot never showed";
  }
  void TearDown() override {
    driver_.reset();
    if (program_.hProcess != nullptr) {
      PostMessageA(FindWindowA("KORVEXONDO", nullptr), WM_CLOSE, 0, 0);
      if (const int code = ProgramRun::WaitExit(program_, kScreenLimit); code != 0) {
        // The program's log goes with the run's home: its end is shown here.
        std::ifstream log(ProgramLog());
        std::deque<std::string> last;
        for (std::string line; std::getline(log, line);) {
          last.push_back(line);
          if (last.size() > 40) last.pop_front();
        }
        std::string tail;
        for (const std::string &line : last) tail += line + "\n";
        ADD_FAILURE() << "korvexondo did not end with 0 but " << code << "; the end of its log:\n" << tail;
      }
      CloseHandle(program_.hProcess);
      CloseHandle(program_.hThread);
    }
    // The layer logs each request of the program that the display refused.
    std::ifstream log(ProgramLog());
    for (std::string line; std::getline(log, line);)
      EXPECT_EQ(line.find("Display: request"), std::string::npos) << line;
  }

  // The program's standard error.
  std::string ProgramLog() const { return run_.home() + "/program.log"; }

  void ExpectNothingStale(const std::string &after, bool by_another_size = false);

  // The width of the plot's frame on the screen inside the frame window.
  int PlotWidth() {
    const RECT r = ScreenRect(d_, frame_);
    std::vector<unsigned> pixels;
    if (!driver_->screenshot(r.left, r.top, r.right - r.left, r.bottom - r.top, pixels)) return -1;
    const RECT plot = PlotFrame(pixels, r.right - r.left, r.bottom - r.top);
    return plot.right - plot.left;
  }

  bool WaitForRect(const std::function<bool(const RECT &)> &wanted) {
    return WaitFor([&] { return wanted(ScreenRect(d_, frame_)); });
  }

  // An action of a person, taken in by the program before the next: true once `done` holds after it.
  bool Act(const std::function<void()> &action, const std::function<bool()> &done) {
    action();
    XSync(d_, False);
    return WaitFor(done);
  }
  // A condition that holds once a rectangle of the screen shows other pixels than it shows now.
  std::function<bool()> Repainted(const RECT &r) {
    return [this, r, before = FramePixels(*driver_, r)] { return FramePixels(*driver_, r) != before; };
  }

  // Whether the program places a screen point on that part of its frame (a WM_NCHITTEST code): it has taken in
  // where the frame is now.
  static bool ProgramHitTest(POINT p, LRESULT part) {
    return SendMessageA(FindWindowA("KORVEXONDO", nullptr), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == part;
  }

  // Presses the left button at one point and lets it go at another, moving there in four steps.
  void Drag(POINT from, POINT to) {
    driver_->press(from.x, from.y);
    for (int step = 1; step <= 4; ++step)
      driver_->moveTo(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    driver_->release();
  }

  // Runs an X client that takes the clipboard, and waits until it holds it.
  void HoldClipboard(const std::string &command) {
    const Atom clipboard = XInternAtom(d_, "CLIPBOARD", False);
    const ::Window before = XGetSelectionOwner(d_, clipboard);
    ASSERT_EQ(OnDisplay(xvfb_.name(), command), 0);
    ASSERT_TRUE(WaitFor([&] { return XGetSelectionOwner(d_, clipboard) != before; }));
  }

  // Closes the program, answering No when it asks to save the changed plot.
  void CloseWithoutSaving() {
    PostMessageA(FindWindowA("KORVEXONDO", nullptr), WM_CLOSE, 0, 0);
    const auto ended = [&] { return WaitForSingleObject(program_.hProcess, 0) == WAIT_OBJECT_0; };
    ASSERT_TRUE(WaitFor([&] { return ended() || ManagedWindows(d_).size() > 1; }, kScreenLimit));
    if (!ended()) driver_->key(XK_n);
    EXPECT_EQ(ProgramRun::WaitExit(program_, kScreenLimit), 0);
    CloseHandle(program_.hProcess);
    CloseHandle(program_.hThread);
    program_ = PROCESS_INFORMATION{};
  }

  ProgramRun run_;
  displaytest::XvfbServer xvfb_;
  displaytest::WindowManager manager_;
  PROCESS_INFORMATION program_{};
  std::unique_ptr<displaytest::XDriver> driver_;
  Display *d_ = nullptr;
  ::Window frame_ = 0;
};

TEST_F(WindowManagerTest, ResizeFromOutsideLaysOutTheFrameAtTheNewSize) {
  const RECT before = ScreenRect(d_, frame_);
  const int plot_before = PlotWidth();
  ASSERT_GT(plot_before, 100);
  const int wider = before.right - before.left + 300, taller = before.bottom - before.top + 100;
  ASSERT_EQ(OnDisplay(xvfb_.name(),
                      "xdotool windowsize " + Hex(frame_) + " " + std::to_string(wider) + " " + std::to_string(taller)),
            0);
  ASSERT_TRUE(WaitForRect([&](const RECT &r) { return r.right - r.left == wider; }));
  // The maximised document fills the frame's new client area, and the plot in it grows with the frame.
  EXPECT_TRUE(WaitFor([&] { return std::abs(PlotWidth() - (plot_before + 300)) <= 40; }))
      << PlotWidth() << " after " << plot_before;
}

TEST_F(WindowManagerTest, MenusOpenUnderTheMenuBarAfterAMoveFromOutside) {
  ASSERT_EQ(OnDisplay(xvfb_.name(), "xdotool windowmove " + Hex(frame_) + " 300 200"), 0);
  ASSERT_TRUE(WaitForRect([](const RECT &r) { return r.left == 300 && r.top == 200; }));
  const RECT r = ScreenRect(d_, frame_);
  const int bar_top = r.top + Metric(SM_CYFRAME) + Metric(SM_CYCAPTION);
  const POINT file{r.left + 20, bar_top + Metric(SM_CYMENU) / 2};
  ASSERT_TRUE(WaitFor([&] { return ProgramHitTest(file, HTMENU); }));
  const int popups = driver_->mappedWindows(true);
  driver_->click(file.x, file.y);
  ASSERT_TRUE(driver_->waitForMapped(true, popups + 1));
  // The File pop-up hangs from the menu bar's bottom edge at its item's left.
  bool found = false;
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    // The manager's own override-redirect window (1 x 1, off the screen) is not a menu.
    if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable && a.override_redirect && a.width > 20) {
      found = true;
      EXPECT_NEAR(a.x, r.left + Metric(SM_CXFRAME), 12);
      EXPECT_NEAR(a.y, bar_top + Metric(SM_CYMENU), 4);
    }
  }
  if (children) XFree(children);
  EXPECT_TRUE(found);
  driver_->key(XK_Escape);
  EXPECT_TRUE(driver_->waitForMapped(true, popups));
}

TEST_F(WindowManagerTest, TheMaximiseButtonMaximisesAndRestores) {
  const RECT before = ScreenRect(d_, frame_);
  const int screen_width = DisplayWidth(d_, DefaultScreen(d_));
  POINT p = CaptionButton(before, 1);
  driver_->click(p.x, p.y);
  ASSERT_TRUE(WaitForRect([&](const RECT &r) { return r.right - r.left >= screen_width; }))
      << ScreenRect(d_, frame_).right - ScreenRect(d_, frame_).left;
  p = CaptionButton(ScreenRect(d_, frame_), 1);
  ASSERT_TRUE(WaitFor([&] { return ProgramHitTest(p, HTMAXBUTTON); }));
  driver_->click(p.x, p.y);
  EXPECT_TRUE(WaitForRect([&](const RECT &r) {
    return r.left == before.left && r.top == before.top && r.right == before.right && r.bottom == before.bottom;
  }));
}

::Window TransientFor(Display *d, ::Window w) {
  ::Window owner = 0;
  return XGetTransientForHint(d, w, &owner) ? owner : 0;
}

TEST_F(WindowManagerTest, AModalBoxStandsOverItsOwnerAndIsTransientForIt) {
  Execute("[HelpContents()]");  // no help viewer here: a message box over the frame says so
  ::Window box = 0;
  ASSERT_TRUE(WaitFor([&] { return (box = OtherManaged(d_, frame_)) != 0; }));
  EXPECT_EQ(TransientFor(d_, box), frame_);
  // Clicking the frame leaves the box on top of it.
  const RECT r = ScreenRect(d_, frame_);
  const POINT inside{r.left + 40, r.bottom - 40};
  // The click taken in: the program answers a call made after the display has passed the click on.
  ASSERT_TRUE(Act([&] { driver_->click(inside.x, inside.y); }, [&] { return ProgramHitTest(inside, HTCLIENT); }));
  const std::vector<::Window> order = ManagedWindows(d_);
  const auto at = [&](::Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
  EXPECT_GT(at(box), at(frame_));
  driver_->key(XK_Return);
  EXPECT_TRUE(WaitFor([&] { return OtherManaged(d_, frame_) == 0; }));
}

TEST_F(WindowManagerTest, TheMaximisedDocumentsCloseBoxClosesItAndTheTitleFollows) {
  const std::string first = Title(d_, frame_);
  ASSERT_EQ(first.rfind("Korvex Ondo - [", 0), 0u) << first;
  PokePlot();
  // The new document is maximised in the frame, which names it.
  ASSERT_TRUE(WaitFor([&] { return Title(d_, frame_) != first; })) << first;
  EXPECT_EQ(Title(d_, frame_).rfind("Korvex Ondo - [", 0), 0u) << Title(d_, frame_);
  const RECT r = ScreenRect(d_, frame_);
  const int bar_top = r.top + Metric(SM_CYFRAME) + Metric(SM_CYCAPTION);
  driver_->click(r.right - Metric(SM_CXFRAME) - Metric(SM_CXMENUSIZE) / 2, bar_top + Metric(SM_CYMENU) / 2);
  // The document closes, or first asks whether to save the changed plot, which is answered No.
  ASSERT_TRUE(WaitFor([&] { return OtherManaged(d_, frame_) != 0 || Title(d_, frame_) == first; }, kScreenLimit))
      << Title(d_, frame_);
  if (OtherManaged(d_, frame_) != 0) driver_->key(XK_n);
  EXPECT_TRUE(WaitFor([&] { return Title(d_, frame_) == first; })) << Title(d_, frame_);
  // The first plot is shown again where the second one was.
  EXPECT_TRUE(WaitFor([&] { return PlotWidth() > 100; }));
}

TEST_F(WindowManagerTest, CopyPictureReachesOtherProgramsAsPng) {
  Execute("[CopyPicture()]");
  const std::string file = run_.home() + "/copied.png";
  // An owner that never answers fails the test instead of holding it.
  ASSERT_EQ(OnDisplay(xvfb_.name(), "timeout 60 xclip -selection clipboard -t image/png -o > " + file), 0);
  cairo_surface_t *png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
  std::vector<unsigned> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] =
          reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(png) +
                                             y * cairo_image_surface_get_stride(png))[x] &
          0xFFFFFF;
  cairo_surface_destroy(png);
  const RECT plot = PlotFrame(pixels, width, height);
  EXPECT_GT(plot.right - plot.left, width / 2);
  EXPECT_GT(plot.bottom - plot.top, height / 3);
}

}  // namespace

namespace {

int CountColour(const std::vector<unsigned> &pixels, unsigned colour) {
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

// The numbers of a text, in order.
std::vector<double> Numbers(const std::string &text) {
  std::vector<double> values;
  for (const char *p = text.c_str(); *p != '\0';) {
    char *end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    values.push_back(v);
    p = end;
  }
  return values;
}

// The window's place once the window manager has put it there: the manager places a window before it shows it, and
// the program has taken in the place once it says it has drawn the window.
RECT SettledRect(Display *d, ::Window w) {
  EXPECT_TRUE(WaitDrawn(d, w));
  return ScreenRect(d, w);
}

// The part of the frame on the screen (a maximised frame's border lies outside it).
RECT ShownFrame(Display *d, ::Window frame) {
  const RECT r = ScreenRect(d, frame);
  return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
              std::min<LONG>(r.right, DisplayWidth(d, DefaultScreen(d))),
              std::min<LONG>(r.bottom, DisplayHeight(d, DefaultScreen(d)))};
}

// The pixels of the frame's part on the screen once the program has drawn all it was told, the pointer out of the
// way so that no read-out changes them: two looks, each after the program said it had drawn, agree (a second look
// sees what the first one's drawing set off, such as the manager's focus). False when they do not.
bool SettledFramePixels(displaytest::XDriver &driver, Display *d, ::Window frame, std::vector<unsigned> &pixels) {
  driver.moveTo(DisplayWidth(d, DefaultScreen(d)) - 1, DisplayHeight(d, DefaultScreen(d)) - 1);
  std::vector<unsigned> last;
  for (int look = 0; look < 20; ++look) {
    if (!WaitDrawn(d, frame)) return false;
    pixels = FramePixels(driver, ShownFrame(d, frame));
    if (!pixels.empty() && pixels == last) return true;
    last = pixels;
  }
  return false;
}

// Where two screenshots of a width differ: how many pixels, and the box around them; empty when they agree.
std::string Differences(const std::vector<unsigned> &a, const std::vector<unsigned> &b, int width) {
  RECT box{width, INT_MAX, -1, -1};
  size_t count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) {
      ++count;
      const LONG x = static_cast<LONG>(i % width), y = static_cast<LONG>(i / width);
      box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  if (count == 0) return "";
  return std::to_string(count) + " pixels from " + std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
         std::to_string(box.right) + "," + std::to_string(box.bottom) + " of the frame";
}

}  // namespace

// Every window of the program drawn anew (its frame hidden and shown again): the frame on the screen shows what it
// showed, pixel for pixel. With `by_another_size`, the frame is first given another size from outside and then its
// own again, so that a part no window draws holds something else than before and is seen.
void WindowManagerTest::ExpectNothingStale(const std::string &after, bool by_another_size) {
  SCOPED_TRACE(after);
  std::vector<unsigned> shown, repainted;
  displaytest::XDriver &driver = *driver_;
  Display *d = d_;
  const ::Window frame = frame_;
  ASSERT_TRUE(SettledFramePixels(driver, d, frame, shown));
  const RECT r = ShownFrame(d, frame);
  if (by_another_size) {
    const RECT whole = ScreenRect(d, frame);
    for (const SIZE size : {SIZE{whole.right - whole.left + 120, whole.bottom - whole.top + 90},
                            SIZE{whole.right - whole.left, whole.bottom - whole.top}}) {
      ASSERT_EQ(OnDisplay(xvfb_.name(), "xdotool windowsize " + Hex(frame) + " " + std::to_string(size.cx) + " " +
                                            std::to_string(size.cy)),
                0);
      ASSERT_TRUE(WaitForRect([&](const RECT &now) { return now.right - now.left == size.cx; }));
    }
  }
  HWND program_frame = FindWindowA("KORVEXONDO", nullptr);
  ShowWindow(program_frame, SW_HIDE);
  ASSERT_TRUE(WaitFor([&] { return FindManaged(d, "Korvex Ondo") == 0; }));
  ShowWindow(program_frame, SW_SHOW);
  ASSERT_TRUE(WaitFor([&] { return FindManaged(d, "Korvex Ondo") == frame; }));
  ASSERT_TRUE(SettledFramePixels(driver, d, frame, repainted));
  ASSERT_EQ(shown.size(), repainted.size());
  EXPECT_EQ(Differences(shown, repainted, r.right - r.left), "") << "stale pixels";
}

namespace {

// The caption of a document window on the frame's screen pixels, below the frame's menu bar: the first row with a
// run of the caption colour (COLOR_ACTIVECAPTION or COLOR_INACTIVECAPTION) longer than 150 pixels (between the title
// and the buttons), and the run's ends (frame coordinates); an empty rectangle when there is none.
RECT DocumentCaption(const std::vector<unsigned> &pixels, int width, int colour) {
  const unsigned caption = Colour(colour);
  const int first = Metric(SM_CYFRAME) + Metric(SM_CYCAPTION) + Metric(SM_CYMENU);
  for (int y = first; y < static_cast<int>(pixels.size()) / width; ++y)
    for (int x = 0, run = 0; x < width; ++x) {
      run = pixels[static_cast<size_t>(y) * width + x] == caption ? run + 1 : 0;
      if (run > 150 && (x + 1 == width || pixels[static_cast<size_t>(y) * width + x + 1] != caption))
        return RECT{x - run + 1, y, x + 1, y + 1};
    }
  return RECT{};
}

RECT ActiveDocumentCaption(const std::vector<unsigned> &pixels, int width) {
  return DocumentCaption(pixels, width, COLOR_ACTIVECAPTION);
}

}  // namespace

// After each resize from outside, larger and smaller, the frame on the screen is what a full repaint of it shows:
// no black band, no strip left from before.
TEST_F(WindowManagerTest, AResizeLeavesNoPixelStale) {
  const RECT start = ScreenRect(d_, frame_);
  for (const SIZE grow : {SIZE{260, 120}, SIZE{-180, -90}}) {
    const RECT before = ScreenRect(d_, frame_);
    const int w = start.right - start.left + grow.cx, h = start.bottom - start.top + grow.cy;
    ASSERT_EQ(OnDisplay(xvfb_.name(),
                        "xdotool windowsize " + Hex(frame_) + " " + std::to_string(w) + " " + std::to_string(h)),
              0);
    ASSERT_TRUE(WaitForRect([&](const RECT &r) { return r.right - r.left == w && r.bottom - r.top == h; }))
        << before.right - before.left;
    ExpectNothingStale("resized from outside by " + std::to_string(grow.cx), true);
  }
}

// A person drags with the mouse: the frame's corner (smaller, then larger) and its maximise button (there and back);
// then, with two documents cascaded, one document by its caption over the other and by its corner to a smaller
// size. After each the screen shows what a full repaint shows: no strip, line, frame or caption left from before.
TEST_F(WindowManagerTest, DragsAndResizesByTheMouseLeaveNoPixelStale) {
  for (const SIZE by : {SIZE{-170, -110}, SIZE{250, 150}}) {
    const RECT r = ScreenRect(d_, frame_);
    Drag({r.right - 2, r.bottom - 2}, {r.right - 2 + by.cx, r.bottom - 2 + by.cy});
    ASSERT_TRUE(
        WaitForRect([&](const RECT &now) { return now.right == r.right + by.cx && now.bottom == r.bottom + by.cy; }));
    ExpectNothingStale("the frame's corner dragged by " + std::to_string(by.cx), true);
  }
  const RECT normal = ScreenRect(d_, frame_);
  for (const bool maximise : {true, false}) {
    const POINT button = CaptionButton(ScreenRect(d_, frame_), 1);
    driver_->click(button.x, button.y);
    ASSERT_TRUE(WaitForRect([&](const RECT &now) {
      return maximise ? now.right - now.left > normal.right - normal.left : now.right == normal.right;
    }));
    ExpectNothingStale(maximise ? "maximised" : "restored", !maximise);
  }

  PokePlot();
  ASSERT_TRUE(WaitFor([] { return Request("System", "NumUsedDocuments") == "2"; }));
  const RECT r = ScreenRect(d_, frame_);
  driver_->click(r.left + 60, r.bottom - 8);            // the status bar: the frame has the keyboard
  driver_->keyCode(XKeysymToKeycode(d_, XK_F5), true);  // Shift+F5, Cascade
  const int width = r.right - r.left;
  RECT caption{};
  const auto caption_found = [&](const std::function<bool(const RECT &)> &wanted) {
    return WaitFor([&] {
      caption = ActiveDocumentCaption(FramePixels(*driver_, r), width);
      return caption.right > 0 && wanted(caption);
    });
  };
  ASSERT_TRUE(caption_found([](const RECT &) { return true; }));
  ExpectNothingStale("cascaded");
  const RECT cascaded = caption;
  Drag({r.left + caption.left + 20, r.top + caption.top + 4}, {r.left + caption.left + 130, r.top + caption.top + 94});
  // The caption where the drag ended: a paint of a place on the way is no place to look for the corner from.
  ASSERT_TRUE(
      caption_found([&](const RECT &c) { return c.left == cascaded.left + 110 && c.top == cascaded.top + 90; }));
  ExpectNothingStale("a document dragged by its caption");
  // The document's lower-right corner: its right edge beside the caption's end, its bottom edge where the column
  // under the caption meets the background of the frame's client area.
  const std::vector<unsigned> pixels = FramePixels(*driver_, r);
  const unsigned background = Colour(COLOR_APPWORKSPACE);
  int right = caption.right, bottom = caption.top;
  while (right < width && pixels[static_cast<size_t>(caption.top) * width + right] != background) ++right;
  while (bottom * width < static_cast<int>(pixels.size()) &&
         pixels[static_cast<size_t>(bottom) * width + caption.left + 10] != background)
    ++bottom;
  const RECT moved = caption;
  Drag({r.left + right - 2, r.top + bottom - 2}, {r.left + right - 142, r.top + bottom - 102});
  ASSERT_TRUE(caption_found(
      [&](const RECT &c) { return c.left == moved.left && c.top == moved.top && c.right == moved.right - 140; }));
  ExpectNothingStale("a document made smaller by its corner");
}

// A table of three columns that another X program holds is pasted with Ctrl+V: two curves over the first column. A
// picture held instead has no text: a box says so and no document is left behind.
TEST_F(WindowManagerTest, CtrlVPastesATableAnotherProgramHolds) {
  ASSERT_EQ(Request("Doc<1>", "NumberOfCurves"), "2");
  const RECT r = ScreenRect(d_, frame_);
  const KeyCode control = XKeysymToKeycode(d_, XK_Control_L);
  const auto paste = [&] {
    // The status bar: the frame has the keyboard.
    ASSERT_TRUE(Act([&] { driver_->click(r.left + 60, r.bottom - 8); }, [&] { return KeyboardIn(d_, frame_); }));
    driver_->holdKey(control, true);
    driver_->key(XK_v);
    driver_->holdKey(control, false);
  };
  const std::string picture = run_.home() + "/held.png";
  cairo_surface_t *image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  ASSERT_EQ(cairo_surface_write_to_png(image, picture.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(image);
  HoldClipboard("xclip -selection clipboard -t image/png -i " + picture);
  paste();
  ::Window box = 0;
  ASSERT_TRUE(WaitFor([&] { return (box = OtherManaged(d_, frame_)) != 0; }));
  EXPECT_EQ(Title(d_, box), "Korvex Ondo");
  driver_->key(XK_Return);
  ASSERT_TRUE(WaitFor([&] { return OtherManaged(d_, frame_) == 0; }));
  EXPECT_EQ(Request("System", "NumUsedDocuments"), "1");
  EXPECT_EQ(Request("Doc<1>", "NumberOfCurves"), "2");

  HoldClipboard("sh -c \"printf 'X\\tA\\tB\\n1\\t2\\t3\\n2\\t4\\t1\\n3\\t3\\t5\\n' | xclip -selection clipboard -i\"");
  paste();
  ASSERT_TRUE(WaitFor([] { return Request("Doc<1>", "NumberOfCurves") == "4"; }))
      << Request("Doc<1>", "NumberOfCurves");
  EXPECT_EQ(Numbers(Request("Doc<1>", "Curve003")), (std::vector<double>{1, 2, 2, 4, 3, 3}));
  EXPECT_EQ(Numbers(Request("Doc<1>", "Curve004")), (std::vector<double>{1, 3, 2, 1, 3, 5}));
  EXPECT_EQ(Request("System", "NumUsedDocuments"), "1");
  CloseWithoutSaving();
}

// In Symbol/Line Styles a click on a line type inside its group box takes it, a line width that is no number is
// refused with a box, and OK then draws the first curve without its line.
TEST_F(WindowManagerTest, TheLineStylesDialogTakesClicksAndRefusesANonNumber) {
  const unsigned kFirstCurve = 0xFF0000;  // the first curve's colour on the screen
  ASSERT_GT(CountColour(FramePixels(*driver_, ScreenRect(d_, frame_)), kFirstCurve), 100);
  const KeyCode alt = XKeysymToKeycode(d_, XK_Alt_L), control = XKeysymToKeycode(d_, XK_Control_L);
  driver_->holdKey(alt, true);
  driver_->key(XK_o);
  driver_->holdKey(alt, false);
  driver_->key(XK_s);
  ::Window dialog = 0;
  ASSERT_TRUE(WaitFor([&] { return (dialog = FindManaged(d_, "Symbol/Line Styles")) != 0; }));
  // Template positions (dialog units of the 400 x 262 template) on the dialog's client area.
  const RECT w = SettledRect(d_, dialog);
  const int frame = Metric(SM_CXFRAME), left = w.left + frame, top = w.top + frame + Metric(SM_CYCAPTION);
  const double sx = (w.right - w.left - 2 * frame) / 400.0, sy = (w.bottom - frame - top) / 262.0;
  const auto at = [&](double x, double y) {
    return POINT{left + static_cast<int>(x * sx), top + static_cast<int>(y * sy)};
  };
  const auto place = [&](double x, double y, double width, double height) {
    const POINT from = at(x, y), to = at(x + width, y + height);
    return RECT{from.x, from.y, to.x, to.y};
  };
  const POINT no_line = at(134, 19), line_width = at(150, 138), ok = at(31, 249);
  // Clicks and keys reach the program in the order they are made; the keys go where the keyboard is.
  ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, dialog); }));
  ASSERT_TRUE(Act([&] { driver_->click(no_line.x, no_line.y); }, Repainted(place(128, 14, 10, 10))))
      << "the line type's button never showed the click";
  ASSERT_TRUE(Act([&] { driver_->click(line_width.x, line_width.y); }, Repainted(place(122, 132, 70, 12))))
      << "the line width's field never showed its caret";
  driver_->holdKey(control, true);
  driver_->key(XK_a);
  driver_->holdKey(control, false);
  driver_->type("thin");
  driver_->click(ok.x, ok.y);
  // "Illegal number!" stands over the dialog, which stays.
  const auto message_box = [&] {
    for (::Window m : ManagedWindows(d_))
      if (Title(d_, m) == "Korvex Ondo") return m;
    return ::Window{0};
  };
  ASSERT_TRUE(WaitFor([&] { return message_box() != 0; }));
  EXPECT_EQ(TransientFor(d_, message_box()), dialog);
  driver_->key(XK_Return);
  ASSERT_TRUE(WaitFor([&] { return message_box() == 0; }));
  EXPECT_EQ(FindManaged(d_, "Symbol/Line Styles"), dialog);
  // The keyboard is back in the dialog before anything is typed there.
  ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, dialog); }));
  driver_->type("0.01");  // the refused field is selected: typing replaces it
  driver_->click(ok.x, ok.y);
  ASSERT_TRUE(WaitFor([&] { return FindManaged(d_, "Symbol/Line Styles") == 0; }, 30000));
  EXPECT_TRUE(WaitFor([&] { return CountColour(FramePixels(*driver_, ScreenRect(d_, frame_)), kFirstCurve) == 0; }));
  CloseWithoutSaving();
}

namespace {

// The status bar's font as the program makes it (10 points of its face, thin), measured in this process, headless:
// the width of a text and the bar's height.
SIZE StatusText(const char *text) {
  Metric(SM_CXSCREEN);
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontA(-(GetDeviceCaps(screen, LOGPIXELSY) * 10) / 72, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE,
                           ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, "MS Dialog Light");
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32A(screen, text, static_cast<int>(std::strlen(text)), &size);
  TEXTMETRICA tm{};
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  const int b = std::max(1, Metric(SM_CYBORDER));
  return SIZE{size.cx, tm.tmHeight + tm.tmExternalLeading + 7 * b + 4};
}

// The first and last columns of a rectangle's pixels that hold a dark one; {-1, -1} when none does.
std::pair<int, int> InkedColumns(const std::vector<unsigned> &pixels, int width) {
  std::pair<int, int> columns{-1, -1};
  for (size_t i = 0; i < pixels.size(); ++i)
    if (Dark(pixels[i])) {
      const int x = static_cast<int>(i % width);
      columns = {columns.first < 0 ? x : std::min(columns.first, x), std::max(columns.second, x)};
    }
  return columns;
}

// The longest horizontal run of a colour on a screenshot: its middle and length.
struct ColourRun {
  POINT middle{-1, -1};
  int length = 0;
};
ColourRun LongestRunOf(const std::vector<unsigned> &pixels, int width, unsigned colour) {
  ColourRun longest;
  for (int y = 0; y < static_cast<int>(pixels.size()) / width; ++y)
    for (int x = 0, run = 0; x < width; ++x) {
      run = pixels[static_cast<size_t>(y) * width + x] == colour ? run + 1 : 0;
      if (run > longest.length) longest = ColourRun{POINT{x - run / 2, y}, run};
    }
  return longest;
}

}  // namespace

// The pointer over the legend shows the legend's hint in the status bar whole: its ink spans the width the status
// font measures the text to take, not a field cut at forty average characters.
TEST_F(WindowManagerTest, TheLegendsHintShowsWholeInTheStatusBar) {
  const char *hint = "Click and drag or double-click to edit legend";
  const SIZE text = StatusText(hint);
  const RECT frame = ScreenRect(d_, frame_);
  const int b = std::max(1, Metric(SM_CYBORDER));
  const int bottom = frame.bottom - Metric(SM_CYFRAME);
  // The band of the bar's text: below the bar's top lines, above its bottom border.
  const RECT band{frame.left + Metric(SM_CXFRAME), bottom - text.cy + 4 * b + 2, frame.right - Metric(SM_CXFRAME),
                  bottom - 3 * b};
  const int width = band.right - band.left;
  const auto band_pixels = [&] {
    std::vector<unsigned> pixels;
    driver_->screenshot(band.left, band.top, width, band.bottom - band.top, pixels);
    return pixels;
  };
  // Over the bar itself the bar is empty.
  driver_->moveTo(band.right - 20, band.bottom - 2);
  ASSERT_TRUE(WaitFor([&] { return InkedColumns(band_pixels(), width).second < 0; }));
  // The curves named, the legend shows: its line of the first curve (red) is the longest red run, as the curves
  // themselves slope.
  Execute("[Legend(1,\"Low\")][Legend(2,\"High\")]");
  ColourRun legend;
  ASSERT_TRUE(WaitFor([&] {
    legend = LongestRunOf(FramePixels(*driver_, frame), frame.right - frame.left, 0xFF0000);
    return legend.length > 15;
  }));
  driver_->moveTo(frame.left + legend.middle.x, frame.top + legend.middle.y);
  std::pair<int, int> ink, last{-2, -2};
  EXPECT_TRUE(WaitFor([&] {
    ink = InkedColumns(band_pixels(), width);
    const bool settled = ink == last && ink.first >= 0;
    last = ink;
    return settled && std::abs(ink.second - ink.first + 1 - text.cx) <= 3;
  })) << "the hint's ink spans columns "
      << ink.first << " to " << ink.second << ", the text measures " << text.cx;
}

// Three documents cascaded: the one at the back, made active by a click on its caption, and then a covered one,
// made active through the Window menu, each come to the front drawn whole: the screen shows what a full repaint
// shows, with one active caption and no frame lines of the window that was in front.
TEST_F(WindowManagerTest, ADocumentBroughtToTheFrontIsDrawnWhole) {
  PokePlot();
  PokePlot();
  ASSERT_TRUE(WaitFor([] { return Request("System", "NumUsedDocuments") == "3"; }));
  const RECT r = ScreenRect(d_, frame_);
  const int width = r.right - r.left;
  driver_->click(r.left + 60, r.bottom - 8);            // the status bar: the frame has the keyboard
  driver_->keyCode(XKeysymToKeycode(d_, XK_F5), true);  // Shift+F5, Cascade
  // Cascaded, the windows step down the diagonal by a caption and a frame: the newest in front, lowest, and the
  // first one at the back, two steps higher.
  const int step = Metric(SM_CYCAPTION) + Metric(SM_CYFRAME) - 1;
  RECT front{};
  ASSERT_TRUE(WaitFor([&] {
    front = ActiveDocumentCaption(FramePixels(*driver_, r), width);
    return front.right > 0 && front.top > 2 * step;
  }));
  const auto active_at = [&](int top) {
    return WaitFor([&] { return ActiveDocumentCaption(FramePixels(*driver_, r), width).top == top; });
  };
  ASSERT_TRUE(active_at(front.top));
  ExpectNothingStale("cascaded");
  driver_->click(r.left + front.left - 2 * step + 40, r.top + front.top - 2 * step + 4);
  ASSERT_TRUE(active_at(front.top - 2 * step)) << "the back document never became active";
  ExpectNothingStale("the back document activated by its caption");
  // The second document, now covered by the other two, chosen in the Window menu's list.
  const KeyCode alt = XKeysymToKeycode(d_, XK_Alt_L);
  driver_->holdKey(alt, true);
  driver_->key(XK_w);
  driver_->holdKey(alt, false);
  driver_->key(XK_2);
  ASSERT_TRUE(active_at(front.top - step)) << "the second document never became active";
  ExpectNothingStale("a covered document activated through the Window menu");
}

namespace {

// The pixels of the frame's caption bar on the screen.
std::vector<unsigned> FrameCaption(displaytest::XDriver &driver, const RECT &frame) {
  const int top = frame.top + Metric(SM_CYFRAME);
  return FramePixels(driver, RECT{frame.left + Metric(SM_CXFRAME), top, frame.right - Metric(SM_CXFRAME),
                                  top + Metric(SM_CYCAPTION) - 1});
}

// Whether a caption bar is drawn in the caption colour `colour` (COLOR_ACTIVECAPTION or COLOR_INACTIVECAPTION): a
// run of it spans more than half the bar (between the title and the buttons), and none of the other one does.
bool CaptionIn(const std::vector<unsigned> &pixels, int width, int colour) {
  const int other = colour == COLOR_ACTIVECAPTION ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION;
  return LongestRunOf(pixels, width, Colour(colour)).length > width / 2 &&
         LongestRunOf(pixels, width, Colour(other)).length <= width / 2;
}

// Whether every pixel of a rectangle of a screenshot has the colour.
bool SegmentIn(const std::vector<unsigned> &pixels, int width, const RECT &r, unsigned colour) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (pixels[static_cast<size_t>(y) * width + x] != colour) return false;
  return true;
}

// A window of the test's own X client, put by its position hints in the screen's bottom right corner, away from the
// frame's caption and its documents' captions, shown (its title in `title`).
::Window AnotherClientsWindow(Display *d, const char *title) {
  const int screen = DefaultScreen(d);
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.width = 200;
  hints.height = 120;
  hints.x = DisplayWidth(d, screen) - hints.width - 20;
  hints.y = DisplayHeight(d, screen) - hints.height - 20;
  const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), hints.x, hints.y, hints.width, hints.height, 0, 0,
                                         WhitePixel(d, screen));
  XSetWMNormalHints(d, w, &hints);
  XStoreName(d, w, title);
  XMapWindow(d, w);
  XSync(d, False);
  return w;
}

}  // namespace

// Another X client takes the keyboard focus: the program is in the background, and both its frame's caption and its
// active document's caption are drawn inactive; the focus given back to the frame lights both again.
TEST_F(WindowManagerTest, CaptionsGoInactiveWhileAnotherClientHasTheFocus) {
  const RECT r = ScreenRect(d_, frame_);
  const int width = r.right - r.left, bar = width - 2 * Metric(SM_CXFRAME);
  driver_->click(r.left + 60, r.bottom - 8);            // the status bar: the frame has the keyboard
  driver_->keyCode(XKeysymToKeycode(d_, XK_F5), true);  // Shift+F5, Cascade: the document gets a caption
  RECT document{};
  ASSERT_TRUE(WaitFor([&] {
    document = ActiveDocumentCaption(FramePixels(*driver_, r), width);
    return document.right > 0;
  })) << "the cascaded document shows no active caption";
  ASSERT_TRUE(WaitDrawn(d_, frame_));
  ASSERT_TRUE(KeyboardIn(d_, frame_));
  ASSERT_TRUE(CaptionIn(FrameCaption(*driver_, r), bar, COLOR_ACTIVECAPTION)) << "the frame's caption is not lit";

  const ::Window other = AnotherClientsWindow(d_, "Another client");
  ASSERT_TRUE(WaitFor([&] {
    XWindowAttributes a{};
    return XGetWindowAttributes(d_, other, &a) && a.map_state == IsViewable;
  }));
  XSetInputFocus(d_, other, RevertToParent, CurrentTime);
  XSync(d_, False);
  ASSERT_TRUE(KeyboardIn(d_, other));
  // The program has taken in the focus change once it answers a request sent after it.
  ASSERT_TRUE(WaitDrawn(d_, frame_));
  std::vector<unsigned> pixels = FramePixels(*driver_, r);
  EXPECT_TRUE(CaptionIn(FrameCaption(*driver_, r), bar, COLOR_INACTIVECAPTION))
      << "the frame's caption is not drawn inactive while another client has the focus";
  EXPECT_EQ(ActiveDocumentCaption(pixels, width).right, 0) << "the document's caption is still lit";
  EXPECT_TRUE(SegmentIn(pixels, width, document, Colour(COLOR_INACTIVECAPTION)))
      << "the document's caption is not drawn inactive";

  // The window manager gives the frame the focus back.
  XSetInputFocus(d_, frame_, RevertToParent, CurrentTime);
  XSync(d_, False);
  ASSERT_TRUE(WaitDrawn(d_, frame_));
  pixels = FramePixels(*driver_, r);
  EXPECT_TRUE(CaptionIn(FrameCaption(*driver_, r), bar, COLOR_ACTIVECAPTION)) << "the frame's caption is not lit again";
  EXPECT_EQ(ActiveDocumentCaption(pixels, width).top, document.top) << "the document's caption is not lit again";
  XDestroyWindow(d_, other);
  XSync(d_, False);
}

// A toolbar button's tip shows while the pointer rests on the button, and hides once the pointer jumps off the frame
// in one move, though no motion over the program's windows follows.
TEST_F(WindowManagerTest, AToolTipHidesWhenThePointerJumpsOffTheFrame) {
  const RECT r = ScreenRect(d_, frame_);
  // The first button's cell starts 4 pixels right of the client area's left edge and 2 below its top, and is more
  // than 20 pixels wide and high whichever images it shows.
  const POINT button{r.left + Metric(SM_CXFRAME) + 4 + 10,
                     r.top + Metric(SM_CYFRAME) + Metric(SM_CYCAPTION) + Metric(SM_CYMENU) + 2 + 10};
  const int screen = DefaultScreen(d_);
  const POINT off{DisplayWidth(d_, screen) - 5, DisplayHeight(d_, screen) - 5};
  ASSERT_TRUE(off.x >= r.right || off.y >= r.bottom) << "the frame covers the whole screen";
  const int popups = driver_->mappedWindows(true);
  driver_->moveTo(button.x, button.y);
  // The tip shows a second after the pointer comes to rest; a loaded machine may take longer.
  ASSERT_TRUE(driver_->waitForMapped(true, popups + 1, 20000)) << "no tip showed over the first button";
  driver_->moveTo(off.x, off.y);
  EXPECT_TRUE(driver_->waitForMapped(true, popups, 20000)) << "the tip stays after the pointer left the frame";
}

namespace {

// The document captions on the frame's screen pixels: the top row of each run of a caption colour (active or
// inactive) longer than 100 pixels that stays that colour for the caption's height, with the run's ends (frame
// coordinates), top to bottom and left to right.
std::vector<RECT> DocumentCaptions(const std::vector<unsigned> &pixels, int width) {
  const int height = static_cast<int>(pixels.size()) / width, tall = Metric(SM_CYCAPTION) - 4;
  const int first = Metric(SM_CYFRAME) + Metric(SM_CYCAPTION) + Metric(SM_CYMENU);
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
  std::vector<RECT> captions;
  for (const unsigned colour : {Colour(COLOR_ACTIVECAPTION), Colour(COLOR_INACTIVECAPTION)})
    for (int y = first; y + tall < height; ++y)
      for (int x = 0, run = 0; x < width; ++x) {
        run = at(x, y) == colour && at(x, y - 1) != colour ? run + 1 : 0;
        if (run <= 100 || (x + 1 < width && at(x + 1, y) == colour && at(x + 1, y - 1) != colour)) continue;
        const int left = x - run + 1;
        bool whole = true;
        for (int below = 1; below <= tall && whole; ++below) whole = at(left + 5, y + below) == colour;
        if (whole) captions.push_back(RECT{left, y, x + 1, y + 1});
      }
  std::sort(captions.begin(), captions.end(),
            [](const RECT &a, const RECT &b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
  return captions;
}

// How many captions stand at each distinct value of a coordinate, in its order.
std::vector<size_t> CountsAt(const std::vector<RECT> &captions, LONG RECT::*coordinate) {
  std::vector<LONG> values;
  for (const RECT &c : captions) values.push_back(c.*coordinate);
  std::sort(values.begin(), values.end());
  std::vector<size_t> counts;
  for (size_t i = 0; i < values.size(); ++i)
    if (i == 0 || values[i] != values[i - 1])
      counts.push_back(1);
    else
      ++counts.back();
  return counts;
}

}  // namespace

// Five documents tiled horizontally lie in two rows, wide: two side by side above, three below; tiled (vertically)
// they lie in two columns, two above each other on the left and three on the right. A caption's run of colour ends
// at its window's buttons, so its right end tells the window's column.
TEST_F(WindowManagerTest, TileHorizontallyStacksFiveDocumentsInRows) {
  for (int more = 0; more < 4; ++more) PokePlot();
  ASSERT_TRUE(WaitFor([] { return Request("System", "NumUsedDocuments") == "5"; }));
  const RECT r = ScreenRect(d_, frame_);
  const int width = r.right - r.left;
  driver_->click(r.left + 60, r.bottom - 8);  // the status bar: the frame has the keyboard
  std::vector<RECT> captions;
  // Five captions, two on the first line and three on the second, at four places along the lines.
  const auto arranged = [&](KeySym key, LONG RECT::*line, LONG RECT::*along) {
    driver_->keyCode(XKeysymToKeycode(d_, key), true);
    return WaitFor([&] {
      if (!WaitDrawn(d_, frame_)) return false;
      captions = DocumentCaptions(FramePixels(*driver_, r), width);
      return captions.size() == 5 && CountsAt(captions, line) == std::vector<size_t>{2, 3} &&
             CountsAt(captions, along).size() == 4;
    });
  };
  const auto listed = [&] {
    std::string text;
    for (const RECT &c : captions)
      text += " (" + std::to_string(c.left) + "-" + std::to_string(c.right) + "," + std::to_string(c.top) + ")";
    return text;
  };
  EXPECT_TRUE(arranged(XK_F6, &RECT::top, &RECT::right)) << "Tile Horizontally: captions at" << listed();
  EXPECT_TRUE(arranged(XK_F4, &RECT::right, &RECT::top)) << "Tile: captions at" << listed();
}

// Three documents cascaded, the front one dragged by its caption past the right and bottom edges of the frame's
// client area (which then shows scroll bars), and cascaded again: every document is inside, and the frame shows
// what it showed after the first cascade, pixel for pixel, without a scroll bar.
TEST_F(WindowManagerTest, ACascadeThatBringsEveryDocumentInsideLeavesNoScrollBar) {
  PokePlot();
  PokePlot();
  ASSERT_TRUE(WaitFor([] { return Request("System", "NumUsedDocuments") == "3"; }));
  const RECT r = ScreenRect(d_, frame_);
  const int width = r.right - r.left, height = r.bottom - r.top;
  RECT caption{};
  const auto cascade_until = [&](const std::function<bool(const RECT &)> &wanted) {
    driver_->click(r.left + 60, r.bottom - 8);            // the status bar: the frame has the keyboard
    driver_->keyCode(XKeysymToKeycode(d_, XK_F5), true);  // Shift+F5, Cascade
    return WaitFor([&] {
      caption = ActiveDocumentCaption(FramePixels(*driver_, r), width);
      return caption.right > 0 && wanted(caption);
    });
  };
  ASSERT_TRUE(cascade_until([](const RECT &) { return true; }));
  const RECT cascaded = caption;
  std::vector<unsigned> first, dragged, again;  // the dragged state looked at once drawn, so the cascade comes after
  ASSERT_TRUE(SettledFramePixels(*driver_, d_, frame_, first));
  const POINT from{r.left + caption.left + 20, r.top + caption.top + 4};
  const POINT to{from.x + width / 2, from.y + height / 2};
  Drag(from, to);
  ASSERT_TRUE(WaitFor([&] {
    return ActiveDocumentCaption(FramePixels(*driver_, r), width).left == cascaded.left + (to.x - from.x);
  })) << "the front document was not dragged";
  ASSERT_TRUE(SettledFramePixels(*driver_, d_, frame_, dragged));
  ASSERT_TRUE(cascade_until([&](const RECT &c) { return c.left == cascaded.left && c.top == cascaded.top; }));
  ASSERT_TRUE(SettledFramePixels(*driver_, d_, frame_, again));
  ASSERT_EQ(again.size(), first.size());
  EXPECT_EQ(Differences(first, again, width), "") << "pixels differ from the first cascade";
}

// A client's command text the plotter refuses while the conversation reports errors in a box: the client has the
// refusal at once, well within its time-out, and the box stays on the screen for the person, who closes it.
TEST_F(WindowManagerTest, ARefusedCommandIsAnsweredWhileItsBoxIsOpen) {
  DdeClient client;
  HCONV conversation = client.Connect("Doc<1>");
  ASSERT_NE(conversation, nullptr);
  const char text[] = "[Bogus(2)]";
  const HDDEDATA answer = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char *>(text)), sizeof text,
                                               conversation, nullptr, CF_TEXT, XTYP_EXECUTE, kScreenLimit, nullptr);
  const UINT error = DdeGetLastError(client.instance());
  DdeDisconnect(conversation);
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(error, static_cast<UINT>(DMLERR_NOTPROCESSED)) << "not the refusal: error 0x" << std::hex << error;
  ::Window box = 0;
  ASSERT_TRUE(WaitFor([&] { return (box = FindManaged(d_, "Error processing this command:")) != 0; }))
      << ManagedTitles(d_);
  EXPECT_EQ(TransientFor(d_, box), frame_);
  ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, box); }));
  driver_->key(XK_Return);
  EXPECT_TRUE(WaitFor([&] { return FindManaged(d_, "Error processing this command:") == 0; }));
}

// A client's text of 101 axis labels, 2,305 characters without a blank: the plotter refuses the 101st label and then
// the command, each in a box. Every box stands within the screen, and its OK button, at the middle of its bottom
// row, takes the pointer's click that closes it.
TEST_F(WindowManagerTest, EveryBoxOfALongCommandStandsWithinTheScreenWithItsButton) {
  std::string text;
  for (int i = 0; i <= 100; ++i) text += "[XYLabel(" + std::to_string(i) + ",0,0,\"L" + std::to_string(i) + "\")]";
  ASSERT_EQ(text.size(), 2305u);
  DdeClient client;
  HCONV conversation = client.Connect("Doc<1>");
  ASSERT_NE(conversation, nullptr);
  DdeClientTransaction(reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size() + 1), conversation,
                       nullptr, CF_TEXT, XTYP_EXECUTE, kScreenLimit, nullptr);
  DdeDisconnect(conversation);
  const RECT screen{0, 0, DisplayWidth(d_, DefaultScreen(d_)), DisplayHeight(d_, DefaultScreen(d_))};
  // The dialog frame and the bottom margin below the row of buttons 23 pixels high.
  const int below_button = Metric(SM_CYDLGFRAME) + 12 + 23 / 2;
  std::vector<std::string> titles;
  while (titles.empty() || titles.back() != "Error processing this command:") {
    ::Window box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = OtherManaged(d_, frame_)) != 0; }, kScreenLimit))
        << "boxes seen:" << titles.size() << "; " << ManagedTitles(d_);
    titles.push_back(Title(d_, box));
    SCOPED_TRACE(titles.back());
    const RECT r = SettledRect(d_, box);
    ASSERT_TRUE(r.left >= screen.left && r.top >= screen.top && r.right <= screen.right && r.bottom <= screen.bottom)
        << "the box at " << r.left << "," << r.top << " to " << r.right << "," << r.bottom;
    driver_->click((r.left + r.right) / 2, r.bottom - below_button);
    ASSERT_TRUE(WaitFor([&] { return OtherManaged(d_, frame_) != box; }, kScreenLimit)) << "the click closed no box";
  }
  EXPECT_EQ(titles.size(), 2u) << "the boxes of the label refused and of the command";
}

// Two documents tiled (Shift+F4) or tiled horizontally (Shift+F6), the front one dragged 700 pixels down by its
// caption (the client area then shows scroll bars), and arranged the same way again: every document ends inside,
// and the frame shows what it showed after the first arrangement, pixel for pixel, without a scroll bar.
TEST_F(WindowManagerTest, TilingAgainAfterADownwardDragLeavesNoScrollBar) {
  PokePlot();
  ASSERT_TRUE(WaitFor([] { return Request("System", "NumUsedDocuments") == "2"; }));
  const RECT r = ScreenRect(d_, frame_);
  const int width = r.right - r.left;
  for (const KeySym key : {XK_F4, XK_F6}) {
    SCOPED_TRACE(key == XK_F4 ? "Tile" : "Tile Horizontally");
    RECT caption{};
    const auto tile_until = [&](const std::function<bool(const RECT &)> &wanted) {
      driver_->click(r.left + 60, r.bottom - 8);          // the status bar: the frame has the keyboard
      driver_->keyCode(XKeysymToKeycode(d_, key), true);  // with Shift
      return WaitFor([&] {
        if (!WaitDrawn(d_, frame_)) return false;
        caption = ActiveDocumentCaption(FramePixels(*driver_, r), width);
        return caption.right > 0 && wanted(caption);
      });
    };
    ASSERT_TRUE(tile_until([](const RECT &) { return true; }));
    const RECT tiled = caption;
    std::vector<unsigned> first, again;
    ASSERT_TRUE(SettledFramePixels(*driver_, d_, frame_, first));
    const POINT from{r.left + tiled.left + 20, r.top + tiled.top + 4};
    Drag(from, POINT{from.x, from.y + 700});
    ASSERT_TRUE(WaitFor([&] {
      return WaitDrawn(d_, frame_) && ActiveDocumentCaption(FramePixels(*driver_, r), width).top != tiled.top;
    })) << "the front document was not dragged";
    ASSERT_TRUE(tile_until([&](const RECT &c) { return c.left == tiled.left && c.top == tiled.top; }));
    ASSERT_TRUE(SettledFramePixels(*driver_, d_, frame_, again));
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(Differences(first, again, width), "") << "pixels differ from the first arrangement";
  }
}
