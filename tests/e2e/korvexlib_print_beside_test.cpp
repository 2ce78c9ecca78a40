// One client prints a page that takes seconds while another client of the same headless korvexondo is answered: the
// page is drawn on a thread of the plotter's own ("korvex print"), a command on the document printed waits for the
// print, and another client's print meanwhile goes to its own file and is answered after the first one.
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "korvexlib_fixture.h"
// After winport.h: FreeImage takes the Windows base types it defines.
#include <FreeImage.h>

namespace {

class PrintBesideTest : public KorvexlibProgramTest {
 protected:
  PrintBesideTest() : KorvexlibProgramTest(300000) {}
};

// The thread of the process that draws a print; 0 when it has none.
pid_t PrintThreadOf(pid_t process) {
  pid_t found = 0;
  const std::string tasks = "/proc/" + std::to_string(process) + "/task";
  DIR *folder = opendir(tasks.c_str());
  while (dirent *entry = folder != nullptr && found == 0 ? readdir(folder) : nullptr) {
    std::ifstream comm(tasks + "/" + entry->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name == "korvex print") found = static_cast<pid_t>(std::atoi(entry->d_name));
  }
  if (folder != nullptr) closedir(folder);
  return found;
}

// The plotter's print thread once it is there (at most a minute); 0 when none came.
pid_t PrintThreadOnceThere(pid_t plotter) {
  pid_t printing = 0;
  for (const DWORD start = GetTickCount(); printing == 0 && GetTickCount() - start < 60000; Sleep(5))
    printing = PrintThreadOf(plotter);
  return printing;
}

// Whether the client ended well, saying "ok"; else what it said.
::testing::AssertionResult ClientSaidOk(pid_t client, const std::string &output) {
  int exit_status = 0;
  if (waitpid(client, &exit_status, 0) != client) return ::testing::AssertionFailure() << "the client was not there";
  std::ifstream said(output);
  const std::string text((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  if (WIFEXITED(exit_status) && WEXITSTATUS(exit_status) == 0 && text.rfind("ok", 0) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the client said: " << text;
}

// Whether the file is a whole PDF: its last bytes end it.
bool WholePdf(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.compare(0, 4, "%PDF") == 0 &&
         bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0) != std::string::npos;
}

// A scatter of that many points drawn as filled circles, whose page takes seconds to print.
int PlotScatter(int points) {
  KorvexPlotHeader h = Header(KORVEX_XY, 1, points, 1);
  h.NP[0] = points;
  h.SymbolType[0] = 2;
  std::vector<double> x(static_cast<size_t>(points)), y(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<double>(i);
    y[i] = std::sin(static_cast<double>(i) * 0.37) * 100;
  }
  return Korvex_Plot8(&h, x.data(), y.data(), "");
}

std::string Status(DdeClient &client, HCONV system) {
  HSZ item = DdeCreateStringHandleA(client.instance(), "Status", CP_WINANSI);
  HDDEDATA reply = DdeClientTransaction(nullptr, 0, system, item, CF_TEXT, XTYP_REQUEST, 60000, nullptr);
  DdeFreeStringHandle(client.instance(), item);
  char status[16] = "";
  if (reply != nullptr) {
    DdeGetData(reply, reinterpret_cast<LPBYTE>(status), sizeof status - 1, 0);
    DdeFreeDataHandle(reply);
  }
  return status;
}

// This client's command on its own document and the System topic are answered while the print thread still draws.
void ExpectAnsweredBesideThePrint(int own, pid_t plotter, pid_t printing) {
  EXPECT_EQ(Korvex_Command(own, "[Repaint()]"), 1);
  DdeClient other;
  HCONV system = other.Connect("System");
  ASSERT_NE(system, nullptr);
  const std::string status = Status(other, system);
  EXPECT_TRUE(status == "Busy" || status == "Ready") << status;
  DdeDisconnect(system);
  EXPECT_EQ(PrintThreadOf(plotter), printing) << "answered only once the print had ended";
}

// While another client's print is drawn (its thread alive before and after), this client's command on its own
// document is carried out and the System topic answers; a command on the document printed is carried out only once
// the print has ended; the printing client is told its print went well and the file is there.
TEST_F(PrintBesideTest, AnotherClientIsAnsweredWhileAPageIsPrinted) {
  const int printed = PlotScatter(20000), own = PlotDiagonal("");
  ASSERT_GT(printed, 0);
  ASSERT_GT(own, 0);
  const std::string pdf = run_.home() + "/scatter.pdf", output = pdf + ".out";
  const pid_t client = StartClient({CROWD_CLIENT, "1", "print", std::to_string(printed), pdf}, output);
  ASSERT_GT(client, 0);

  const pid_t plotter = static_cast<pid_t>(process_.dwProcessId);
  const pid_t printing = PrintThreadOnceThere(plotter);
  ASSERT_NE(printing, 0) << "no thread draws the print";

  ExpectAnsweredBesideThePrint(own, plotter, printing);

  EXPECT_EQ(Korvex_Command(printed, "[Repaint()]"), 1);
  EXPECT_EQ(PrintThreadOf(plotter), 0) << "a command on the document printed was carried out during its print";

  EXPECT_TRUE(ClientSaidOk(client, output));
  std::ifstream written(pdf, std::ios::binary);
  char head[5] = "";
  written.read(head, 4);
  EXPECT_STREQ(head, "%PDF");
}

// The words of a PDF's text, as poppler reads them.
std::string PdfText(const std::string &pdf) {
  std::string text;
  FILE *p = popen(("timeout 60 pdftotext '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (p == nullptr) return text;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) text.append(buffer, n);
  pclose(p);
  return text;
}

// While another client's print is drawn, this client's command naming a print in its text is carried out at once,
// and its own print is written to its own file with its own page; the other print's file holds the other page.
TEST_F(PrintBesideTest, AnotherClientsPrintDuringAPrintGoesToItsOwnFile) {
  const int printed = PlotScatter(20000), own = PlotDiagonal("");
  ASSERT_GT(printed, 0);
  ASSERT_GT(own, 0);
  const std::string first = run_.home() + "/scatter.pdf", output = first + ".out", second = run_.home() + "/own.pdf";
  const pid_t client = StartClient({CROWD_CLIENT, "1", "print", std::to_string(printed), first}, output);
  ASSERT_GT(client, 0);

  const pid_t plotter = static_cast<pid_t>(process_.dwProcessId);
  const pid_t printing = PrintThreadOnceThere(plotter);
  ASSERT_NE(printing, 0) << "no thread draws the print";

  EXPECT_EQ(Korvex_Command(own, "[Title1(\"Blueprint\")]"), 1);
  EXPECT_EQ(PrintThreadOf(plotter), printing) << "a command naming a print waited for another client's print";
  EXPECT_EQ(Korvex_Command(own, ("[FilePrint(\"PDF\",\"" + second + "\")]").c_str()), 1);

  EXPECT_TRUE(ClientSaidOk(client, output));
  const std::string own_text = PdfText(second), other_text = PdfText(first);
  EXPECT_NE(own_text.find("Blueprint"), std::string::npos) << own_text;
  EXPECT_FALSE(other_text.empty()) << "the first print's file is not there";
  EXPECT_EQ(other_text.find("Blueprint"), std::string::npos) << "the first print's file holds the second page";
}

// A print asked for by a second client while the first client's page is drawn: the first client is answered once
// its own page is written, before the second page is, and each page goes to its own file.
TEST_F(PrintBesideTest, EachPrintIsAnsweredWhenItsOwnPageIsWritten) {
  const int first = PlotScatter(20000), second = PlotScatter(20000);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const std::string first_pdf = run_.home() + "/first.pdf", second_pdf = run_.home() + "/second.pdf";
  const pid_t first_client =
      StartClient({CROWD_CLIENT, "1", "print", std::to_string(first), first_pdf}, first_pdf + ".out");
  ASSERT_GT(first_client, 0);
  const pid_t plotter = static_cast<pid_t>(process_.dwProcessId);
  const pid_t printing = PrintThreadOnceThere(plotter);
  ASSERT_NE(printing, 0) << "no thread draws the print";
  const pid_t second_client =
      StartClient({CROWD_CLIENT, "2", "print", std::to_string(second), second_pdf}, second_pdf + ".out");
  ASSERT_GT(second_client, 0);

  EXPECT_TRUE(ClientSaidOk(first_client, first_pdf + ".out"));
  EXPECT_FALSE(WholePdf(second_pdf)) << "the first client was answered only once the second page was written";
  EXPECT_TRUE(WholePdf(first_pdf));
  EXPECT_TRUE(ClientSaidOk(second_client, second_pdf + ".out"));
  EXPECT_TRUE(WholePdf(second_pdf));
}

// A 500 x 500 grid drawn as a shaded 3D surface, whose page is printed through a bitmap.
int PlotShadedSurface() {
  constexpr int kSide = 500;
  KorvexPlotHeader h = Header(KORVEX_GRID, kSide - 1, kSide - 1, 1);
  std::vector<double> extents{0, 0, 10, 10}, z;
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) z.push_back(std::sin(i / 50.0) * std::cos(j / 50.0));
  return Korvex_Plot8(&h, extents.data(), z.data(), "[ContourMethod(0)][Contour3D(1)]");
}

// The document with a 3000 x 2000 photograph placed over it at 6 x 4 in; 0 when it failed.
int PlacePhotograph(const std::string &folder, int document) {
  constexpr int kWidth = 3000, kHeight = 2000;
  FIBITMAP *image = FreeImage_Allocate(kWidth, kHeight, 24);
  for (int y = 0; y < kHeight && image != nullptr; ++y) {
    BYTE *row = FreeImage_GetScanLine(image, y);
    for (int x = 0; x < 3 * kWidth; ++x) row[x] = static_cast<BYTE>((x * 7 + y * 13) % 251);
  }
  const std::string path = folder + "/photograph.jpg";
  const bool saved = image != nullptr && FreeImage_Save(FIF_JPEG, image, path.c_str(), 90);
  if (image != nullptr) FreeImage_Unload(image);
  const std::string words = "[InsertImage(\"" + path + "\",0,0.5,0.5,6,4,255)]";
  return saved && document > 0 && Korvex_Command(document, words.c_str()) == 1 ? document : 0;
}

// Each kind of heavy page: while another client prints it, this client's command on its own document is carried out
// and the System topic answers during the print, and the print is written.
TEST_F(PrintBesideTest, AnotherClientIsAnsweredWhileEachKindOfPageIsPrinted) {
  const struct {
    const char *kind;
    std::function<int()> plot;
  } kinds[] = {
      {"shaded surface", PlotShadedSurface},
      {"photograph", [this] { return PlacePhotograph(run_.home(), PlotDiagonal("")); }},
  };
  const int own = PlotDiagonal("");
  ASSERT_GT(own, 0);
  const pid_t plotter = static_cast<pid_t>(process_.dwProcessId);
  for (const auto &kind : kinds) {
    SCOPED_TRACE(kind.kind);
    const int printed = kind.plot();
    ASSERT_GT(printed, 0);
    const std::string pdf = run_.home() + "/" + std::to_string(printed) + ".pdf", output = pdf + ".out";
    const pid_t client = StartClient({CROWD_CLIENT, "1", "print", std::to_string(printed), pdf}, output);
    ASSERT_GT(client, 0);
    const pid_t printing = PrintThreadOnceThere(plotter);
    ASSERT_NE(printing, 0) << "no thread draws the print";

    ExpectAnsweredBesideThePrint(own, plotter, printing);

    EXPECT_TRUE(ClientSaidOk(client, output));
    std::ifstream written(pdf, std::ios::binary);
    char head[5] = "";
    written.read(head, 4);
    EXPECT_STREQ(head, "%PDF");
  }
}

}  // namespace
