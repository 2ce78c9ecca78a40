// File-name patterns with "*" and "?".
#pragma once

#include <string_view>

namespace wp {

// Whether a name matches a pattern, without regard to ASCII case: "*" matches any run of characters, "?" any one.
// A pattern ending in ".*" also matches the name without an extension ("*.*" matches every name, "a.*" "a").
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace wp
