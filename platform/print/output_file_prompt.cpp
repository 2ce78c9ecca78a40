// The registered question for the file of a print to a file.
#include "print/output_file_prompt.h"

#include <atomic>

#include "winport/base.h"

namespace wp::print {
namespace {

std::atomic<OutputFilePrompt> g_prompt{nullptr};

}  // namespace

void setOutputFilePrompt(OutputFilePrompt prompt) { g_prompt = prompt; }

bool askOutputFile(const std::string &suggested, std::string &path) {
  const OutputFilePrompt prompt = g_prompt;
  if (prompt) return prompt(suggested, path);
  winport_log("StartDoc: a print to a file has no dialog to name its file");
  SetLastError(ERROR_NOT_SUPPORTED);
  return false;
}

}  // namespace wp::print
