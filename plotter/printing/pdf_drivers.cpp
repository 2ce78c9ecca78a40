/*
 * Steers PDF printer drivers to the file named in PrintOutputFile, mostly through registry values
 * under HKEY_CURRENT_USER. kv_OutputRoute picks the way from the printer's name, and the print
 * command then calls the matching setter before the job starts. The PDFcamp and docuPrinter
 * setters work in pairs: a call with 1 keeps the old values in a static table and writes the
 * job's, and a call with 0 after the job puts the old ones back. The Distiller setter has no such
 * second call.
 */
#include "printing/pdf_drivers.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "printing/print_state.h"
#include "support/wow64.h"

inline namespace kv_printing {

namespace {

constexpr REGSAM kAccess = 0x3F;

// One value a driver reads: a text or a number, and what it held before the job (nothing: absent).
struct DriverValue {
  const char *name;
  // Selects the registry type and the field in use: saved for a REG_SZ value, savedNumber for a
  // REG_DWORD one.
  bool text;
  std::optional<std::string> saved;
  std::optional<DWORD> savedNumber;
};

// Asks for the size first, then reads. The buffer has one zero byte more than the value, because
// registry strings need not be stored with a terminator. A missing value or one of another type
// gives nothing.
std::optional<std::string> QueryText(HKEY key, const char *name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return {};
  std::vector<char> bytes(size + 1, '\0');
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(bytes.data()), &size) != ERROR_SUCCESS)
    return {};
  return std::string(bytes.data());
}

std::optional<DWORD> QueryNumber(HKEY key, const char *name) {
  // The buffer holds exactly one DWORD; a longer value makes the query fail and so counts as
  // absent.
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return {};
  return value;
}

LONG SetText(HKEY key, const char *name, const std::string &text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
}

LONG SetNumber(HKEY key, const char *name, DWORD value) {
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
}

// The kept values of one driver, from the call with 1 to the call with 0.
struct Driver {
  const char *key;
  // The order matters: SwitchDriver hands out the new texts and numbers by position, not by name.
  std::vector<DriverValue> values;
};

// Before the job: keeps each value, then writes the new ones (texts and numbers in the table's order). After it:
// writes the kept values back, removing those that were absent.
LONG SwitchDriver(Driver &driver, int flag, const std::vector<std::string> &texts, const std::vector<DWORD> &numbers) {
  HKEY key = nullptr;
  // Opens without creating, so where the driver has no key the error is returned and nothing is
  // written.
  LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, driver.key, 0, kAccess, &key);
  if (result != ERROR_SUCCESS) return result;
  size_t text = 0, number = 0;
  for (DriverValue &v : driver.values) {
    if (flag != 0) {
      v.saved.reset();
      v.savedNumber.reset();
      if (v.text)
        v.saved = QueryText(key, v.name);
      else
        v.savedNumber = QueryNumber(key, v.name);
      // Texts and numbers are counted separately, and the lists must hold at least as many entries
      // as the table has of that kind. For PDFcamp, AutomaticDirectory takes texts[0], while
      // AutomaticOutput, AutomaticValue and AutoView take 1, 2 and 0.
      result = v.text ? SetText(key, v.name, texts[text++]) : SetNumber(key, v.name, numbers[number++]);
    } else if (v.text) {
      result = v.saved ? SetText(key, v.name, *v.saved) : RegDeleteValueA(key, v.name);
    } else {
      result = v.savedNumber ? SetNumber(key, v.name, *v.savedNumber) : RegDeleteValueA(key, v.name);
    }
  }
  RegCloseKey(key);
  return result;
}

// The output file's folder (through its last separator, drive included) and its name with extension.
void SplitOutputFile(std::string &folder, std::string &name) {
  // "C:\out\a.pdf" splits into "C:\out\" and "a.pdf", "C:a.pdf" into "C:" and "a.pdf", and a bare
  // "a.pdf" leaves the folder empty.
  const std::string file(kv_PrintState().PrintOutputFile);
  const size_t slash = file.find_last_of("\\/");
  folder = slash == std::string::npos ? (file.size() >= 2 && file[1] == ':' ? file.substr(0, 2) : "")
                                      : file.substr(0, slash + 1);
  name = file.substr(folder.size());
}

bool Contains(const char *text, const char *part) { return std::strstr(text, part) != nullptr; }

}  // namespace

LONG kv_SetPdfCampOutput(int flag) {
  // Static because the kept values must outlive this call until the one with 0. A second call with
  // 1 in between would keep the job's values as the old ones.
  static Driver driver{"Software\\verypdf\\pdfcamp",
                       {{"AutomaticDirectory", true, {}, {}},
                        {"AutomaticOutput", false, {}, {}},
                        {"AutomaticValue", false, {}, {}},
                        {"AutoView", false, {}, {}}}};
  return SwitchDriver(driver, flag, {kv_PrintState().PrintOutputFile}, {1, 2, 0});
}

LONG kv_SetDocuPrinterOutput(int flag) {
  static Driver driver{
      "Software\\NEEVIA\\Neevia docuPrinter",
      {{"Filemask", true, {}, {}}, {"OutputPath", true, {}, {}}, {"Option_SaveAs_Visible", false, {}, {}}}};
  std::string folder, name;
  SplitOutputFile(folder, name);
  // The name comes before the folder to match Filemask and OutputPath in the table. With flag 0
  // these arguments are not read.
  return SwitchDriver(driver, flag, {name, folder}, {0});
}

void kv_SetDistillerOutput() {
  static const char *kKey = "Software\\Adobe\\Acrobat Distiller\\PrinterJobControl";
  HKEY key = nullptr;
  // Only a probe: RegCreateKeyExA below would create a missing key, so this stops early where
  // Distiller's key does not exist.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, kAccess, &key) != ERROR_SUCCESS) return;
  RegCloseKey(key);
  if (RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kKey) + "\\").c_str(), 0, const_cast<char *>(""),
                      REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  // The printing program: under WOW64 the system's 64-bit print host in the Windows folder, else this program.
  char program[MAX_PATH] = "";
  if (kv_IsWow64() != 0) {
    char windows[256] = "";
    if (GetWindowsDirectoryA(windows, sizeof windows) == 0) {
      RegCloseKey(key);
      return;
    }
    std::snprintf(program, sizeof program, "%s/splwow64.exe", windows);
  } else if (GetModuleFileNameA(nullptr, program, sizeof program) == 0) {
    program[0] = '\0';
  }
  // The value is named after the printing program's path and holds the output file; without a path
  // nothing is written.
  if (program[0] != '\0') SetText(key, program, kv_PrintState().PrintOutputFile);
  RegCloseKey(key);
}

OutputRoute kv_OutputRoute(const char *printer) {
  // The match is case-sensitive and the first hit wins. A printer matching none of these names
  // gets DocInfo, where the print command passes the file in the DOCINFO itself.
  if (Contains(printer, "Adobe PDF")) return OutputRoute::Distiller;
  if (Contains(printer, "PDF995")) return OutputRoute::DocumentName;
  if (Contains(printer, "PDFcamp Printer")) return OutputRoute::PdfCamp;
  if (Contains(printer, "docuPrinter")) return OutputRoute::DocuPrinter;
  return OutputRoute::DocInfo;
}

}  // namespace kv_printing
