// A resident python3 process (Debian's interpreter, whose python3-matplotlib package is the renderers' reference):
// it reads one request a line on its standard input and answers each with a line, so its start-up and imports are
// paid once, as a kept-running server's are.
#ifndef KORVEX_BENCH_RESIDENT_PYTHON_H
#define KORVEX_BENCH_RESIDENT_PYTHON_H

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class ResidentPython {
 public:
  // python3 with the arguments (a script and its arguments, or -c and a program).
  explicit ResidentPython(const std::vector<std::string> &arguments) {
    int in[2], out[2];
    // Closed on exec: a program started later (the plotter) must not hold the process's input open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<char *> argv{const_cast<char *>("python3")};
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      execv("/usr/bin/python3", argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    requests_ = fdopen(in[1], "w");
    answers_ = fdopen(out[0], "r");
  }
  ResidentPython(const ResidentPython &) = delete;
  ResidentPython &operator=(const ResidentPython &) = delete;

  // Sends one request line and waits for the answer "done"; false when the process does not give it.
  bool Ask(const std::string &request) {
    char line[64];
    return requests_ != nullptr && std::fputs((request + "\n").c_str(), requests_) >= 0 &&
           std::fflush(requests_) == 0 && std::fgets(line, sizeof line, answers_) != nullptr &&
           std::strcmp(line, "done\n") == 0;
  }

  pid_t Pid() const { return pid_; }

  ~ResidentPython() {
    if (requests_ != nullptr) std::fclose(requests_);
    if (answers_ != nullptr) std::fclose(answers_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  FILE *requests_ = nullptr, *answers_ = nullptr;
};

#endif
