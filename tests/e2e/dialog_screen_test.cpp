// korvexondo's dialogs on an X display run by a window manager (openbox), opened and answered with the keys and the
// mouse of the display as a person does: the scatter options' view picture (its menu there as soon as the data is),
// the curve picker of Copy > Data Values and the clipboard it leaves, the point labels' read-outs, Fill Between
// Curves and Esc, the page picture of Page Setup after Landscape, a plot refused without a box the client would wait
// for, a new note shown over the legend, and dialogs opened while a pointer mode waits (or its report) taking the
// clicks aimed at them.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "managed_windows.h"
#include "plot_record_builder.h"
#include "program_run.h"
#include "screen_plot.h"
#include "xvfb_server.h"

namespace {

// The client area of a dialog the layer frames itself (caption and border drawn by the layer, under the manager's
// management), on the screen.
RECT DialogClient(const RECT &w, bool thick) {
  const int fx = Metric(thick ? SM_CXFRAME : SM_CXDLGFRAME), fy = Metric(thick ? SM_CYFRAME : SM_CYDLGFRAME);
  return RECT{w.left + fx, w.top + fy + Metric(SM_CYCAPTION), w.right - fx, w.bottom - fy};
}

// A rectangle of a dialog template (dialog units of a template `units` wide and high) on the screen.
RECT TemplateRect(const RECT &client, SIZE units, int x, int y, int width, int height) {
  const double sx = static_cast<double>(client.right - client.left) / units.cx;
  const double sy = static_cast<double>(client.bottom - client.top) / units.cy;
  return RECT{client.left + static_cast<LONG>(x * sx), client.top + static_cast<LONG>(y * sy),
              client.left + static_cast<LONG>((x + width) * sx), client.top + static_cast<LONG>((y + height) * sy)};
}

// Pokes a document of two XYZV data sets of 30 points, whose fourth values run from 0 to 20 and Z values from -1.14.
void PokeFourDimensionalSets() {
  PlotRecordShape shape;
  shape.format = 9;
  shape.num_curves = shape.max_curves = 2;
  shape.max_points = 30;
  shape.np = {30, 30};
  for (int set = 0; set < 2; ++set)
    for (int i = 0; i < 30; ++i)
      shape.values.insert(shape.values.end(), {i * 0.1, 0.05 * i + set, -1.14 + 0.2 * i, (i + 30 * set) * 20.0 / 59});
  PokeRecord(shape);
}

class DialogScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    Metric(SM_CXFRAME);
    ShowPlot(run_, xvfb_, program_, &manager_);
    if (HasFatalFailure()) return;
    driver_ = std::make_unique<displaytest::XDriver>(xvfb_.name());
    ASSERT_TRUE(driver_->ok());
    d_ = driver_->display();
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    ASSERT_TRUE(WaitFor([&] { return (frame_ = FindManaged(d_, "Korvex Ondo")) != 0; }, 30000)) << ManagedTitles(d_);
  }
  void TearDown() override {
    if (program_.hProcess == nullptr) return;
    // Closing asks about each changed document: each is answered No.
    PostMessageA(FindWindowA("KORVEXONDO", nullptr), WM_CLOSE, 0, 0);
    const auto ended = [&] { return WaitForSingleObject(program_.hProcess, 0) == WAIT_OBJECT_0; };
    while (d_ != nullptr && WaitFor([&] { return ended() || OtherManaged(d_, frame_) != 0; }, kScreenLimit) &&
           !ended()) {
      const ::Window prompt = OtherManaged(d_, frame_);
      driver_->key(XK_n);
      WaitFor([&] { return ended() || OtherManaged(d_, frame_) != prompt; });
    }
    if (ProgramRun::WaitExit(program_, kScreenLimit) != 0) ADD_FAILURE() << "korvexondo did not end with 0";
    CloseHandle(program_.hProcess);
    CloseHandle(program_.hThread);
    driver_.reset();
  }

  // Alt and the menu's letter, then the letters of the items down to the command, once the frame has the keyboard
  // (after a dialog closes, the manager hands it back in its own time).
  void Menu(KeySym menu, const std::vector<KeySym> &items) {
    ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, frame_); }, kScreenLimit)) << "the frame never had the keyboard";
    const KeyCode alt = XKeysymToKeycode(d_, XK_Alt_L);
    driver_->holdKey(alt, true);
    driver_->key(menu);
    driver_->holdKey(alt, false);
    for (KeySym item : items) driver_->key(item);
  }
  void AltKey(KeySym key) {
    const KeyCode alt = XKeysymToKeycode(d_, XK_Alt_L);
    driver_->holdKey(alt, true);
    driver_->key(key);
    driver_->holdKey(alt, false);
  }
  // Waits are as long as a loaded machine may take to show a change (kScreenLimit).
  // The managed window of that title once it shows and has the keyboard, so that the keys pressed next reach it; 0
  // when that does not happen.
  ::Window Opened(const std::string &title) {
    ::Window w = 0;
    return WaitFor([&] { return (w = FindManaged(d_, title)) != 0 && KeyboardIn(d_, w); }, kScreenLimit) ? w : 0;
  }
  bool Closed(const std::string &title) {
    return WaitFor([&] { return FindManaged(d_, title) == 0; }, kScreenLimit);
  }
  std::vector<unsigned> Pixels(const RECT &r) {
    std::vector<unsigned> pixels;
    driver_->screenshot(r.left, r.top, r.right - r.left, r.bottom - r.top, pixels);
    return pixels;
  }
  // Pixels of the rectangle, looked at each time the program has said it has drawn all it was told, once the check
  // holds; empty when that never happens.
  std::vector<unsigned> SettledPixels(const RECT &r, const std::function<bool(const std::vector<unsigned> &)> &check) {
    std::vector<unsigned> now;
    const bool settled = WaitFor(
        [&] {
          if (!WaitDrawn(d_, frame_, kScreenLimit)) return false;
          now = Pixels(r);
          return check(now);
        },
        kScreenLimit);
    return settled ? now : std::vector<unsigned>{};
  }
  // What another X program reads from the clipboard as text.
  std::string ClipboardText() {
    const std::string file = run_.home() + "/clipboard.txt";
    if (OnDisplay(xvfb_.name(), "timeout 60 xclip -selection clipboard -o > " + file) != 0) return "<none>";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ProgramRun run_;
  displaytest::XvfbServer xvfb_;
  displaytest::WindowManager manager_;
  PROCESS_INFORMATION program_{};
  std::unique_ptr<displaytest::XDriver> driver_;
  Display *d_ = nullptr;
  ::Window frame_ = 0;
};

