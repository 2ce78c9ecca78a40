// The file a job printed to a file goes to. A person names it in a dialog of the common dialogs above this area,
// which register the question when they load; without them a job printed to a file fails, as it has no file.
#pragma once

#include <string>

namespace wp::print {

// Asks for the file, offering `suggested` (a name without folder); true with the chosen path. False with the last
// error set: ERROR_CANCELLED when the person declined, ERROR_NOT_SUPPORTED when nothing can ask.
using OutputFilePrompt = bool (*)(const std::string &suggested, std::string &path);

void setOutputFilePrompt(OutputFilePrompt prompt);
bool askOutputFile(const std::string &suggested, std::string &path);

}  // namespace wp::print
