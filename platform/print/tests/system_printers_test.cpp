// The system's printers beside WIN.INI's own, and the jobs sent to their queues, with a recording source in the place
// of CUPS; and CUPS itself when no server answers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "print/printer_source.h"
#include "winport.h"

using namespace wp::print;

namespace {

// One accepted job, with the arguments of submit copied as they came.
struct Job {
  std::string printer, title, pdf;
};

// What the recording source lists, refuses and was sent.
struct Spooler {
  std::vector<SystemPrinter> printers;
  std::string refusal;  // "" takes every job
  std::vector<Job> jobs;
};

// The print library owns the source, while the records live in the fixture's Spooler, so a test
// can read them after handing the source over and can swap sources without losing them. The
// Spooler must outlive the source that refers to it.
class RecordingSource : public PrinterSource {
 public:
  explicit RecordingSource(Spooler &spooler) : spooler_(spooler) {}
  std::vector<SystemPrinter> printers() override { return spooler_.printers; }
  std::string submit(const std::string &printer, const std::string &title, const std::string &pdf) override {
    // A refused job is not recorded, so the length of jobs counts accepted jobs only; the empty
    // refusal returned below then means success.
    if (spooler_.refusal.empty()) spooler_.jobs.push_back({printer, title, pdf});
    return spooler_.refusal;
  }

 private:
  Spooler &spooler_;
};

// Asks twice, as the Win32 call requires: first without a buffer to learn the size, then with one
// of that size. Names are joined with '|' in the order listed, so a test checks order and content
// with one string.
std::string enumerated() {
  DWORD needed = 0, count = 0;
  EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  std::string out;
  if (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count)) return "(failed)";
  const auto *info = reinterpret_cast<const PRINTER_INFO_4A *>(buffer.data());
  for (DWORD i = 0; i < count; ++i) out += (i ? "|" : "") + std::string(info[i].pPrinterName);
  return out;
}

// The "(none)" default makes a missing key visible in a comparison, unlike an empty value.
std::string profile(const char *section, const char *key) {
  char text[256];
  GetProfileStringA(section, key, "(none)", text, sizeof text);
  return text;
}