// Options > Scatter Plot Options of XYZV sets, opened as soon as the data is in: the view picture shows its circles
// and lines, black on white.
TEST_F(DialogScreenTest, TheScatterOptionsDrawTheirViewPicture) {
  PokeFourDimensionalSets();
  if (HasFatalFailure()) return;
  // The scatter document's menu bar is up once the poke is answered: Alt+O at once opens its Options menu.
  Menu(XK_o, {XK_o});
  const ::Window dialog = Opened("4D Scatter Plot Options");
  ASSERT_NE(dialog, 0u);
  // The picture's place in the 400 x 236 template, less its frame.
  const RECT picture = TemplateRect(DialogClient(ScreenRect(d_, dialog), false), {400, 236}, 10, 12, 120, 60);
  const RECT inside{picture.left + 4, picture.top + 4, picture.right - 4, picture.bottom - 4};
  const size_t area = static_cast<size_t>(inside.right - inside.left) * (inside.bottom - inside.top);
  // White is painted first and the lines over it: the picture is waited for whole, its lines drawn.
  EXPECT_FALSE(SettledPixels(inside,
                             [&](const std::vector<unsigned> &p) {
                               return static_cast<size_t>(std::count(p.begin(), p.end(), 0xFFFFFFu)) > area / 2 &&
                                      std::count_if(p.begin(), p.end(), Dark) > 100;
                             })
                   .empty())
      << "the picture never showed its dark lines on white";
  driver_->key(XK_Escape);
  EXPECT_TRUE(Closed("4D Scatter Plot Options"));
}

