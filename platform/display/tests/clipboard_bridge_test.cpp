// The clipboard and another X client (xclip): text both ways with the code page and line ends converted, pictures
// both ways as PNG, metafiles out as EMF, large ones (2 MB) in parts.
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "display_fixture.h"

extern char **environ;

namespace displaytest {
namespace {

using ClipboardBridgeTest = DisplayTest;

// xclip with the arguments, fed `input` (when not empty); its output once it ends (at most thirty seconds, messages
// dispatched meanwhile so this process can answer it).
struct Xclip {
  pid_t pid = -1;
  int out = -1;

  bool start(const std::vector<std::string> &arguments, const std::string &input) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) || pipe2(fromChild, O_CLOEXEC)) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{"xclip", "-selection", "clipboard"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool started = posix_spawnp(&pid, "xclip", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (started && !input.empty()) (void)!write(toChild[1], input.data(), input.size());
    close(toChild[1]);
    out = fromChild[0];
    fcntl(out, F_SETFL, O_NONBLOCK);
    return started;
  }

  // Waits for the end, dispatching messages; kills it when it does not end in time.
  std::string finish() {
    std::string text;
    auto drain = [&] {
      char buffer[4096];
      ssize_t n;
      while ((n = read(out, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    };
    const bool ended = usertest::pumpUntil(
        [&] {
          drain();
          return waitpid(pid, nullptr, WNOHANG) == pid;
        },
        30000);
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    drain();
    close(out);
    return ended ? text : "(xclip did not end)";
  }
};

bool putOnClipboard(HWND owner, UINT format, const std::string &bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  const bool put = OpenClipboard(owner) && EmptyClipboard() && SetClipboardData(format, block);
  return CloseClipboard() && put;
}

std::string takeFromClipboard(HWND owner, UINT format) {
  if (!OpenClipboard(owner)) return "(not opened)";
  std::string bytes = "(none)";
  if (HANDLE h = GetClipboardData(format)) {
    bytes.assign(static_cast<const char *>(GlobalLock(h)), GlobalSize(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return bytes;
}

::Window selectionOwner(Display *d) { return XGetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False)); }

// Waits (at most twenty seconds) until another X client holds the clipboard selection: an owner without the mark a
// layer process puts on its selection window. Comparing with the owner read before xclip started is not enough: this
// process's own claim may not have reached the server when that was read.
bool selectionTaken(Display *d) {
  const Atom layerMark = XInternAtom(d, "WINPORT_CLIPBOARD", False);
  VanishedWindowsIgnored ignored(d);  // an owner may end between the two requests
  for (int i = 0; i < 1000; ++i) {
    const ::Window owner = selectionOwner(d);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (owner != None && XGetWindowProperty(d, owner, layerMark, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                            &after, &data) == Success) {
      if (data) XFree(data);
      if (type == None) return true;
    }
    usleep(20000);
  }
  return false;
}

// A 3 x 2 picture, top row red, green, blue; bottom row white, black, grey.
constexpr unsigned kPicture[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}};

// A 32-bit bottom-up DIB of `pixel(x, y)` (y from the top).
std::string dib32(int width, int height, const std::function<unsigned(int, int)> &pixel) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  std::string dib(reinterpret_cast<const char *>(&h), sizeof h);
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      const unsigned value = pixel(x, y);
      dib.append(reinterpret_cast<const char *>(&value), 4);
    }
  return dib;
}

std::string pictureDib() {
  return dib32(3, 2, [](int x, int y) { return kPicture[y][x]; });
}

// The pixel of a 32-bit bottom-up DIB at (x, y) from the top, or 0xFFFFFFFF outside it.
unsigned dibPixel(const std::string &dib, int x, int y) {
  BITMAPINFOHEADER h;
  if (dib.size() < sizeof h) return 0xFFFFFFFF;
  std::memcpy(&h, dib.data(), sizeof h);
  const size_t at = sizeof h + (static_cast<size_t>(h.biHeight - 1 - y) * h.biWidth + x) * 4;
  if (h.biBitCount != 32 || x >= h.biWidth || y >= h.biHeight || at + 4 > dib.size()) return 0xFFFFFFFF;
  unsigned pixel;
  std::memcpy(&pixel, dib.data() + at, 4);
  return pixel & 0xFFFFFF;
}

// What the clipboard holds in `format` once xclip (with the arguments, fed `input`) holds the selection.
std::string takeWhatXclipOffers(Display *d, HWND owner, const std::vector<std::string> &arguments,
                                const std::string &input, UINT format) {
  std::vector<std::string> all{"-quiet", "-loops", "1"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  Xclip xclip;
  if (!xclip.start(all, input)) return "(xclip not started)";
  const std::string taken = selectionTaken(d) ? takeFromClipboard(owner, format) : "(selection not taken)";
  xclip.finish();
  return taken;
}

bool writeFile(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && written;
}

cairo_status_t appendPng(void *closure, const unsigned char *data, unsigned length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct PngSource {
  const std::string *bytes;
  size_t at = 0;
};

cairo_status_t readPng(void *closure, unsigned char *data, unsigned length) {
  auto *s = static_cast<PngSource *>(closure);
  if (s->bytes->size() - s->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, s->bytes->data() + s->at, length);
  s->at += length;
  return CAIRO_STATUS_SUCCESS;
}

TEST_F(ClipboardBridgeTest, TextGoesToAnotherClient) {
  makeFrame();
  ASSERT_TRUE(putOnClipboard(frame_, CF_TEXT,
                             std::string("Gr\xFC\xDF"
                                         "e\r\nline 2\0",
                                         15)));
  Xclip xclip;
  ASSERT_TRUE(xclip.start({"-o"}, ""));
  EXPECT_EQ(xclip.finish(),
            "Gr\xC3\xBC\xC3\x9F"
            "e\nline 2");
}

TEST_F(ClipboardBridgeTest, TextComesFromAnotherClient) {
  makeFrame();
  EXPECT_EQ(takeWhatXclipOffers(driver_->display(), frame_, {"-i"}, "from X: \xC3\xBC\nzwei \xE2\x82\xAC", CF_TEXT),
            std::string("from X: \xFC\r\nzwei \x80\0", 18));
}

// The picture put as a packed DIB and as a bitmap handle (as a copied picture is put).
bool putPicture(HWND owner, UINT format) {
  if (format == CF_DIB) return putOnClipboard(owner, CF_DIB, pictureDib());
  const std::string dib = pictureDib();
  const auto *header = reinterpret_cast<const BITMAPINFOHEADER *>(dib.data());
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, header, CBM_INIT, dib.data() + sizeof *header,
                                  reinterpret_cast<const BITMAPINFO *>(header), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  const bool put = bitmap && OpenClipboard(owner) && EmptyClipboard() && SetClipboardData(CF_BITMAP, bitmap);
  return CloseClipboard() && put;
}

TEST_F(ClipboardBridgeTest, PictureGoesToAnotherClientAsPng) {
  makeFrame();
  for (const UINT format : {CF_DIB, CF_BITMAP}) {
    SCOPED_TRACE(format);
    ASSERT_TRUE(putPicture(frame_, format));
    Xclip xclip;
    ASSERT_TRUE(xclip.start({"-t", "image/png", "-o"}, ""));
    const std::string png = xclip.finish();
    PngSource source{&png};
    cairo_surface_t *s = cairo_image_surface_create_from_png_stream(readPng, &source);
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(s), 3);
    ASSERT_EQ(cairo_image_surface_get_height(s), 2);
    const unsigned char *data = cairo_image_surface_get_data(s);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        unsigned pixel;
        std::memcpy(&pixel, data + row * cairo_image_surface_get_stride(s) + col * 4, 4);
        EXPECT_EQ(pixel & 0xFFFFFF, kPicture[row][col]) << row << "," << col;
      }
    cairo_surface_destroy(s);
  }
}

TEST_F(ClipboardBridgeTest, MetafileGoesToAnotherClientAsEmf) {
  makeFrame();
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 10, 10, 200, 100);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
  ASSERT_GT(bytes.size(), 0u);
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), reinterpret_cast<LPBYTE>(bytes.data()));
  ASSERT_TRUE(OpenClipboard(frame_) && EmptyClipboard() && SetClipboardData(CF_ENHMETAFILE, metafile));
  ASSERT_TRUE(CloseClipboard());
  Xclip targets;
  ASSERT_TRUE(targets.start({"-t", "TARGETS", "-o"}, ""));
  EXPECT_NE(targets.finish().find("image/x-emf"), std::string::npos);
  Xclip xclip;
  ASSERT_TRUE(xclip.start({"-t", "image/x-emf", "-o"}, ""));
  EXPECT_TRUE(xclip.finish() == bytes);
}

