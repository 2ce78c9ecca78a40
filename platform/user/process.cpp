// Child processes: CreateProcessA with the Windows command-line rules, the show state and idle report passed to
// the child (see startup.cpp), exit codes, termination and waits for the end; process and thread handles.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <elf.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/close_handle.h"
#include "base/process_ids.h"
#include "user/startup.h"
#include "winport/base.h"
#include "winport/process.h"
#include "winport/user.h"

extern char **environ;

namespace wp::user {
namespace {

struct Process {
  pid_t pid = 0;
  int idleFd = -1;  // read end of the child's idle report
  int pidFd = -1;   // readable once the child has ended; opened by the first wait
  bool idle = false;
  bool reaped = false;
  int status = 0;
  bool terminated = false;
  UINT terminateCode = 0;
};

struct Thread {
  pid_t pid = 0;
};

HandleStore<Process, HandleKind::Process> &processes() {
  static auto *store = new HandleStore<Process, HandleKind::Process>;
  return *store;
}

HandleStore<Thread, HandleKind::Thread> &threads() {
  static auto *store = new HandleStore<Thread, HandleKind::Thread>;
  return *store;
}

// Children whose handles were closed before they ended; reaped when they have.
std::vector<pid_t> &orphans() {
  static std::vector<pid_t> list;
  return list;
}

void reapOrphans() {
  auto &list = orphans();
  for (auto it = list.begin(); it != list.end();) {
    int status;
    if (waitpid(*it, &status, WNOHANG) != 0)
      it = list.erase(it);
    else
      ++it;
  }
}

bool reaped(Process &p) {
  if (p.reaped) return true;
  if (waitpid(p.pid, &p.status, WNOHANG) == p.pid) p.reaped = true;
  return p.reaped;
}

bool closeProcess(HANDLE h) {
  std::unique_ptr<Process> p = processes().take(h);
  if (!p) return false;
  if (p->idleFd >= 0) close(p->idleFd);
  if (p->pidFd >= 0) close(p->pidFd);
  if (!reaped(*p)) orphans().push_back(p->pid);
  return true;
}

bool closeThread(HANDLE h) { return threads().take(h) != nullptr; }

// Polls one descriptor for input: poll's answer (0 on time-out).
int pollInput(int fd, DWORD ms) {
  pollfd p{fd, POLLIN, 0};
  int n;
  do {
    n = poll(&p, 1, ms == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(ms, INT_MAX)));
  } while (n < 0 && errno == EINTR);
  return n;
}

DWORD waitProcess(HANDLE h, DWORD ms) {
  Process *p = processes().get(h);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  if (reaped(*p)) return WAIT_OBJECT_0;
  if (p->pidFd < 0) p->pidFd = static_cast<int>(syscall(SYS_pidfd_open, p->pid, 0));
  const int n = p->pidFd < 0 ? -1 : pollInput(p->pidFd, ms);
  if (n < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return WAIT_FAILED;
  }
  if (n == 0) return WAIT_TIMEOUT;
  reaped(*p);  // collects the exit status
  return WAIT_OBJECT_0;
}

[[maybe_unused]] const bool g_registered = [] {
  setHandleWaiter(HandleKind::Process, waitProcess);
  setHandleCloser(HandleKind::Process, closeProcess);
  setHandleCloser(HandleKind::Thread, closeThread);
  return true;
}();

// Splits a command line by the Windows rules: quotes group, 2n backslashes before a quote give n and the quote
// counts, 2n+1 give n and a literal quote; other backslashes are literal. The first word ends at the first blank
// outside quotes, backslashes taken literally.
std::vector<std::string> splitCommandLine(const std::string &line) {
  std::vector<std::string> args;
  size_t i = 0;
  const size_t n = line.size();
  auto blank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t'; };
  while (i < n && blank(i)) ++i;
  if (i < n) {
    std::string first;
    bool quoted = false;
    for (; i < n && (quoted || !blank(i)); ++i) {
      if (line[i] == '"')
        quoted = !quoted;
      else
        first += line[i];
    }
    args.push_back(first);
  }
  while (true) {
    while (i < n && blank(i)) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !blank(i))) {
      size_t slashes = 0;
      while (i < n && line[i] == '\\') {
        ++slashes;
        ++i;
      }
      if (i < n && line[i] == '"') {
        arg.append(slashes / 2, '\\');
        if (slashes % 2) {
          arg += '"';
        } else if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';  // a doubled quote inside quotes is a literal quote
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(slashes, '\\');
        if (i < n && (quoted || !blank(i))) arg += line[i++];
      }
    }
    args.push_back(arg);
  }
  return args;
}