// Edit > Copy > Data Values: Esc in the picker leaves what another program put on the clipboard; Enter at once
// copies the first curve, whose line shows the focus frame.
TEST_F(DialogScreenTest, CopyDataValuesTakesTheFocusedCurveAndEscKeepsTheClipboard) {
  const Atom clipboard = XInternAtom(d_, "CLIPBOARD", False);
  const ::Window before = XGetSelectionOwner(d_, clipboard);
  ASSERT_EQ(OnDisplay(xvfb_.name(), "sh -c \"printf 'kept' | xclip -selection clipboard -i\""), 0);
  ASSERT_TRUE(WaitFor([&] { return XGetSelectionOwner(d_, clipboard) != before; }));
  for (const KeySym answer : {XK_Escape, XK_Return}) {
    SCOPED_TRACE(answer == XK_Escape ? "Esc" : "Enter");
    Menu(XK_e, {XK_c, XK_v});
    ASSERT_NE(Opened("Copy which curve?"), 0u);
    driver_->key(answer);
    ASSERT_TRUE(Closed("Copy which curve?"));
    // Other X programs read text with plain line ends.
    EXPECT_EQ(ClipboardText(), answer == XK_Escape ? "kept" : "0\t1\n1\t3\n2\t2\n3\t5\n4\t4\n");
  }
}

// Label Points: Add puts a label on the first point; Ymax moves it to the highest one, and the read-outs then show
// what the dialog opened on that point shows, nothing of the point before.
TEST_F(DialogScreenTest, PointLabelsReplaceTheirReadouts) {
  const auto readouts = [&](::Window dialog) {
    // The X= and Y= read-outs of the 352 x 250 template: from the X value's place to the end of the Y value's.
    return TemplateRect(DialogClient(ScreenRect(d_, dialog), false), {352, 250}, 32, 100, 254, 8);
  };
  const auto inked = [](const std::vector<unsigned> &p) { return std::count_if(p.begin(), p.end(), Dark) > 10; };
  Menu(XK_t, {XK_p});
  ::Window dialog = Opened("Point Labels");
  ASSERT_NE(dialog, 0u);
  AltKey(XK_a);
  const RECT first = readouts(dialog);
  const std::vector<unsigned> at_first = SettledPixels(first, inked);
  ASSERT_FALSE(at_first.empty());
  const RECT ymax = TemplateRect(DialogClient(ScreenRect(d_, dialog), false), {352, 250}, 140, 121, 34, 14);
  driver_->click((ymax.left + ymax.right) / 2, (ymax.top + ymax.bottom) / 2);
  const std::vector<unsigned> moved =
      SettledPixels(first, [&](const std::vector<unsigned> &p) { return p != at_first; });
  ASSERT_FALSE(moved.empty()) << "the read-outs never changed";
  // OK, clicked: the keyboard's focus is on Ymax now, which Enter would press again.
  const RECT ok = TemplateRect(DialogClient(ScreenRect(d_, dialog), false), {352, 250}, 298, 6, 48, 14);
  driver_->click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
  ASSERT_TRUE(Closed("Point Labels"));
  Menu(XK_t, {XK_p});
  dialog = Opened("Point Labels");
  ASSERT_NE(dialog, 0u);
  EXPECT_FALSE(SettledPixels(readouts(dialog), [&](const std::vector<unsigned> &p) { return p == moved; }).empty())
      << "the read-outs after the move differ from those of the point shown afresh";
  driver_->key(XK_Escape);
  EXPECT_TRUE(Closed("Point Labels"));
}

// Options > Fill Between Curves closes on Esc, as every dialog does.
TEST_F(DialogScreenTest, FillBetweenCurvesClosesOnEscape) {
  Menu(XK_o, {XK_f});
  ASSERT_NE(Opened("Fill Between Curves"), 0u);
  driver_->key(XK_Escape);
  EXPECT_TRUE(Closed("Fill Between Curves"));
}