TEST_F(ClipboardBridgeTest, PictureComesFromAnotherClientAsPng) {
  makeFrame();
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
  unsigned char *data = cairo_image_surface_get_data(s);
  for (int row = 0; row < 2; ++row) std::memcpy(data + row * cairo_image_surface_get_stride(s), kPicture[row], 12);
  cairo_surface_mark_dirty(s);
  std::string png;
  cairo_surface_write_to_png_stream(s, appendPng, &png);
  cairo_surface_destroy(s);
  const std::string file = folder_ + "/picture.png";
  ASSERT_TRUE(writeFile(file, png));
  const std::string dib = takeWhatXclipOffers(driver_->display(), frame_, {"-t", "image/png", "-i", file}, "", CF_DIB);
  ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER) + 24);
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib.data(), sizeof h);
  EXPECT_EQ(h.biWidth, 3);
  EXPECT_EQ(h.biHeight, 2);  // bottom-up
  EXPECT_EQ(h.biBitCount, 32);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(dibPixel(dib, col, row), kPicture[row][col]) << row << "," << col;
}

// About two megabytes of lines, in the store's form (Windows-1252, CR LF, NUL) and as the display has them.
void largeText(std::string &store, std::string &display) {
  for (int i = 0; store.size() < 2 * 1024 * 1024; ++i) {
    const std::string line = "line " + std::to_string(i) + " \xE4";
    store += line + "\r\n";
    display += line.substr(0, line.size() - 1) + "\xC3\xA4\n";
  }
  store.push_back('\0');
}

