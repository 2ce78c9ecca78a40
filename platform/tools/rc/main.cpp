// winport-rc: compiles a resource script into a C++ source that carries the resources into a module.
//   winport-rc [-I dir]... [-D name[=value]]... [--depfile file] -o output.cpp script.rc
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "container.h"
#include "script.h"

namespace {

namespace fs = std::filesystem;

int usage() {
  std::cerr << "usage: winport-rc [-I dir]... [-D name[=value]]... [--depfile file] -o output.cpp script.rc\n";
  return 2;
}

// Writes through a temporary file, so a failed run never leaves a half-written output.
void writeFile(const fs::path &path, const std::string &content) {
  // The temporary file sits beside the target, so the rename stays within one folder.
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    // The flush pushes out buffered bytes before the check, so a failed open or write throws here
    // and the rename is not reached.
    if (!out.flush()) throw std::runtime_error("cannot write '" + temporary.string() + "'");
  }
  // The inner scope has closed the stream by now; some platforms refuse to rename an open file.
  fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char **argv) {
  rc::CompileOptions options;
  fs::path output, depfile, script;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the text joined to the flag or else the next argument: -Iinc and -I inc both give inc.
    // The second form advances i, so the loop does not see that argument again. With nothing left
    // the value is empty.
    auto value = [&](const char *flag) -> std::string {
      if (arg.size() > std::strlen(flag)) return arg.substr(std::strlen(flag));
      return ++i < argc ? argv[i] : "";
    };
    if (arg.rfind("-I", 0) == 0) {
      options.includeDirs.emplace_back(value("-I"));
    } else if (arg.rfind("-D", 0) == 0) {
      const std::string definition = value("-D");
      const size_t eq = definition.find('=');
      // Splits at the first '=': A=1=2 defines A as 1=2, A= defines it as empty, and a bare A
      // defines it as 1.
      options.defines.emplace_back(definition.substr(0, eq), eq == std::string::npos ? "1" : definition.substr(eq + 1));
    } else if (arg == "-o") {
      output = value("-o");
    } else if (arg == "--depfile") {
      depfile = value("--depfile");
    } else if (!arg.empty() && arg[0] != '-' && script.empty()) {
      script = arg;
    } else {
      return usage();
    }
  }
  if (output.empty() || script.empty()) return usage();
  try {
    // Compilation ends before either file is written, so a script error leaves the previous output
    // in place.
    const rc::CompiledScript compiled = rc::compileScript(script, options);
    writeFile(output, rc::generatedSource(rc::buildContainer(compiled.resources), script.filename().string()));
    if (!depfile.empty()) writeFile(depfile, rc::depfile(output, compiled.dependencies));
  } catch (const std::exception &e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