// File > Page Setup: the page picture is upright for Portrait and turns on its side when Landscape is chosen.
TEST_F(DialogScreenTest, PageSetupTurnsItsPictureWithLandscape) {
  Menu(XK_f, {XK_u});
  const ::Window dialog = Opened("Page Setup");
  ASSERT_NE(dialog, 0u);
  // The picture's place in the 250 x 200 template.
  const RECT place = TemplateRect(DialogClient(ScreenRect(d_, dialog), false), {250, 200}, 80, 5, 90, 80);
  const auto page = [&](const std::vector<unsigned> &p) {
    const int width = place.right - place.left;
    RECT r{width, static_cast<LONG>(p.size()), -1, -1};
    for (size_t i = 0; i < p.size(); ++i)
      if (p[i] == 0xFFFFFFu) {
        const LONG x = static_cast<LONG>(i % width), y = static_cast<LONG>(i / width);
        r = RECT{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
      }
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  EXPECT_FALSE(
      SettledPixels(place, [&](const std::vector<unsigned> &p) { return page(p).cy > page(p).cx * 5 / 4; }).empty());
  AltKey(XK_a);
  EXPECT_FALSE(
      SettledPixels(place, [&](const std::vector<unsigned> &p) { return page(p).cx > page(p).cy * 5 / 4; }).empty());
  driver_->key(XK_Escape);
  EXPECT_TRUE(Closed("Page Setup"));
}

// With all 32 document windows open a plot is refused at once with its reason, and no box stands over the frame
// waiting for a person while the client waits for its answer.
TEST_F(DialogScreenTest, APlotWithoutARoomForItIsRefusedAtOnce) {
  for (int n = 2; n <= 32; ++n) PokePlot();
  if (HasFatalFailure()) return;
  ASSERT_EQ(Request("System", "NumUsedDocuments"), "32");
  DdeClient client;
  HCONV conversation = client.Connect("XYPlot");
  ASSERT_NE(conversation, nullptr);
  PlotRecordShape shape;
  shape.np = {2};
  shape.values = {0, 1, 2, 3};
  const std::vector<uint8_t> record = BuildPlotRecord(shape);
  DWORD result = 0;
  HSZ item = DdeCreateStringHandleA(client.instance(), "Data", CP_WINANSI);
  const HDDEDATA answer =
      DdeClientTransaction(const_cast<LPBYTE>(record.data()), static_cast<DWORD>(record.size()), conversation, item,
                           RegisterClipboardFormatA("KORVEX8"), XTYP_POKE, 5000, &result);
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(DdeGetLastError(client.instance()), static_cast<UINT>(DMLERR_NOTPROCESSED));
  EXPECT_EQ(result & 0xFF, 1u);  // every document slot is in use
  DdeDisconnect(conversation);
  EXPECT_EQ(OtherManaged(d_, frame_), 0u);
}

}  // namespace

namespace {

// Text > Add/Edit Note on a plot with its legend where a new one puts it: Add, the note typed, OK. The note shows, and
// clear of the legend: the document's picture has the ink of its text more than before, and every pixel the plot
// inked before (the legend's words and samples among them) is still inked.
TEST_F(DialogScreenTest, ANewNoteShowsClearOfTheLegend) {
  // The curves named, the legend shows as a new document's does: framed and opaque, at the plot's top left.
  Execute("[Legend(1,\"Low\")][Legend(2,\"High\")][LegendParams(,,1,1,0,0)]");
  // The frame's client area below its bars and above its status bar, where the maximised document shows.
  const RECT frame = ScreenRect(d_, frame_);
  const RECT area{frame.left + Metric(SM_CXFRAME), frame.top + Metric(SM_CYCAPTION) + Metric(SM_CYMENU) + 40,
                  frame.right - Metric(SM_CXFRAME), frame.bottom - 40};
  const auto dark = [](const std::vector<unsigned> &p) {
    return static_cast<int>(std::count_if(p.begin(), p.end(), Dark));
  };
  driver_->moveTo(0, 0);
  const std::vector<unsigned> shown =
      SettledPixels(area, [&](const std::vector<unsigned> &p) { return dark(p) > 500; });
  ASSERT_FALSE(shown.empty()) << "the plot never showed";
  Menu(XK_t, {XK_n});
  const ::Window dialog = Opened("Note");
  ASSERT_NE(dialog, 0u);
  AltKey(XK_a);  // Add note
  AltKey(XK_n);  // the note's text
  driver_->type("Peak here");
  const RECT ok = TemplateRect(DialogClient(ScreenRect(d_, dialog), false), {372, 262}, 316, 6, 50, 14);
  driver_->click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
  ASSERT_TRUE(Closed("Note"));
  driver_->moveTo(0, 0);
  // The note's words ink pixels the plot left light; none of the plot's ink is lost under them.
  const auto count = [&](const std::vector<unsigned> &p, bool darkBefore) {
    int found = 0;
    for (size_t k = 0; k < p.size() && k < shown.size(); ++k)
      found += Dark(shown[k]) == darkBefore && Dark(p[k]) != darkBefore;
    return found;
  };
  const std::vector<unsigned> noted =
      SettledPixels(area, [&](const std::vector<unsigned> &p) { return count(p, false) > 60; });
  ASSERT_FALSE(noted.empty()) << "no more than 60 pixels the plot left light are inked after the note";
  EXPECT_EQ(count(noted, true), 0) << "pixels the plot inked before the note are light after it";
}

}  // namespace

namespace {

// The box around the pixels of the highlight colour in a rectangle of the screen (screen coordinates); empty when
// there are none.
RECT HighlightBox(const std::vector<unsigned> &pixels, const RECT &r) {
  Metric(SM_CXFRAME);
  const COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
  const unsigned highlight = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  const int width = r.right - r.left;
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] == highlight) {
      const LONG x = r.left + static_cast<LONG>(i % width), y = r.top + static_cast<LONG>(i / width);
      box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  return box.right > box.left ? box : RECT{};
}

// Whether the server has passed on every pointer event it took in: no client holds the pointer grabbed or frozen.
// The window manager holds a click on a window until it has looked at it, while keys pressed meanwhile go straight
// to the window with the keyboard, ahead of the click.
bool PointerPassedOn(Display *d) {
  const int grab =
      XGrabPointer(d, DefaultRootWindow(d), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  if (grab == GrabSuccess) XUngrabPointer(d, CurrentTime);
  XSync(d, False);
  return grab == GrabSuccess;
}

// A plot of eight curves, so every curve list has more lines than it shows.
void PokeEightCurves() {
  PlotRecordShape shape;
  shape.num_curves = 8;
  shape.np.assign(8, 5);
  for (int curve = 0; curve < 8; ++curve)
    for (int i = 0; i < 10; ++i) shape.values.push_back(i < 5 ? i : curve + i % 3);
  PokeRecord(shape);
}

}  // namespace

// Every list of the style dialogs shows whole rows, owner-drawn or not: with its last line chosen (End), the list
// scrolled to it, the line ends at the list's bottom edge, or whole empty lines lie between: never a part line.
TEST_F(DialogScreenTest, TheStyleDialogsListsShowWholeRows) {
  PokeEightCurves();
  if (HasFatalFailure()) return;
  const struct {
    const char *title;
    KeySym item;  // its letter in the Options menu
    bool thick;
    SIZE units;
    std::vector<RECT> lists;  // left, top, width and height in the template
  } dialogs[] = {
      {"Bubble Plot Options", XK_u, true, {330, 236}, {{6, 14, 100, 90}, {112, 14, 100, 90}, {218, 14, 50, 90}}},
      {"Symbol/Line Styles", XK_s, true, {400, 262}, {{6, 16, 110, 172}, {204, 14, 56, 150}}},
      {"Open-High-Low-Close",
       XK_o,
       false,
       {300, 196},
       {{6, 14, 110, 108}, {124, 14, 110, 33}, {124, 68, 110, 33}, {124, 122, 110, 33}}},
  };
  for (const auto &dialog : dialogs) {
    SCOPED_TRACE(dialog.title);
    Menu(XK_o, {dialog.item});
    const ::Window window = Opened(dialog.title);
    ASSERT_NE(window, 0u);
    const RECT client = DialogClient(ScreenRect(d_, window), dialog.thick);
    for (const RECT &place : dialog.lists) {
      SCOPED_TRACE("the list at " + std::to_string(place.left) + "," + std::to_string(place.top));
      const RECT list = TemplateRect(client, dialog.units, place.left, place.top, place.right, place.bottom);
      const RECT around{list.left - 2, list.top - 2, list.right + 2, list.bottom + 4};
      driver_->click(list.left + 6, list.top + 5);  // the keyboard to the list
      ASSERT_TRUE(WaitFor([&] { return PointerPassedOn(d_); }, kScreenLimit)) << "the click never reached the list";
      const auto chosen = [&](KeySym key) {
        driver_->key(key);
        EXPECT_TRUE(WaitDrawn(d_, window));
        return HighlightBox(Pixels(around), around);
      };
      const RECT first = chosen(XK_Home), last = chosen(XK_End);
      const LONG line = first.bottom - first.top;
      ASSERT_GT(line, 0) << "no line shows chosen";
      EXPECT_EQ(last.bottom - last.top, line);
      // The blank rows under the last line, in the middle of its width, down to the list's edge: none when the list
      // has more lines than it shows, whole lines when it has fewer.
      const std::vector<unsigned> pixels = Pixels(around);
      const int width = around.right - around.left, x = (last.left + last.right) / 2 - around.left;
      int blank = 0;
      for (int y = last.bottom - around.top;
           y < around.bottom - around.top && pixels[static_cast<size_t>(y) * width + x] == 0xFFFFFFu; ++y)
        ++blank;
      EXPECT_EQ(blank % line, 0) << "a part line of " << blank % line << " pixels under lines " << line << " high";
    }
    driver_->key(XK_Escape);
    ASSERT_TRUE(Closed(dialog.title));
  }
}

// A dialog without a sizing border (Extents/Intervals/Size) tells the window manager its size is fixed: its minimum
// and maximum sizes are its own. One with a sizing border (Symbol/Line Styles) has no maximum.
TEST_F(DialogScreenTest, ADialogWithoutASizingBorderTellsTheManagerItsSizeIsFixed) {
  const struct {
    const char *title;
    KeySym item;  // its letter in the Options menu
    bool fixed;
  } dialogs[] = {{"Extents/Intervals/Size", XK_x, true}, {"Symbol/Line Styles", XK_s, false}};
  for (const auto &dialog : dialogs) {
    SCOPED_TRACE(dialog.title);
    Menu(XK_o, {dialog.item});
    const ::Window window = Opened(dialog.title);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitDrawn(d_, window));
    const RECT r = ScreenRect(d_, window);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(d_, window, &hints, &supplied));
    if (dialog.fixed) {
      ASSERT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
      EXPECT_EQ(hints.min_width, r.right - r.left);
      EXPECT_EQ(hints.max_width, r.right - r.left);
      EXPECT_EQ(hints.min_height, r.bottom - r.top);
      EXPECT_EQ(hints.max_height, r.bottom - r.top);
    } else {
      EXPECT_EQ(hints.flags & PMaxSize, 0);
    }
    driver_->key(XK_Escape);
    ASSERT_TRUE(Closed(dialog.title));
  }
}

