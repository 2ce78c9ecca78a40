// The default printer the user chose for the CUPS tools: their environment variables and lpoptions files.
#include <cups/cups.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "print/printer_source.h"

namespace wp::print {
namespace {

// The queue named by the first Default line of an lpoptions file, without its instance; empty when none.
std::string lpoptionsDefault(const std::string &path) {
  cups_file_t *file = cupsFileOpen(path.c_str(), "r");
  if (!file) return {};
  char line[1024];
  char *value = nullptr;
  int number = 0;
  std::string name;
  while (cupsFileGetConf(file, line, sizeof line, &value, &number)) {
    if (strcasecmp(line, "default") != 0 || !value) continue;
    name.assign(value, std::strcspn(value, " \t/"));
    break;
  }
  cupsFileClose(file);
  return name;
}

}  // namespace

std::string userDefaultPrinter() {
  const char *env = std::getenv("LPDEST");
  if (!env || !*env) {
    env = std::getenv("PRINTER");
    if (env && std::strcmp(env, "lp") == 0) env = nullptr;
  }
  if (env && *env) return std::string(env, std::strcspn(env, "/"));
  std::string name;
  if (const char *home = std::getenv("HOME"); home && *home)
    name = lpoptionsDefault(std::string(home) + "/.cups/lpoptions");
  if (name.empty()) {
    const char *root = std::getenv("CUPS_SERVERROOT");
    name = lpoptionsDefault(std::string(root && *root ? root : "/etc/cups") + "/lpoptions");
  }
  return name;
}

}  // namespace wp::print
