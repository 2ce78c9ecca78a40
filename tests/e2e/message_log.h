// The client library's messages (its error method 1, debugger output), read back from the layer's log it writes
// them to.
#ifndef KORVEX_TESTS_E2E_MESSAGE_LOG_H
#define KORVEX_TESTS_E2E_MESSAGE_LOG_H

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include <winport.h>

class MessageLog {
 public:
  MessageLog() {
    char pattern[] = "/tmp/kvlibmsgXXXXXX";
    fd_ = mkstemp(pattern);
    path_ = pattern;
    winport_set_log_fd(fd_);
  }
  ~MessageLog() {
    winport_set_log_fd(2);
    close(fd_);
    unlink(path_.c_str());
  }
  // Everything written since the last call.
  std::string Take() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = pread(fd_, buffer, sizeof buffer, static_cast<off_t>(read_ + text.size()))) > 0)
      text.append(buffer, static_cast<size_t>(n));
    read_ += text.size();
    return text;
  }

 private:
  int fd_ = -1;
  std::string path_;
  size_t read_ = 0;
};

#endif
