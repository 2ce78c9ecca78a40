/*
 * Gives each test its own temporary home and routes the platform layer's message boxes, beeps and
 * log into the fixture, where the test can read them. OpenerTest builds on this with a recording
 * script as the only program on PATH. The hooks receive the fixture as their context, so they must
 * be removed before it goes away. The free helpers connect a frame window, read files, build
 * bitmap bytes and own a window with its class.
 */
#include "program_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/command_mode.h"
#include "support/frame_link.h"
#include "support/help.h"
#include "support/messages.h"
#include "support/program_setup.h"

void ProgramTest::SetUp() {
  char pattern[] = "/tmp/kvdocXXXXXX";
  // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
  // array.
  home_ = mkdtemp(pattern);
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
  setenv("TMPDIR", home_.c_str(), 1);
  std::snprintf(g_ErrorLogPath, sizeof g_ErrorLogPath, "%s/errlog.txt", home_.c_str());
  g_CommandMode = 0;
  g_HelpContext = 0;
  // Edits a copy of the set-up in force and hands it down whole, so fields not named here keep
  // their values.
  ProgramSetup setup = kv_Setup();
  setup.WinXPOrLater = 1;  // the layer reports Windows 6.1
  std::snprintf(setup.UndoFolder, sizeof setup.UndoFolder, "%s/Undo/", home_.c_str());
  kv_HandDownSetup(setup);
  winport_set_message_box_hook(&ProgramTest::OnBox, this);
  winport_set_beep_hook(&ProgramTest::OnBeep, this);
  log_fd_ = open((home_ + "/layer.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  winport_set_log_fd(log_fd_);
}

std::string ProgramTest::LayerLog() const { return ReadFileText(home_ + "/layer.log"); }

void ProgramTest::TearDown() {
  // The log goes back to standard error before its file is closed, so the layer is not left with a
  // closed descriptor.
  winport_set_log_fd(STDERR_FILENO);
  if (log_fd_ >= 0) close(log_fd_);
  winport_set_message_box_hook(nullptr, nullptr);
  winport_set_beep_hook(nullptr, nullptr);
  std::filesystem::remove_all(home_);
}

// Adds one entry to each of the four vectors, so the same index describes the same box. The help
// context is read now, while the box is being shown.
int ProgramTest::OnBox(const WINPORT_MESSAGEBOX *box, void *context) {
  auto *self = static_cast<ProgramTest *>(context);
  self->boxes_.push_back(box->text);
  self->box_styles_.push_back(box->type);
  self->box_owners_.push_back(box->owner);
  self->box_help_contexts_.push_back(g_HelpContext);
  return 0;
}

void ProgramTest::OnBeep(UINT, void *context) { ++static_cast<ProgramTest *>(context)->beeps_; }

void OpenerTest::SetUp() {
  ProgramTest::SetUp();
  const char *path = std::getenv("PATH");
  saved_path_ = path == nullptr ? "" : path;
  std::string bin = home_ + "/bin";
  mkdir(bin.c_str(), 0755);
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is made executable.
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << Opened()
                                   << "'; done\n";
  chmod((bin + "/xdg-open").c_str(), 0755);
  // PATH holds this folder alone, which keeps the desktop's real opener out of reach; the script
  // names its shell by full path.
  setenv("PATH", bin.c_str(), 1);
}

void OpenerTest::TearDown() {
  setenv("PATH", saved_path_.c_str(), 1);
  ProgramTest::TearDown();
}

void ConnectTestFrame(HWND frame) {
  // Static, so the address passed on stays valid after the function returns.
  static HWND test_frame = nullptr;
  test_frame = frame;
  kv_ConnectFrame(frame != nullptr ? &test_frame : nullptr, nullptr);
}

std::string ReadFileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string BitmapFileBytes(int width, int height, char value) {
  // Rows are padded to a multiple of 4 bytes: a width of 3 needs 9 and takes 12. A 2 x 2 image has
  // two rows of 8, so the file is 54 + 16 = 70 bytes.
  const int row = (width * 3 + 3) / 4 * 4;
  const uint32_t pixels = static_cast<uint32_t>(row * height), offset = 14 + 40;
  std::string bytes(offset, '\0');
  // Writes the low byte first, as the bitmap format requires on any host.
  auto put = [&bytes](size_t at, uint32_t number, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(number >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, offset + pixels, 4);
  put(10, offset, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  return bytes + std::string(pixels, value);
}

ProcedureWindow::ProcedureWindow(const char *class_name, WNDPROC procedure) : class_name_(class_name) {
  WNDCLASSA kind{};
  kind.lpfnWndProc = procedure;
  kind.lpszClassName = class_name;
  if (RegisterClassA(&kind) != 0)
    window_ = CreateWindowA(class_name, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

ProcedureWindow::~ProcedureWindow() {
  // The window goes first, because a class cannot be unregistered while a window of it exists.
  if (window_ != nullptr) DestroyWindow(window_);
  UnregisterClassA(class_name_.c_str(), nullptr);
}
