// The registry settings of the PDF printer drivers around a job: written before, put back after, absent values
// absent again, and nothing written for a driver that is not set up.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "document_fixture.h"
#include "printing/pdf_drivers.h"
#include "printing/print_state.h"

namespace {

// Paths are relative to HKEY_CURRENT_USER. A key's existence is what counts as the driver being
// set up, so each test makes just the keys it needs.
constexpr const char *kPdfCamp = "Software\\verypdf\\pdfcamp";
constexpr const char *kDocuPrinter = "Software\\NEEVIA\\Neevia docuPrinter";
constexpr const char *kDistiller = "Software\\Adobe\\Acrobat Distiller\\PrinterJobControl";

class PdfDriversTest : public DocumentTest {
 protected:
  // An existing key is opened with its values kept. A failed ASSERT leaves only this helper, not
  // the calling test, which runs on.
  static void MakeKey(const char *path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // Opens without creating, so MakeKey must have run for the path first. The stored size counts
  // the terminating null: 400 characters go in as 401 bytes.
  static void SetText(const char *path, const char *name, const std::string &text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }
  static void SetNumber(const char *path, const char *name, DWORD value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
    RegCloseKey(key);
  }
  // The value as text (numbers in decimal), or nothing when absent.
  static std::optional<std::string> Value(const char *path, const char *name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    char bytes[1024] = "";
    // On entry size is the room in the buffer. A value over 1024 bytes fails the query with
    // ERROR_MORE_DATA and would read as absent, so test texts must stay below that.
    DWORD type = 0, size = sizeof bytes;
    const LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(bytes), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return {};
    // Numbers become text so that one comparison serves both types: a stored DWORD 7 reads as "7".
    if (type == REG_DWORD) {
      DWORD v;
      std::memcpy(&v, bytes, sizeof v);
      return std::to_string(v);
    }
    // Stops at the first null, so the stored terminator does not count in comparisons.
    return std::string(bytes);
  }
  static bool KeyExists(const char *path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  void SetUp() override {
    DocumentTest::SetUp();
    // The driver functions take no path; they read the output file from this shared print state,
    // so it must be set before they are called and is emptied again in TearDown.
    std::strcpy(kv_PrintState().PrintOutputFile, "C:\\Out\\plot.pdf");
  }
  void TearDown() override {
    kv_PrintState().PrintOutputFile[0] = '\0';
    DocumentTest::TearDown();
  }
};

// Two of the four values exist beforehand and two do not, so the way back has to both rewrite old
// values and delete new ones.
TEST_F(PdfDriversTest, PdfCampGetsTheFileForTheJobAndItsOwnValuesBack) {
  MakeKey(kPdfCamp);
  const std::string longText(400, 'd');  // longer than the drivers' own 256-byte slots
  SetText(kPdfCamp, "AutomaticDirectory", longText);
  SetNumber(kPdfCamp, "AutomaticOutput", 7);
  kv_SetPdfCampOutput(1);
  EXPECT_EQ(Value(kPdfCamp, "AutomaticDirectory"), "C:\\Out\\plot.pdf");
  EXPECT_EQ(Value(kPdfCamp, "AutomaticOutput"), "1");
  EXPECT_EQ(Value(kPdfCamp, "AutomaticValue"), "2");
  EXPECT_EQ(Value(kPdfCamp, "AutoView"), "0");
  // Argument 1 writes the job's values and 0 puts back what that call found, so the calls come as
  // a pair in this order.
  kv_SetPdfCampOutput(0);
  EXPECT_EQ(Value(kPdfCamp, "AutomaticDirectory"), longText);
  EXPECT_EQ(Value(kPdfCamp, "AutomaticOutput"), "7");
  EXPECT_EQ(Value(kPdfCamp, "AutomaticValue"), std::nullopt);
  EXPECT_EQ(Value(kPdfCamp, "AutoView"), std::nullopt);
}

// The path is split after its last backslash: "C:\\Out\\plot.pdf" gives the folder "C:\\Out\\",
// backslash kept, and the name "plot.pdf".
TEST_F(PdfDriversTest, DocuPrinterGetsTheFolderAndTheNameApart) {
  MakeKey(kDocuPrinter);
  SetNumber(kDocuPrinter, "Option_SaveAs_Visible", 1);
  kv_SetDocuPrinterOutput(1);
  EXPECT_EQ(Value(kDocuPrinter, "Filemask"), "plot.pdf");
  EXPECT_EQ(Value(kDocuPrinter, "OutputPath"), "C:\\Out\\");
  EXPECT_EQ(Value(kDocuPrinter, "Option_SaveAs_Visible"), "0");
  kv_SetDocuPrinterOutput(0);
  EXPECT_EQ(Value(kDocuPrinter, "Filemask"), std::nullopt);
  EXPECT_EQ(Value(kDocuPrinter, "OutputPath"), std::nullopt);
  EXPECT_EQ(Value(kDocuPrinter, "Option_SaveAs_Visible"), "1");
}

// The key checks matter beside the return codes: a function that created its key on the way would
// make a missing driver look set up from then on.
TEST_F(PdfDriversTest, ADriverNotSetUpGetsNothing) {
  EXPECT_NE(kv_SetPdfCampOutput(1), ERROR_SUCCESS);
  EXPECT_NE(kv_SetDocuPrinterOutput(1), ERROR_SUCCESS);
  kv_SetDistillerOutput();
  EXPECT_FALSE(KeyExists(kPdfCamp));
  EXPECT_FALSE(KeyExists(kDocuPrinter));
  EXPECT_FALSE(KeyExists(kDistiller));
}

TEST_F(PdfDriversTest, DistillerValueIsNamedByTheProgramAndStays) {
  MakeKey(kDistiller);
  kv_SetDistillerOutput();
  char program[MAX_PATH] = "";
  // A null module asks for the running program's own full path, here the test executable, and that
  // path is the name of the registry value.
  ASSERT_GT(GetModuleFileNameA(nullptr, program, sizeof program), 0u);
  EXPECT_EQ(Value(kDistiller, program), "C:\\Out\\plot.pdf");
}

// "My PDFcamp Printer" shows that a name may stand inside a longer one, while a plain "PDF"
// matches no driver and falls to DocInfo.
TEST_F(PdfDriversTest, PrinterNamesChooseTheRouteOfTheOutputFile) {
  struct Case {
    const char *printer;
    OutputRoute route;
  } cases[] = {
      {"Adobe PDF", OutputRoute::Distiller},
      {"PDF995", OutputRoute::DocumentName},
      {"My PDFcamp Printer", OutputRoute::PdfCamp},
      {"Neevia docuPrinter", OutputRoute::DocuPrinter},
      {"PDF", OutputRoute::DocInfo},
      {"adobe pdf", OutputRoute::DocInfo},  // the names are compared as written
  };
  for (const Case &c : cases) EXPECT_EQ(kv_OutputRoute(c.printer), c.route) << c.printer;
}

}  // namespace
