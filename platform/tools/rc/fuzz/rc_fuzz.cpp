// The resource compiler on any script: it compiles, or stops with a CompileError; nothing else escapes.
#include <cstdint>
#include <string>

#include "container.h"
#include "scratch_file.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = scratch_file("fuzz.rc");
  write_scratch(path, data, size);
  rc::CompileOptions options;
  options.includeDirs.emplace_back(WINPORT_INCLUDE_DIR);
  try {
    const rc::CompiledScript compiled = rc::compileScript(path, options);
    (void)rc::generatedSource(rc::buildContainer(compiled.resources), "fuzz.rc");
  } catch (const rc::CompileError &) {}
  return 0;
}