// The access keys of View > Set Client Area... and of the Fonts dialog's Edit button, pressed as a person presses
// them: each opens its dialog.
TEST_F(DialogScreenTest, AccessKeysOpenTheClientAreaDialogAndTheFontDialog) {
  Menu(XK_v, {XK_c});
  ASSERT_NE(Opened("Document Client Area"), 0u) << ManagedTitles(d_);
  driver_->key(XK_Escape);
  ASSERT_TRUE(Closed("Document Client Area"));
  Menu(XK_t, {XK_f});
  ASSERT_NE(Opened("Fonts"), 0u) << ManagedTitles(d_);
  AltKey(XK_e);
  // The font dialog, titled "Font" (the Fonts dialog's title begins so too).
  const auto font = [&] {
    for (const ::Window w : ManagedWindows(d_))
      if (Title(d_, w) == "Font" && KeyboardIn(d_, w)) return w;
    return ::Window{0};
  };
  ASSERT_TRUE(WaitFor([&] { return font() != 0; }, kScreenLimit)) << ManagedTitles(d_);
  driver_->key(XK_Escape);
  ASSERT_TRUE(WaitFor([&] { return font() == 0 && KeyboardIn(d_, FindManaged(d_, "Fonts")); }, kScreenLimit));
  driver_->key(XK_Escape);
  EXPECT_TRUE(Closed("Fonts"));
}