TEST_F(ClipboardBridgeTest, LargeTextGoesBothWaysInParts) {
  makeFrame();
  std::string store, display;
  largeText(store, display);
  ASSERT_TRUE(putOnClipboard(frame_, CF_TEXT, store));
  Xclip out;
  ASSERT_TRUE(out.start({"-o"}, ""));
  const std::string received = out.finish();
  EXPECT_EQ(received.size(), display.size());
  EXPECT_TRUE(received == display);
  const std::string taken = takeWhatXclipOffers(driver_->display(), frame_, {"-i"}, display, CF_TEXT);
  EXPECT_EQ(taken.size(), store.size());
  EXPECT_TRUE(taken == store);
}

// A picture of noise, which PNG cannot make much smaller than its 2.1 MB of pixels.
constexpr int kNoiseWidth = 1000, kNoiseHeight = 700;
unsigned noisePixel(int x, int y) {
  uint32_t v = static_cast<uint32_t>(y * kNoiseWidth + x) * 2654435761u;
  v ^= v >> 13;
  return (v * 2246822519u) >> 8;
}

TEST_F(ClipboardBridgeTest, LargePictureGoesBothWaysInParts) {
  makeFrame();
  ASSERT_TRUE(putOnClipboard(frame_, CF_DIB, dib32(kNoiseWidth, kNoiseHeight, noisePixel)));
  Xclip out;
  ASSERT_TRUE(out.start({"-t", "image/png", "-o"}, ""));
  const std::string png = out.finish();
  EXPECT_GT(png.size(), 2u * 1024 * 1024);
  // The PNG that went out comes back as the same picture.
  const std::string file = folder_ + "/noise.png";
  ASSERT_TRUE(writeFile(file, png));
  const std::string back = takeWhatXclipOffers(driver_->display(), frame_, {"-t", "image/png", "-i", file}, "", CF_DIB);
  int wrong = 0;
  for (int y = 0; y < kNoiseHeight; ++y)
    for (int x = 0; x < kNoiseWidth; ++x) wrong += dibPixel(back, x, y) != noisePixel(x, y);
  EXPECT_EQ(wrong, 0);
}

// While another client holds the clipboard, the queries of the closed clipboard answer from what it offers, whichever
// text target that is (a picture this process put before is no longer offered), and the text comes in on opening.
TEST_F(ClipboardBridgeTest, QueriesBeforeOpeningSeeWhatAnotherClientOffers) {
  makeFrame();
  Display *d = driver_->display();
  const struct {
    const char *target;
    std::string sent, stored;
  } cases[] = {
      {"UTF8_STRING", "x\ty\n1\t\xC3\xBC\n", std::string("x\ty\r\n1\t\xFC\r\n\0", 11)},
      {"text/plain", "1 2 3\n", std::string("1 2 3\r\n\0", 8)},
      {"TEXT", "a,b\n", std::string("a,b\r\n\0", 6)},
      {"STRING", "gr\xFC\xDF\n", std::string("gr\xFC\xDF\r\n\0", 7)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.target);
    ASSERT_TRUE(putOnClipboard(frame_, CF_DIB, pictureDib()));
    Xclip xclip;
    ASSERT_TRUE(xclip.start({"-quiet", "-t", c.target, "-i"}, c.sent));
    ASSERT_TRUE(selectionTaken(d));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_TRUE(takeFromClipboard(frame_, CF_TEXT) == c.stored) << takeFromClipboard(frame_, CF_TEXT);
    ASSERT_TRUE(putOnClipboard(frame_, CF_TEXT, std::string("mine\0", 5)));  // xclip loses the selection and ends
    xclip.finish();
  }
}

TEST_F(ClipboardBridgeTest, APictureOfAnotherClientIsOfferedAsBothPictureFormatsBeforeOpening) {
  makeFrame();
  ASSERT_TRUE(putOnClipboard(frame_, CF_TEXT, std::string("old text\0", 9)));
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2);
  std::string png;
  cairo_surface_write_to_png_stream(s, appendPng, &png);
  cairo_surface_destroy(s);
  const std::string file = folder_ + "/offered.png";
  ASSERT_TRUE(writeFile(file, png));
  Display *d = driver_->display();
  Xclip xclip;
  ASSERT_TRUE(xclip.start({"-quiet", "-t", "image/png", "-i", file}, ""));
  ASSERT_TRUE(selectionTaken(d));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(CountClipboardFormats(), 2);
  ASSERT_TRUE(putOnClipboard(frame_, CF_TEXT, std::string("mine\0", 5)));
  xclip.finish();
  // Held by this process again, the store answers.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

}  // namespace
}  // namespace displaytest
