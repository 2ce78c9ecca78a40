#include "pictures/decode_apart.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <winport.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "picturefiles/picture_header.h"
#include "pictures/bitmap_transfer.h"
#include "pictures/image_store.h"
#include "pictures/prepared_picture.h"
#include "support/loop_hold.h"

inline namespace kv_pictures {

namespace {

// How long the program waits for a decoding, per processor second it may take: a slow processor shared with other
// work gives it a part of its time.
constexpr uint64_t kWallPerProcessorSecond = 4;

// The child's exit codes besides 0.
enum : int { kCannotHandOver = 3, kOutOfMemory = 4, kDecoderThrew = 5 };

int g_ChildOutput = -1;   // in the child: where its messages go
int g_ChildSeconds = -1;  // in the child: where it tells the processor seconds its picture may take

std::string Text(const char *format, const char *path, uint64_t a = 0, uint64_t b = 0, uint64_t c = 0) {
  char text[768];
  std::snprintf(text, sizeof text, format, path, static_cast<unsigned long long>(a), static_cast<unsigned long long>(b),
                static_cast<unsigned long long>(c));
  return text;
}

// Processor seconds for a picture of that size.
uint64_t DecodeSeconds(const PictureSize &size) {
  const uint64_t pixels = size.width * size.height;
  const uint64_t scaled = (kDecodeSeconds * pixels + kDecodeBasePixels - 1) / kDecodeBasePixels;
  return std::max(kDecodeSeconds, scaled);
}

// Processor seconds for the largest picture the budget takes: the hard limit, which the child cannot raise later.
uint64_t LargestSeconds() { return DecodeSeconds({kMaxPictureSide, kMaxPicturePixels / kMaxPictureSide, 128}); }

uint64_t DeclaredBytes(const PictureSize &size) { return size.width * size.height * size.bits / 8; }

// Bytes of address space the process holds now.
uint64_t AddressSpace() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void Limit(int resource, uint64_t soft, uint64_t hard) {
  const rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

void ChildMessage(FREE_IMAGE_FORMAT, const char *message) {
  kv_WriteImageMessage(g_ChildOutput, {message, kImageLibraryCaption});
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's operator new reports an allocation it cannot make and aborts, where the plain one throws
// std::bad_alloc, whatever allocator_may_return_null says: in the child its report of a refused allocation ends the
// decoding as that exception does.
void EndAtRefusedAllocation(const char *report) {
  if (std::strstr(report, "SUMMARY: AddressSanitizer: out-of-memory") != nullptr ||
      std::strstr(report, "SUMMARY: AddressSanitizer: allocation-size-too-big") != nullptr)
    _exit(kOutOfMemory);
}
#endif

// The child's work: the bitmap decoded and handed over, or what there was to say.
int DecodeWithin(const char *path, int out) {
#if defined(__SANITIZE_ADDRESS__)
  __asan_set_error_report_callback(EndAtRefusedAllocation);
#endif
  const uint64_t base = AddressSpace();
  Limit(RLIMIT_CORE, 0, 0);
  Limit(RLIMIT_CPU, kDecodeSeconds, LargestSeconds() + 1);
  Limit(RLIMIT_AS, base + kDecodeMemory, base + kDecodeMemory + kMaxPictureBytes);
  g_ChildOutput = out;
  FreeImage_SetOutputMessage(ChildMessage);
  const FREE_IMAGE_FORMAT type = FreeImage_GetFileType(path, 0);
  if (type == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(type)) {
    kv_WriteImageMessage(out, {Text("Unknown or unsupported file type for %s", path), kImageFileCaption});
    return 0;
  }
  std::string budget;
  PictureSize size;
  if (!kv_PictureWithinBudget(type, path, budget, size)) {
    if (!budget.empty()) kv_WriteImageMessage(out, {budget, kImageFileCaption});
    return 0;
  }
  // A picture within the budget gets the time and the memory its own size asks for.
  const uint64_t seconds = DecodeSeconds(size);
  Limit(RLIMIT_CPU, seconds, LargestSeconds() + 1);
  Limit(RLIMIT_AS, base + kDecodeMemory + DeclaredBytes(size), base + kDecodeMemory + kMaxPictureBytes);
  if (write(g_ChildSeconds, &seconds, sizeof seconds) != sizeof seconds) return kCannotHandOver;
  FIBITMAP *decoded = FreeImage_Load(type, path, 0);
  if (decoded == nullptr) return 0;
  const PictureFacts facts{FreeImage_GetWidth(decoded), FreeImage_GetHeight(decoded), FreeImage_GetBPP(decoded)};
  FIBITMAP *drawn = kv_PreparedPicture(decoded);
  if (drawn == nullptr) {
    kv_WriteImageMessage(out, {Text("The picture %s was not loaded: no copy of it could be made to draw from.", path),
                               kImageFileCaption});
    return 0;
  }
  return kv_WriteBitmap(out, drawn, facts) ? 0 : kCannotHandOver;
}

// The child's whole work; it never returns. An exception a decoder lets out ends the child here: unwound further,
// it would run the rest of the parent's program in the child.
[[noreturn]] void Decode(const char *path, int out) {
  try {
    _exit(DecodeWithin(path, out));
  } catch (const std::bad_alloc &) { _exit(kOutOfMemory); } catch (...) {
    _exit(kDecoderThrew);
  }
}

// Waits for the child to end, killing it when it takes longer than its picture may (in wall time: kDecodeSeconds
// until it has sized its picture, then what its processor seconds allow); then wakes the loop.
class ChildWait {
 public:
  ChildWait(pid_t child, int told, DWORD loopThread, bool wake)
      : child_(child), told_(told), loop_(loopThread), wake_(wake) {
    waiter_ = std::thread([this] { Wait(); });
  }
  bool done() const { return done_.load(); }
  void stop() { kill(child_, SIGKILL); }
  // How the child ended, once it has.
  int status() {
    waiter_.join();
    return status_;
  }

 private:
  void Wait() {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child_, 0));
    if (pidfd >= 0) {
      const auto start = std::chrono::steady_clock::now();
      auto deadline = start + std::chrono::seconds(kDecodeSeconds * kWallPerProcessorSecond);
      pollfd watched[2] = {{pidfd, POLLIN, 0}, {told_, POLLIN, 0}};
      for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = poll(watched, 2, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
          stop();
          break;
        }
        if (watched[0].revents != 0) break;
        uint64_t seconds = 0;
        if (read(told_, &seconds, sizeof seconds) == sizeof seconds)
          deadline = start + std::chrono::seconds(std::min(seconds, LargestSeconds()) * kWallPerProcessorSecond);
        watched[1].fd = -1;  // told once; its end is read as the child's end
      }
      close(pidfd);
    }
    while (waitpid(child_, &status_, 0) < 0 && errno == EINTR) {}
    done_.store(true);
    if (wake_) PostThreadMessageA(loop_, WM_NULL, 0, 0);
  }

  pid_t child_;
  int told_;
  DWORD loop_;
  bool wake_;
  int status_ = -1;  // until the child is reaped: no exit of its own
  std::atomic<bool> done_{false};
  std::thread waiter_;
};

// Runs the thread's message loop until the child has ended; false when a WM_QUIT came first (it is posted again
// once the child has ended) or the program stops meanwhile (the child is then stopped). Messages held back wait for
// the picture, posted again afterwards in their order: no click, command or close reaches a window whose handler is
// waiting for the picture; the loop is held meanwhile, so the DDE server's clients on the documents the waiting
// command works on wait too, while the others are served.
bool ServeWhileDecoding(ChildWait &wait) {
  bool quit = false, stopped = false;
  int code = 0;
  {
    // The picture touches no document: other conversations are served meanwhile.
    LoopHold hold(true, true);
    MSG msg;
    while (!wait.done()) {
      if (kv_Stopping() && !stopped) {
        stopped = true;
        wait.stop();
      }
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got == 0 && !quit) {
        quit = true;
        code = static_cast<int>(msg.wParam);
        wait.stop();
      }
      if (got > 0 && !hold.Keep(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  }
  if (quit) PostQuitMessage(code);
  return !quit && !stopped;
}

// What a decoding that was stopped had said; a bitmap it had handed over whole all the same is not taken.
void TakeMessages(int out, std::vector<ImageMessage> &said) {
  PictureFacts facts;
  if (FIBITMAP *late = kv_ReadTransfer(out, said, facts)) FreeImage_Unload(late);
}

}  // namespace

FIBITMAP *kv_DecodeApart(const char *path, std::vector<ImageMessage> &said, PictureFacts &facts) {
  const int out = memfd_create("picture", MFD_CLOEXEC);
  int told[2] = {-1, -1};
  if (out < 0 || pipe2(told, O_CLOEXEC) != 0) {
    if (out >= 0) close(out);
    said.push_back({Text("The picture %s was not loaded: no memory file for its decoding.", path), nullptr});
    winport_log("kv_DecodeApart: memfd_create or pipe2 failed for %s", path);
    return nullptr;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(told[0]);
    g_ChildSeconds = told[1];
    Decode(path, out);
  }
  close(told[1]);
  if (child < 0) {
    close(told[0]);
    close(out);
    said.push_back({Text("The picture %s was not loaded: no process for its decoding.", path), nullptr});
    winport_log("kv_DecodeApart: fork failed for %s", path);
    return nullptr;
  }
  // Posting to itself tells whether this thread runs the loop (and makes it the loop's thread when none is yet).
  const bool loop = PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0) != FALSE;
  ChildWait wait(child, told[0], GetCurrentThreadId(), loop);
  const bool served = !loop || ServeWhileDecoding(wait);
  const int status = wait.status();
  close(told[0]);
  FIBITMAP *bitmap = nullptr;
  if (!served) {
    said.push_back({Text("The picture %s was not loaded: the program is closing.", path), nullptr});
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    bitmap = kv_ReadTransfer(out, said, facts);
    if (bitmap == nullptr && said.empty())
      said.push_back({Text("The picture %s could not be decoded.", path), kImageFileCaption});
  } else if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) {
    TakeMessages(out, said);
    said.push_back({Text("The picture %s was not loaded: decoding it takes more processor time than a picture "
                         "may have (%llu s, or as much per %llu pixels of a larger one, in %llu times that long).",
                         path, kDecodeSeconds, kDecodeBasePixels, kWallPerProcessorSecond),
                    kImageFileCaption});
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory) {
    TakeMessages(out, said);
    said.push_back({Text("The picture %s was not loaded: decoding it takes more memory than a picture may have "
                         "(%llu MB besides its pixels).",
                         path, kDecodeMemory >> 20),
                    kImageFileCaption});
  } else {
    TakeMessages(out, said);
    const bool signalled = WIFSIGNALED(status);
    const uint64_t code = static_cast<uint64_t>(signalled ? WTERMSIG(status) : WEXITSTATUS(status));
    said.push_back({Text(signalled ? "The picture %s was not loaded: its decoder stopped at signal %llu within the "
                                     "memory a picture may take (%llu MB besides its pixels)."
                                   : "The picture %s was not loaded: its decoder stopped with code %llu within the "
                                     "memory a picture may take (%llu MB besides its pixels).",
                         path, code, kDecodeMemory >> 20),
                    kImageFileCaption});
  }
  close(out);
  if (said.size() > 0 && bitmap == nullptr) winport_log("kv_DecodeApart: %s", said.back().text.c_str());
  return bitmap;
}

}  // namespace kv_pictures