namespace {

// Moves a window, as the window manager does, to the screen's bottom edge; false when it does not get there.
bool ToScreenBottom(Display *d, const std::string &display, ::Window w) {
  const RECT shown = ScreenRect(d, w);
  const int top = DisplayHeight(d, DefaultScreen(d)) - (shown.bottom - shown.top);
  char move[96];
  std::snprintf(move, sizeof move, "xdotool windowmove 0x%lx %d %d", w, static_cast<int>(shown.left), top);
  return OnDisplay(display, move) == 0 && WaitFor([&] { return ScreenRect(d, w).top == top; }, kScreenLimit) &&
         WaitDrawn(d, w);
}

// The middle of a button of a dialog template on the screen.
POINT TemplateButton(Display *d, ::Window dialog, bool thick, SIZE units, int x, int y, int width, int height) {
  const RECT r = TemplateRect(DialogClient(ScreenRect(d, dialog), thick), units, x, y, width, height);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

// A pointer mode waiting for its press (Info > List Peaks within a Range, View > Zoom In), then the status bar
// toggled twice and Reference Lines opened from the keyboard: the dialog's OK, below the plot, takes a click aimed at
// it, nothing
// holds the pointer grabbed after the mode ends, and a click opens the Window menu.
TEST_F(DialogScreenTest, ADialogOpenedFromAPointerModeTakesItsClicks) {
  const RECT frame = ScreenRect(d_, frame_);
  std::vector<unsigned> pixels;
  ASSERT_TRUE(driver_->screenshot(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, pixels));
  const RECT plot = PlotFrame(pixels, frame.right - frame.left, frame.bottom - frame.top);
  const POINT middle{frame.left + (plot.left + plot.right) / 2, frame.top + (plot.top + plot.bottom) / 2};
  // The Window menu's item on the bar, where its pop-up hangs from.
  const int popups = driver_->mappedWindows(true);
  Menu(XK_w, {});
  ASSERT_TRUE(driver_->waitForMapped(true, popups + 1));
  POINT window_item{-1, frame.top + Metric(SM_CYFRAME) + Metric(SM_CYCAPTION) + Metric(SM_CYMENU) / 2};
  for (const ::Window w : [&] {
         std::vector<::Window> all;
         ::Window root, parent, *children = nullptr;
         unsigned count = 0;
         XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count);
         all.assign(children, children + count);
         if (children) XFree(children);
         return all;
       }()) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable && a.override_redirect && a.width > 20)
      window_item.x = a.x + 12;
  }
  ASSERT_GT(window_item.x, frame.left);
  // Esc closes the pop-up, a second one leaves the menu bar.
  for (int k = 0; k < 2; ++k) driver_->key(XK_Escape);
  ASSERT_TRUE(driver_->waitForMapped(true, popups));

  const struct {
    const char *mode;
    KeySym menu, item;
    KeySym end;  // the key that gives the mode up; 0: a click in the plot ends it
  } modes[] = {{"List Peaks within a Range", XK_i, XK_p, 0}, {"Zoom In", XK_v, XK_z, XK_Escape}};
  for (const auto &mode : modes) {
    SCOPED_TRACE(mode.mode);
    Menu(mode.menu, {mode.item});
    for (int k = 0; k < 2; ++k) Menu(XK_v, {XK_s});  // the status bar off and on again
    Menu(XK_o, {XK_r});
    const ::Window dialog = Opened("Reference Lines");
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(ToScreenBottom(d_, xvfb_.name(), dialog));
    const POINT ok = TemplateButton(d_, dialog, false, {258, 190}, 6, 170, 50, 14);
    ASSERT_GT(ok.y, frame.top + plot.bottom) << "the dialog's OK is over the plot";
    driver_->click(ok.x, ok.y);
    const bool closed = Closed("Reference Lines");
    EXPECT_TRUE(closed) << "the click on OK never reached it";
    if (!closed) driver_->key(XK_Return);
    ASSERT_TRUE(Closed("Reference Lines"));
    // The mode goes on until it ends its own way.
    if (mode.end != 0) {
      ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, frame_); }, kScreenLimit));
      driver_->key(mode.end);
    } else {
      driver_->click(middle.x, middle.y);
    }
    EXPECT_TRUE(WaitFor([&] { return PointerPassedOn(d_); }, kScreenLimit)) << "the pointer stays grabbed";
    // On a loaded machine the mode's last pointer warp may still be on its way and take the first click into the
    // plot; a click that lands after it reaches the menu.
    bool opened = false;
    for (int attempt = 0; attempt < 2 && !opened; ++attempt) {
      driver_->click(window_item.x, window_item.y);
      opened = driver_->waitForMapped(true, popups + 1, kScreenLimit / 2);
    }
    EXPECT_TRUE(opened) << "the clicks on Window opened no menu";
    for (int k = 0; k < 2; ++k) driver_->key(XK_Escape);
    ASSERT_TRUE(driver_->waitForMapped(true, popups, kScreenLimit));
  }
}

