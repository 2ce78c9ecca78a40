// Last-error value, clocks, and the layer's log.
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/log_output.h"
#include "winport/base.h"

namespace {

// Kept per thread, so a call that fails on one thread does not change the code another thread is
// about to read.
thread_local DWORD t_lastError = 0;
// Atomic because winport_set_log_fd may run while other threads log. A negative descriptor turns
// writeLog off.
std::atomic<int> g_logFd{STDERR_FILENO};

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr uint64_t kEpochDifference = 116444736000000000ull;

// struct tm counts years from 1900 and months from 0, so tm_year 100 and tm_mon 0 become 2000 and
// 1. Weekdays start at Sunday = 0 on both sides and need no shift.
void fillSystemTime(const struct tm &t, long milliseconds, LPSYSTEMTIME st) {
  st->wYear = static_cast<WORD>(t.tm_year + 1900);
  st->wMonth = static_cast<WORD>(t.tm_mon + 1);
  st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st->wDay = static_cast<WORD>(t.tm_mday);
  st->wHour = static_cast<WORD>(t.tm_hour);
  st->wMinute = static_cast<WORD>(t.tm_min);
  st->wSecond = static_cast<WORD>(t.tm_sec);
  st->wMilliseconds = static_cast<WORD>(milliseconds);
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, which puts a leap day last in the
  // shifted year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: 1 March gives (0 + 2) / 5 + 0 = 0, and 1 January, as month 10, gives 1532
  // / 5 + 0 = 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388
  // + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The descriptor is read once, so one text goes to one place even if the log is switched
// meanwhile. Short writes go on from where they stopped; an error other than EINTR drops the rest.
void writeLog(const std::string &text) {
  const int fd = g_logFd;
  size_t off = 0;
  while (fd >= 0 && off < text.size()) {
    const ssize_t w = write(fd, text.data() + off, text.size() - off);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    off += static_cast<size_t>(w);
  }
}

}  // namespace

extern "C" {

DWORD WINAPI GetLastError(void) { return t_lastError; }
void WINAPI SetLastError(DWORD code) { t_lastError = code; }

// Uses the monotonic clock, so setting the system time does not make the count jump.
DWORD WINAPI GetTickCount(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  // Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days. Unsigned subtraction of
  // two counts still gives the right interval across one wrap.
  return static_cast<DWORD>(ms);
}

void WINAPI Sleep(DWORD milliseconds) {
  struct timespec ts;
  ts.tv_sec = milliseconds / 1000;
  ts.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
  // nanosleep stores the time left in ts, so a signal resumes the wait instead of starting it
  // over.
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {}
}

void WINAPI GetLocalTime(LPSYSTEMTIME st) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm t;
  localtime_r(&tv.tv_sec, &t);
  fillSystemTime(t, tv.tv_usec / 1000, st);
}

void WINAPI GetSystemTime(LPSYSTEMTIME st) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm t;
  gmtime_r(&tv.tv_sec, &t);
  fillSystemTime(t, tv.tv_usec / 1000, st);
}

void WINAPI GetSystemTimeAsFileTime(LPFILETIME ft) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  const uint64_t v =
      static_cast<uint64_t>(ts.tv_sec) * 10000000u + static_cast<uint64_t>(ts.tv_nsec) / 100u + kEpochDifference;
  ft->dwLowDateTime = static_cast<DWORD>(v);
  ft->dwHighDateTime = static_cast<DWORD>(v >> 32);
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME *ft, LPSYSTEMTIME st) {
  const uint64_t v = (static_cast<uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
  // The top bit is refused, which keeps v within the range of a signed 64-bit value.
  if (v >= 0x8000000000000000ull) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Signed, because dates before 1970 give negative seconds: v = 0 gives -11644473600, which is
  // 1601-01-01.
  const int64_t seconds = static_cast<int64_t>(v / 10000000u) - static_cast<int64_t>(kEpochDifference / 10000000u);
  const time_t tt = static_cast<time_t>(seconds);
  struct tm t;
  if (!gmtime_r(&tt, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Taken from v, not from the seconds since 1970, so the remainder is not negative for dates
  // before 1970.
  fillSystemTime(t, static_cast<long>((v / 10000u) % 1000u), st);
  return TRUE;
}

BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME *st, LPFILETIME ft) {
  static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int y = st->wYear;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month is checked before it indexes kDaysInMonth. 29 February passes for 2000 but not for
  // 1900. wDayOfWeek is not looked at.
  if (y < 1601 || y > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
      st->wDay > kDaysInMonth[st->wMonth - 1] + (st->wMonth == 2 && leap ? 1 : 0) || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int64_t days = daysFromCivil(y, st->wMonth, st->wDay);
  const int64_t seconds = days * 86400 + st->wHour * 3600 + st->wMinute * 60 + st->wSecond;
  // The seconds are moved to the 1601 epoch before scaling, so from year 1601 on the sum is not
  // negative and fits the unsigned type.
  const uint64_t v = static_cast<uint64_t>(seconds + static_cast<int64_t>(kEpochDifference / 10000000u)) * 10000000u +
                     st->wMilliseconds * 10000u;
  ft->dwLowDateTime = static_cast<DWORD>(v);
  ft->dwHighDateTime = static_cast<DWORD>(v >> 32);
  return TRUE;
}

}  // extern "C"

namespace wp {

void tellLogAndStandardError(const std::string &line) {
  // The line is passed as an argument, so a percent sign in it is not read as a format.
  winport_log("%s", line.c_str());
  // With the log already on standard error, a second print would show the line twice.
  if (g_logFd == STDERR_FILENO) return;
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace wp

extern "C" {

// The text goes out as it is; unlike winport_log, no line end is added.
void WINAPI OutputDebugStringA(LPCSTR text) {
  if (text) writeLog(text);
}

// The previous descriptor is not closed; it stays with whoever opened it.
void winport_set_log_fd(int fd) { g_logFd = fd; }

void winport_log(const char *format, ...) {
  va_list args;
  va_start(args, format);
  char small[512];
  va_list copy;
  // vsnprintf uses up its va_list, so the first pass works on a copy and args stays fresh for a
  // second pass.
  va_copy(copy, args);
  const int n = vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  std::string text;
  // n leaves out the terminator: 511 characters still fit in the buffer, 512 need the second pass.
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else if (n > 0) {
    // One extra byte takes the terminator and is cut off again after formatting.
    text.resize(static_cast<size_t>(n) + 1);
    vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(n));
  }
  va_end(args);
  // The empty test must come first, because back() on an empty string is undefined.
  if (text.empty() || text.back() != '\n') text += '\n';
  writeLog(text);
}

}  // extern "C"