bool executable(const std::string &path) { return access(path.c_str(), X_OK) == 0; }

std::string programFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

// The file a program name stands for, "" when none.
std::string findProgram(std::string name) {
  for (char &c : name)
    if (c == '\\') c = '/';
  std::vector<std::string> names{name};
  if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".exe") == 0)
    names.push_back(name.substr(0, name.size() - 4));
  for (const std::string &n : names) {
    if (n.find('/') != std::string::npos) {
      if (executable(n)) return n;
      continue;
    }
    std::vector<std::string> folders{programFolder(), "."};
    if (const char *path = std::getenv("PATH")) {
      std::string all(path);
      for (size_t start = 0;;) {
        const size_t colon = all.find(':', start);
        folders.push_back(all.substr(start, colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
      }
    }
    for (const std::string &f : folders)
      if (!f.empty() && executable(f + "/" + n)) return f + "/" + n;
  }
  return {};
}

std::vector<std::string> environmentOf(LPVOID block) {
  std::vector<std::string> env;
  if (block) {
    for (const char *p = static_cast<const char *>(block); *p; p += std::strlen(p) + 1) env.emplace_back(p);
  } else {
    for (char **e = environ; *e; ++e) env.emplace_back(*e);
  }
  std::vector<std::string> out;
  for (const std::string &e : env)
    if (e.rfind("WINPORT_SHOW_WINDOW=", 0) != 0 && e.rfind("WINPORT_IDLE_FD=", 0) != 0) out.push_back(e);
  return out;
}

std::vector<char *> pointers(std::vector<std::string> &strings) {
  std::vector<char *> out;
  for (std::string &s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));

// Where a child that inherits no handles finds its idle report.
constexpr int kChildIdleFd = 3;

// Whether the running kernel is a 64-bit one, whatever this program's own word size.
bool kernelIs64Bit() {
  utsname name{};
  if (uname(&name) != 0) return false;
  return std::strstr(name.machine, "64") != nullptr || std::strcmp(name.machine, "s390x") == 0;
}

// The ELF class (ELFCLASS32 or ELFCLASS64) of the program the process runs; ELFCLASSNONE when it cannot be read.
int imageClass(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/exe";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ELFCLASSNONE;
  unsigned char ident[EI_NIDENT] = {};
  const bool read_whole = read(fd, ident, sizeof ident) == static_cast<ssize_t>(sizeof ident);
  close(fd);
  if (!read_whole || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return ELFCLASSNONE;
  return ident[EI_CLASS];
}

}  // namespace
}  // namespace wp::user

using namespace wp::user;