class SystemPrinters : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winport_cups_XXXXXX";
    // mkdtemp writes the final name into the array it is given, so the path is copied to home_
    // only after this call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    // HOME, the configuration folder and the CUPS server root all move into the temporary folder,
    // so the developer's own win.ini and lpoptions can neither change the results nor be changed.
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
    setenv("CUPS_SERVERROOT", (home_ + "/etc").c_str(), 1);
    // Either variable would take precedence over the lpoptions files.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    setPrinterSource(std::make_unique<RecordingSource>(spooler_));
  }
  void TearDown() override {
    // Replaces the recording source while spooler_, which it refers to, still exists.
    setPrinterSource(nullptr);
    unsetenv("CUPS_SERVER");
    unsetenv("CUPS_SERVERROOT");
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    winport_set_log_fd(2);
    std::system(("rm -rf '" + home_ + "'").c_str());
  }
  // Prints one page with a filled square on the printer; EndDoc's result.
  int printSquare(const char *printer, const char *output) {
    HDC dc = CreateDCA(nullptr, printer, nullptr, nullptr);
    EXPECT_NE(dc, nullptr);
    // A function returning a value cannot use ASSERT_NE, so the null case returns by hand; 0 fails
    // the callers that expect a positive result.
    if (!dc) return 0;
    DOCINFOA di{sizeof di, "Square", output, nullptr, 0};
    EXPECT_GT(StartDocA(dc, &di), 0);
    EXPECT_GT(StartPage(dc), 0);
    Rectangle(dc, 600, 600, 1200, 1200);
    EXPECT_GT(EndPage(dc), 0);
    // The result is taken before the DC goes. A test reads GetLastError after this helper returns,
    // so DeleteDC must leave the last error alone.
    const int result = EndDoc(dc);
    DeleteDC(dc);
    return result;
  }
  std::string log() {
    std::ifstream in(home_ + "/log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void logToFile() {
    const int fd = ::open((home_ + "/log").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    winport_set_log_fd(fd);
  }
  std::string home_;
  Spooler spooler_;
};

TEST_F(SystemPrinters, TheyJoinWinIniAsItIsReadAndNeverWritten) {
  // CCHDEVICENAME characters leave no room for the closing NUL in a device name field of that
  // size.
  const std::string longName(CCHDEVICENAME, 'L');
  // The default printer is listed first, then the others with PDF ahead of the system's. With
  // Office as the system default, that gives "Office|PDF|Lab", and the device entry names Office.
  struct Case {
    std::vector<SystemPrinter> printers;
    const char *listed, *device, *labPort;
  } cases[] = {
      {{}, "PDF", "PDF,winspool,PDF:", "(none)"},
      {{{"Lab", false}, {"Office", true}}, "Office|PDF|Lab", "Office,winspool,CUPS:", "winspool,CUPS:,15,45"},
      // No default of the system's own: WIN.INI's stays. Names WIN.INI cannot hold, and WIN.INI's own printer's
      // name, are left out.
      {{{"Lab", false}, {"a,b", true}, {"x=y", false}, {longName, false}, {"PDF", true}},
       "PDF|Lab",
       "PDF,winspool,PDF:",
       "winspool,CUPS:,15,45"},
  };
  for (const Case &c : cases) {
    spooler_.printers = c.printers;
    // A new source follows each change of the list, so no case depends on whether an earlier list
    // was kept.
    setPrinterSource(std::make_unique<RecordingSource>(spooler_));
    EXPECT_EQ(enumerated(), c.listed);
    EXPECT_EQ(profile("windows", "device"), c.device);
    EXPECT_EQ(profile("PrinterPorts", "Lab"), c.labPort);
    char name[64];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetDefaultPrinterA(name, &size));
    // rfind with position 0 tests for a prefix. The added comma makes the whole first field match:
    // "Office," heads "Office,winspool,CUPS:", but a shortened "Off," would not.
    EXPECT_EQ(std::string(profile("windows", "device")).rfind(std::string(name) + ",", 0), 0u);
  }
  WriteProfileStringA("windows", "spooler", "yes");  // WIN.INI rewritten while a system printer is listed
  std::ifstream file(home_ + "/.config/winport/win.ini");
  const std::string text(std::istreambuf_iterator<char>(file), {});
  EXPECT_NE(text.find("spooler=yes"), std::string::npos) << text;
  // The last case above still lists Lab, so a write that saved the merged view would leave its
  // name in the file.
  EXPECT_EQ(text.find("Lab"), std::string::npos) << text;
}

// The default follows the user's choice as the CUPS tools take it: LPDEST, PRINTER (not "lp"), the Default line of
// ~/.cups/lpoptions, then of the server root's lpoptions, then the server's own default.
TEST_F(SystemPrinters, TheDefaultFollowsTheUsersLpoptionsAndEnvironment) {
  // Office is the server's default, so Lab can only be chosen through the user's settings.
  spooler_.printers = {{"Lab", false}, {"Office", true}};
  // In the third case the first Default line wins whatever its letter case, and "lab/draft" loses
  // its instance and matches Lab. "Gone" matches no printer, so the choice falls back to Office.
  struct Case {
    const char *lpdest, *printer, *user, *system, *chosen;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "Office"},
      {nullptr, nullptr, "Default Lab\n", nullptr, "Lab"},
      {nullptr, nullptr, "# mine\nDest Office sides=two-sided-long-edge\ndefault lab/draft media=a4\nDefault Office\n",
       nullptr, "Lab"},
      {nullptr, nullptr, "Dest Lab\n", "Default Lab\n", "Lab"},
      {nullptr, nullptr, "Default Office\n", "Default Lab\n", "Office"},
      {nullptr, nullptr, "Default Gone\n", nullptr, "Office"},
      {nullptr, "Lab", "Default Office\n", nullptr, "Lab"},
      {nullptr, "lp", "Default Lab\n", nullptr, "Lab"},
      {"Lab", "Office", nullptr, nullptr, "Lab"},
  };
  // A null text still truncates the file, so a case never inherits the lpoptions of the one
  // before.
  const auto write = [&](const std::string &folder, const char *text) {
    std::system(("mkdir -p '" + folder + "'").c_str());
    std::ofstream(folder + "/lpoptions") << (text ? text : "");
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.user ? c.user : "-") + " | " + (c.system ? c.system : "-"));
    c.lpdest ? setenv("LPDEST", c.lpdest, 1) : unsetenv("LPDEST");
    c.printer ? setenv("PRINTER", c.printer, 1) : unsetenv("PRINTER");
    write(home_ + "/.cups", c.user);
    write(home_ + "/etc", c.system);
    setPrinterSource(std::make_unique<RecordingSource>(spooler_));
    EXPECT_EQ(profile("windows", "device"), std::string(c.chosen) + ",winspool,CUPS:");
  }
}

