// The status line's text: every part of the calculator reports results and input errors by assigning it.
#pragma once

#include <string>

extern std::string status_text;