extern "C" {

BOOL WINAPI CreateProcessA(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                           BOOL inheritHandles, DWORD flags, LPVOID environment, LPCSTR folder, LPSTARTUPINFOA startup,
                           LPPROCESS_INFORMATION info) {
  reapOrphans();
  if (!info || !startup || (!application && !commandLine)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if ((flags & CREATE_SUSPENDED) || (startup->dwFlags & STARTF_USESTDHANDLES)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  std::vector<std::string> args = splitCommandLine(commandLine ? commandLine : "");
  if (args.empty()) args.push_back(application);
  const std::string program = findProgram(application ? application : args.front());
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (folder && access(folder, X_OK) != 0) {
    SetLastError(ERROR_DIRECTORY);
    return FALSE;
  }
  int idle[2];
  if (pipe2(idle, O_CLOEXEC) != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  // Without inherited handles the child keeps its standard streams and the idle report, moved to the first
  // descriptor after them, and nothing else.
  const int childIdle = inheritHandles ? idle[1] : kChildIdleFd;
  std::vector<std::string> env = environmentOf(environment);
  env.push_back("WINPORT_IDLE_FD=" + std::to_string(childIdle));
  if (startup->dwFlags & STARTF_USESHOWWINDOW)
    env.push_back("WINPORT_SHOW_WINDOW=" + std::to_string(startup->wShowWindow));
  std::vector<char *> argv = pointers(args), envp = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (folder) posix_spawn_file_actions_addchdir_np(&actions, folder);
  fcntl(idle[1], F_SETFD, 0);  // the child keeps the write end
  if (!inheritHandles) posix_spawn_file_actions_adddup2(&actions, idle[1], kChildIdleFd);
  // A detached child has no console: its standard streams are the null device, so it holds none of its starter's
  // (a pipe read to its end waits for no program started from it).
  if (flags & DETACHED_PROCESS)
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
      posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  if (!inheritHandles) posix_spawn_file_actions_addclosefrom_np(&actions, kChildIdleFd + 1);
  pid_t pid;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(idle[1]);
  if (error != 0) {
    close(idle[0]);
    SetLastError(error == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  auto process = std::make_unique<Process>();
  process->pid = pid;
  process->idleFd = idle[0];
  auto thread = std::make_unique<Thread>();
  thread->pid = pid;
  info->hProcess = processes().add<HANDLE>(std::move(process));
  info->hThread = threads().add<HANDLE>(std::move(thread));
  info->dwProcessId = static_cast<DWORD>(pid);
  info->dwThreadId = static_cast<DWORD>(pid);
  return TRUE;
}

DWORD WINAPI WaitForInputIdle(HANDLE h, DWORD ms) {
  Process *p = processes().get(h);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  if (p->idle) return 0;
  if (p->idleFd < 0) return WAIT_FAILED;
  if (pollInput(p->idleFd, ms) == 0) return WAIT_TIMEOUT;
  char byte;
  const bool reported = read(p->idleFd, &byte, 1) == 1;
  close(p->idleFd);
  p->idleFd = -1;
  p->idle = reported;
  return reported ? 0 : WAIT_FAILED;
}

BOOL WINAPI GetExitCodeProcess(HANDLE h, LPDWORD code) {
  Process *p = processes().get(h);
  if (!p || !code) {
    SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!reaped(*p)) {
    *code = STILL_ACTIVE;
  } else if (p->terminated) {
    *code = p->terminateCode;
  } else if (WIFEXITED(p->status)) {
    *code = static_cast<DWORD>(WEXITSTATUS(p->status));
  } else {
    *code = 128 + static_cast<DWORD>(WTERMSIG(p->status));  // ended by a signal, as a shell reports it
  }
  return TRUE;
}

BOOL WINAPI TerminateProcess(HANDLE h, UINT code) {
  Process *p = processes().get(h);
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (reaped(*p) || kill(p->pid, SIGKILL) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  p->terminated = true;
  p->terminateCode = code;
  return TRUE;
}

void WINAPI GetStartupInfoA(LPSTARTUPINFOA info) {
  if (!info) return;
  std::memset(info, 0, sizeof *info);
  info->cb = sizeof *info;
  if (startupShowState() >= 0) {
    info->dwFlags = STARTF_USESHOWWINDOW;
    info->wShowWindow = static_cast<WORD>(startupShowState());
  }
}

DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(wp::base::processId()); }

HANDLE WINAPI GetCurrentProcess(void) { return kCurrentProcess; }

BOOL WINAPI IsWow64Process(HANDLE h, PBOOL wow64) {
  pid_t pid = 0;
  if (h == kCurrentProcess) {
    pid = wp::base::processId();
  } else if (Process *p = processes().get(h)) {
    pid = p->pid;
  } else {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!wow64) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int image = imageClass(pid);
  if (image == ELFCLASSNONE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *wow64 = image == ELFCLASS32 && kernelIs64Bit() ? TRUE : FALSE;
  return TRUE;
}

DWORD WINAPI GetCurrentThreadId(void) { return static_cast<DWORD>(wp::base::threadId()); }

}  // extern "C"