TEST_F(SystemPrinters, AUserDefaultThatIsNoSystemPrinterIsLogged) {
  spooler_.printers = {{"Lab", true}};
  std::system(("mkdir -p '" + home_ + "/.cups'").c_str());
  std::ofstream(home_ + "/.cups/lpoptions") << "Default Gone\n";
  setPrinterSource(std::make_unique<RecordingSource>(spooler_));
  // The log is redirected after the source is set and before the profile is read, so the expected
  // line has to be written by that read.
  logToFile();
  EXPECT_EQ(profile("windows", "device"), "Lab,winspool,CUPS:");
  EXPECT_NE(log().find("the default printer \"Gone\" of the user's settings is not a system printer here"),
            std::string::npos)
      << log();
}

TEST_F(SystemPrinters, JobsGoToTheQueueUnlessTheyNameAFile) {
  spooler_.printers = {{"Lab", false}};
  setPrinterSource(std::make_unique<RecordingSource>(spooler_));
  ASSERT_GT(printSquare("Lab", nullptr), 0);
  ASSERT_EQ(spooler_.jobs.size(), 1u);
  EXPECT_EQ(spooler_.jobs[0].printer, "Lab");
  EXPECT_EQ(spooler_.jobs[0].title, "Square");
  EXPECT_EQ(spooler_.jobs[0].pdf.rfind("%PDF-", 0), 0u);
  struct stat st {};
  // The queued job must leave no PDF in the documents folder; the same path is expected to exist
  // once the PDF printer has printed the same title below.
  EXPECT_NE(stat((home_ + "/Documents/Square.pdf").c_str(), &st), 0);
  // Printing to a file with a system printer writes the file and queues nothing.
  const std::string file = home_ + "/to file.pdf";
  ASSERT_GT(printSquare("Lab", file.c_str()), 0);
  // Still the one job from the first print.
  EXPECT_EQ(spooler_.jobs.size(), 1u);
  std::ifstream in(file, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  // The file printer keeps writing to the documents folder.
  ASSERT_GT(printSquare("PDF", nullptr), 0);
  EXPECT_EQ(stat((home_ + "/Documents/Square.pdf").c_str(), &st), 0);
  EXPECT_EQ(spooler_.jobs.size(), 1u);
}

TEST_F(SystemPrinters, AJobTheQueueRefusesFailsEndDocWithALogLine) {
  spooler_.printers = {{"Lab", true}};
  spooler_.refusal = "the printer is stopped";
  setPrinterSource(std::make_unique<RecordingSource>(spooler_));
  logToFile();
  // The refusal text has to reach the log while the caller sees only SP_ERROR and the last error.
  EXPECT_EQ(printSquare("Lab", nullptr), SP_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRINT_CANCELLED));
  EXPECT_NE(log().find("EndDoc: the printer Lab did not take \"Square\": the printer is stopped"), std::string::npos)
      << log();
}

// CUPS with no server, or with one that takes the connection and never answers: WIN.INI's printer alone, soon.
TEST_F(SystemPrinters, CupsWithoutAnAnsweringServerListsThePdfPrinterAlone) {
  const std::string mute = home_ + "/mute.sock";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, mute.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  // Nothing ever calls accept: the backlog lets a client connect, and it then waits for a reply
  // that does not come.
  ASSERT_EQ(listen(listener, 4), 0);
  for (const std::string &server : {home_ + "/absent.sock", mute}) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    // Drops the fixture's recording source so that CUPS itself is asked, with CUPS_SERVER already
    // pointing at this case's socket.
    setPrinterSource(nullptr);
    EXPECT_EQ(enumerated(), "PDF") << server;
    EXPECT_EQ(profile("windows", "device"), "PDF,winspool,PDF:") << server;
  }
  close(listener);
}

}  // namespace
