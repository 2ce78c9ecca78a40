/*
 * Resolves a spreadsheet's program path or DDE open command from default values under
 * HKEY_CLASSES_ROOT. A lookup goes from the ".xls" extension or a given class name to that class's
 * "shell\open" subkeys, and the value found is then cleaned or completed. The public lookups
 * return 1 or 0 and write their output string only on success.
 */
#include "tables/spreadsheet_lookup.h"

#include <algorithm>
#include <cctype>

#include <winport.h>

inline namespace kv_tables {

namespace {

constexpr DWORD kValueSize = 260;

bool ReadDefault(HKEY root, const std::string &key, std::string &value, DWORD size = kValueSize) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  // The buffer has one byte more than the query may fill, so a value stored without its NUL still
  // ends inside it.
  std::string buffer(size + 1, '\0');
  DWORD length = size;
  DWORD type = 0;
  const bool read = RegQueryValueExA(handle, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()),
                                     &length) == ERROR_SUCCESS;
  RegCloseKey(handle);
  if (!read) return false;
  value.assign(buffer.c_str());
  return true;
}

bool KeyExists(const std::string &key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

// Only the first argument is lowered, so b must be given in lower case.
bool SameText(const std::string &a, const char *b) {
  const std::string other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) { return std::tolower(x) == y; });
}

bool XlsClass(std::string &class_name) {
  return ReadDefault(HKEY_CLASSES_ROOT, ".xls", class_name, 256) && !class_name.empty();
}

// The workbook named by a link topic: up to its "!", without its first "[" and cut at the "]" after that.
std::string WorkbookName(const std::string &topic) {
  // "/data/[Book1.xls]Sheet1!R1C1" becomes "/data/[Book1.xls]Sheet1", then loses "[" and is cut at
  // "]", leaving "/data/Book1.xls". Without a "!" the whole topic is taken.
  std::string name = topic.substr(0, topic.find('!'));
  const size_t open = name.find('[');
  if (open != std::string::npos) {
    name.erase(open, 1);
    const size_t close = name.find(']', open);
    if (close != std::string::npos) name.resize(close);
  }
  return name;
}

}  // namespace

std::string kv_CleanProgramPath(const std::string &command) {
  std::string path = !command.empty() && command[0] == '"' ? command.substr(1) : command;
  path = path.substr(0, path.find('"'));
  // Lowering must come before the search, or ".EXE" would not be found and the arguments after it
  // would stay.
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t exe = path.find(".exe");
  if (exe != std::string::npos) path.resize(exe + 4);
  return path;
}

int kv_FindXlsProgram(std::string &path) {
  std::string class_name;
  if (!XlsClass(class_name)) return 0;
  std::string command;
  if (!ReadDefault(HKEY_CLASSES_ROOT, class_name + "\\shell\\open\\command", command)) return 0;
  path = kv_CleanProgramPath(command);
  return 1;
}

int kv_FindSpreadsheetProgram(const std::string &class_name, std::string &path) {
  std::string key = class_name + "\\shell\\open\\command";
  if (!KeyExists(key)) {
    std::string current;
    // Only "soffice", in any case, has a second way: the CurVer value names the class whose open
    // command is read instead.
    if (!SameText(class_name, "soffice") ||
        !ReadDefault(HKEY_CLASSES_ROOT, "soffice.StarCalcDocument\\CurVer", current, 256))
      return 0;
    key = current + "\\shell\\open\\command";
  }
  std::string command;
  if (!ReadDefault(HKEY_CLASSES_ROOT, key, command)) return 0;
  path = kv_CleanProgramPath(command);
  return 1;
}

int kv_GetSpreadsheetDdeCommand(const std::string &class_name, const std::string &service, const std::string &topic,
                                std::string &command) {
  std::string key = class_name;
  if (key.empty()) {
    // Without a class the service name serves as the class, except that "excel" goes through
    // whatever class ".xls" is registered to.
    if (!SameText(service, "excel"))
      key = service;
    else if (!XlsClass(key))
      return 0;
  }
  std::string value;
  if (!ReadDefault(HKEY_CLASSES_ROOT, key + "\\shell\\open\\ddeexec", value) &&
      (class_name.empty() || !ReadDefault(HKEY_CLASSES_ROOT, service + "\\shell\\open\\ddeexec", value)))
    return 0;
  const size_t mark = value.find("%1");
  if (mark == std::string::npos) return 0;
  const std::string workbook = WorkbookName(topic);
  if (workbook.find_first_of("\"[]();") != std::string::npos) return 0;
  // With "[open(\"%1\")];[x]" registered, the part before "%1" is "[open(\"", so the closing quote
  // and brackets are added here and the rest of the value is dropped.
  command = value.substr(0, mark) + workbook + "\")]";
  // The workbook holds no semicolon at this point, so this cut can act only on the registered part
  // before "%1".
  command = command.substr(0, command.find(';'));
  if (command.size() > kValueSize) command.resize(kValueSize);
  return 1;
}

}  // namespace kv_tables
