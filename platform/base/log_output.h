// Where the layer's log goes.
#pragma once

#include <string>

namespace wp {

// Writes the line to the layer's log (winport_log) and, when the program has moved its log elsewhere, to standard
// error as well: for what a person starting the program must read.
void tellLogAndStandardError(const std::string &line);

}  // namespace wp
