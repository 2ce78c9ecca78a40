// A 1920 x 1080 picture put on the clipboard as a bitmap (copied into a new bitmap, as Copy does, and set as
// CF_BITMAP; closing the clipboard stores its pixels), next to the bare floor of the same work: the pixels copied
// once into a new block and written to a file that replaces the last one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dib_surface.h"
#include "winport.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A private runtime folder for the clipboard's store, removed at the end.
struct Folder {
  std::string path;
  Folder() {
    char pattern[] = "/tmp/clipboard-bench-XXXXXX";
    path = mkdtemp(pattern);
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  }
  ~Folder() {
    const std::string command = "rm -rf " + path;
    [[maybe_unused]] const int r = std::system(command.c_str());
  }
};

const Folder &folder() {
  static Folder f;
  return f;
}

// The picture: a sine across the surface.
struct Picture : DibSurface {
  Picture() : DibSurface(kWidth, kHeight) {
    MoveToEx(dc, 0, kHeight / 2, nullptr);
    for (int x = 1; x < kWidth; ++x) LineTo(dc, x, static_cast<int>(kHeight / 2 + 400 * std::sin(x / 150.0)));
  }
};

void BM_ClipboardBitmap(benchmark::State &state) {
  folder();
  Picture picture;
  HDC to = CreateCompatibleDC(picture.dc);
  for (auto _ : state) {
    HBITMAP copy = CreateCompatibleBitmap(picture.dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(to, copy);
    BitBlt(to, 0, 0, kWidth, kHeight, picture.dc, 0, 0, SRCCOPY);
    SelectObject(to, old);
    if (!OpenClipboard(nullptr)) state.SkipWithError("no clipboard");
    EmptyClipboard();
    if (SetClipboardData(CF_BITMAP, copy) == nullptr) state.SkipWithError("not set");
    CloseClipboard();
  }
  DeleteDC(to);
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}
BENCHMARK(BM_ClipboardBitmap)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_BarePixelsToFile(benchmark::State &state) {
  const std::string path = folder().path + "/bare", next = path + ".new";
  Picture picture;
  BITMAP facts{};
  GetObjectA(picture.bitmap, sizeof facts, &facts);
  const size_t size = size_t{kWidth} * kHeight * 4;
  for (auto _ : state) {
    const auto copy = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(copy.get(), facts.bmBits, size);
    const int fd = open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, copy.get(), size) != static_cast<ssize_t>(size)) state.SkipWithError("not written");
    if (fd >= 0) close(fd);
    std::rename(next.c_str(), path.c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}
BENCHMARK(BM_BarePixelsToFile)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
