// From a script to its resources: preprocessing, then the statements.
#include "parser.h"
#include "preprocessor.h"
#include "script.h"

namespace rc {

// Defines go in before run(), so they are known when the script is expanded. Dependencies list the
// preprocessor's files first, then the parser's; a path may occur twice here, since depfile()
// drops repeats.
CompiledScript compileScript(const std::filesystem::path &script, const CompileOptions &options) {
  Preprocessor preprocessor(options.includeDirs);
  for (const auto &[name, value] : options.defines) preprocessor.define(name, value);
  const std::vector<Token> tokens = preprocessor.run(script);
  Parser parser(tokens, preprocessor.endOfScript(), script.parent_path(), options.includeDirs);
  parser.parse();
  CompiledScript out;
  out.resources = parser.takeResources();
  out.dependencies = preprocessor.files();
  out.dependencies.insert(out.dependencies.end(), parser.files().begin(), parser.files().end());
  return out;
}

}  // namespace rc