// A range marked with the pointer shows its peaks: the report, moved to the screen's bottom edge, below the plot,
// takes a click on its OK.
TEST_F(DialogScreenTest, ThePeaksOfAMarkedRangeTakeClicksBelowThePlot) {
  const RECT frame = ScreenRect(d_, frame_);
  std::vector<unsigned> pixels;
  ASSERT_TRUE(driver_->screenshot(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, pixels));
  const RECT plot = PlotFrame(pixels, frame.right - frame.left, frame.bottom - frame.top);
  const int y = frame.top + (plot.top + plot.bottom) / 2;
  const int from = frame.left + plot.left + (plot.right - plot.left) / 4, to = frame.left + plot.right - 20;
  Menu(XK_i, {XK_p});
  ASSERT_TRUE(WaitFor([&] { return KeyboardIn(d_, frame_); }, kScreenLimit));
  driver_->press(from, y);
  for (int step = 1; step <= 4; ++step) driver_->moveTo(from + (to - from) * step / 4, y);
  driver_->release();
  const ::Window report = Opened("Peaks");
  ASSERT_NE(report, 0u) << ManagedTitles(d_);
  ASSERT_TRUE(ToScreenBottom(d_, xvfb_.name(), report));
  const POINT ok = TemplateButton(d_, report, true, {273, 244}, 60, 223, 40, 14);
  ASSERT_GT(ok.y, frame.top + plot.bottom) << "the report's OK is over the plot";
  driver_->click(ok.x, ok.y);
  const bool closed = Closed("Peaks");
  EXPECT_TRUE(closed) << "the click on OK never reached it";
  if (!closed) driver_->key(XK_Return);
  ASSERT_TRUE(Closed("Peaks"));
  EXPECT_TRUE(WaitFor([&] { return PointerPassedOn(d_); }, kScreenLimit)) << "the pointer stays grabbed";
}
