/*
 * Gives a test its own folders and drives the plotter there as a separate process. The ProgramRun
 * constructor changes the environment of the test process itself, which children inherit, so it
 * has to run before a program is started. Start and StartHidden differ in startup information and
 * arguments and share Spawn; WaitReady and WaitExit then work on the process handle that the
 * caller keeps. The DDE client, the registry entry and StopRunningPlotter need no such handle:
 * they go by service name, key and window class.
 */
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>

ProgramRun::ProgramRun() {
  // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array.
  char pattern[] = "/tmp/kve2eXXXXXX";
  home_ = mkdtemp(pattern);
  mkdir((home_ + "/run").c_str(), 0700);
  mkdir((home_ + "/tmp").c_str(), 0700);
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home_ + "/.local/share").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home_ + "/run").c_str(), 1);
  setenv("TMPDIR", (home_ + "/tmp").c_str(), 1);
  // Without this a program would inherit the developer's own display; a test that wants a screen
  // sets DISPLAY after constructing the run.
  unsetenv("DISPLAY");
}

// A program the test could not end may still write there: what it leaves stays, and the test goes on.
ProgramRun::~ProgramRun() {
  // With an error code remove_all reports a failure instead of throwing, which in a destructor
  // would end the test binary.
  std::error_code ignored;
  std::filesystem::remove_all(home_, ignored);
}

namespace {

// Arguments are appended straight after the closing quote, so they must bring their own leading
// space: /b/kv with " --headless" becomes "/b/kv" --headless. An empty program means the built
// korvexondo.
bool Spawn(PROCESS_INFORMATION &process, const std::string &program, const char *arguments, const STARTUPINFOA &si) {
  std::string line = "\"" + (program.empty() ? std::string(KORVEXONDO) : program) + "\"" + arguments;
  STARTUPINFOA start = si;
  return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process) != 0;
}

}  // namespace

bool ProgramRun::Start(PROCESS_INFORMATION &process, bool shown, const std::string &program) const {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  return Spawn(process, program, shown ? "" : " --headless", si);
}

bool ProgramRun::StartHidden(PROCESS_INFORMATION &process, const std::string &program) const {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  // wShowWindow is ignored unless this flag is set.
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  return Spawn(process, program, "", si);
}

std::string ProgramRun::WithExportPlugin(const std::string &folder, const std::string &plugin) {
  namespace fs = std::filesystem;
  const fs::path program(KORVEXONDO), place(folder), plugins = place / "PLUGINS" / "fileexport";
  std::error_code error;
  fs::create_directories(plugins, error);
  if (error) return "";
  for (const fs::directory_entry &entry : fs::directory_iterator(program.parent_path(), error)) {
    const fs::path name = entry.path().filename();
    // PLUGINS is left out because the folder has a real one of its own, holding just the given
    // plug-in; the program itself is linked separately below.
    if (name != program.filename() && name != "PLUGINS") fs::create_symlink(entry.path(), place / name, error);
    if (error) return "";
  }
  // A hard link: the path of a symbolic one would lead the program back to its build folder.
  fs::create_hard_link(program, place / program.filename(), error);
  // A hard link cannot cross file systems; a copy also keeps the program's path inside the folder.
  if (error) fs::copy_file(program, place / program.filename(), error);
  // A relative plugin path would be resolved from the link's own folder, so the caller should pass
  // an absolute one.
  if (!error) fs::create_symlink(plugin, plugins / fs::path(plugin).filename(), error);
  return error ? "" : (place / program.filename()).string();
}

bool ProgramRun::WaitReady(const PROCESS_INFORMATION &process, DWORD milliseconds) {
  return WaitForInputIdle(process.hProcess, milliseconds) == 0;
}

int ProgramRun::WaitExit(const PROCESS_INFORMATION &process, DWORD milliseconds) {
  if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    // Termination is waited for too, so that normally the process is gone when -1 is returned. The
    // handles stay open for the caller to close.
    WaitForSingleObject(process.hProcess, 5000);
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}

namespace {

HDDEDATA CALLBACK Silent(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

}  // namespace

// DdeInitialize reads instance_ as well as writing it: 0 asks for a new instance, hence the
// member's initial value.
DdeClient::DdeClient() { DdeInitializeA(&instance_, Silent, APPCMD_CLIENTONLY, 0); }

DdeClient::~DdeClient() {
  if (instance_ != 0) DdeUninitialize(instance_);
}

HCONV DdeClient::Connect(const char *topic) {
  HSZ service = DdeCreateStringHandleA(instance_, "KORVEX", CP_WINANSI);
  HSZ topic_name = DdeCreateStringHandleA(instance_, topic, CP_WINANSI);
  HCONV conversation = DdeConnect(instance_, service, topic_name, nullptr);
  DdeFreeStringHandle(instance_, service);
  DdeFreeStringHandle(instance_, topic_name);
  return conversation;
}

bool RegisterPlotterCommand(const std::string &program) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const std::string command = "\"" + program + "\"";
  // The null name selects the key's default value; the size counts the terminating null, as REG_SZ
  // requires.
  const LONG set = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()),
                                  static_cast<DWORD>(command.size() + 1));
  RegCloseKey(key);
  return set == ERROR_SUCCESS;
}

void StopRunningPlotter() {
  DWORD pid = 0;
  if (HWND frame = FindWindowA("KORVEXONDO", nullptr)) GetWindowThreadProcessId(frame, &pid);
  if (pid == 0) return;
  const pid_t plotter = static_cast<pid_t>(pid);
  kill(plotter, SIGCONT);
  kill(plotter, SIGTERM);
  // 100 turns of 50 ms make up the 5 s. For a plotter that is no child, waitpid fails at once and
  // the probe with signal 0 decides.
  for (int i = 0; i < 100; ++i) {
    // A plotter this process started stays a zombie until it is reaped.
    if (waitpid(plotter, nullptr, WNOHANG) == plotter || kill(plotter, 0) != 0) return;
    Sleep(50);
  }
  kill(plotter, SIGKILL);
  waitpid(plotter, nullptr, 0);  // at once when it is no child of this process
}

pid_t StartClient(const std::vector<std::string> &words, const std::string &output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // argv needs writable strings, so the words are copied; kept must not change once its pointers
  // are taken.
  std::vector<std::string> kept = words;
  std::vector<char *> argv;
  for (std::string &w : kept) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t client = -1;
  // No PATH search takes place: the first word must be a path, and words must not be empty. The
  // caller reaps the client.
  if (posix_spawn(&client, kept[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) client = -1;
  posix_spawn_file_actions_destroy(&actions);
  return client;
}
