// The registry file's text form (see formatTree in reg_tree.h).
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "registry/reg_tree.h"
#include "winport/registry.h"

namespace wp::reg {
namespace {

// The index is the type number that goes with the name, so the order is fixed: REG_DWORD stands at
// 4 and REG_QWORD at 11. parseType and formatValues both rely on it; numbers from 12 up are
// written in decimal.
constexpr const char *kTypeNames[] = {
    "REG_NONE",
    "REG_SZ",
    "REG_EXPAND_SZ",
    "REG_BINARY",
    "REG_DWORD",
    "REG_DWORD_BIG_ENDIAN",
    "REG_LINK",
    "REG_MULTI_SZ",
    "REG_RESOURCE_LIST",
    "REG_FULL_RESOURCE_DESCRIPTOR",
    "REG_RESOURCE_REQUIREMENTS_LIST",
    "REG_QWORD",
};
constexpr DWORD kNamedTypes = sizeof kTypeNames / sizeof kTypeNames[0];
constexpr char kHex[] = "0123456789abcdef";

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendHexByte(std::string &out, unsigned char c) {
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Bytes outside printable ASCII become \xhh, so a line feed in the data is written as \x0a and
// cannot split the line that parseTree reads back.
std::string quote(std::string_view bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x";
      appendHexByte(out, c);
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// Reads a quoted text starting at text[pos]; pos ends after the closing quote.
bool readQuoted(std::string_view text, size_t &pos, std::string &out) {
  if (pos >= text.size() || text[pos] != '"') return false;
  out.clear();
  for (++pos; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++pos >= text.size()) return false;
    if (text[pos] == '"' || text[pos] == '\\') {
      out += text[pos];
    } else if (text[pos] == 'x' && pos + 2 < text.size() && hexDigit(text[pos + 1]) >= 0 &&
               hexDigit(text[pos + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[pos + 1]) * 16 + hexDigit(text[pos + 2]));
      pos += 2;
    } else {
      return false;
    }
  }
  return false;
}

// Key names hold no '\'; bytes outside printable ASCII and '%' are written as %hh.
std::string escapeKeyName(std::string_view name) {
  // The percent sign is itself escaped, as %25, or unescapeKeyPath would take it for the start of
  // a code.
  std::string out;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7F || c == '%') {
      out += '%';
      appendHexByte(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

bool unescapeKeyPath(std::string_view text, Path &path) {
  path.assign(1, std::string());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // An empty name is refused, so a leading or doubled separator fails here and a trailing one
      // at the final return.
      if (path.back().empty()) return false;
      path.emplace_back();
    } else if (text[i] == '%') {
      if (i + 2 >= text.size() || hexDigit(text[i + 1]) < 0 || hexDigit(text[i + 2]) < 0) return false;
      const char c = static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      if (c == '\\') return false;  // no key name holds the separator
      path.back() += c;
      i += 2;
    } else {
      path.back() += text[i];
    }
  }
  return !path.back().empty();
}

std::string formatPayload(const Value &v) {
  // A string goes out quoted without its final NUL, which parsePayload puts back. One that lacks
  // the NUL falls through to the hex bytes below, so the lack survives a round trip.
  if (isStringType(v.type) && !v.data.empty() && v.data.back() == '\0')
    return quote(std::string_view(v.data).substr(0, v.data.size() - 1));
  char number[24];
  // Only data of exactly the right size is written as a number; a REG_DWORD of 3 bytes goes out as
  // hex bytes.
  if (v.type == REG_DWORD && v.data.size() == 4) {
    uint32_t n;
    std::memcpy(&n, v.data.data(), 4);
    std::snprintf(number, sizeof number, "0x%08" PRIx32, n);
    return number;
  }
  if (v.type == REG_QWORD && v.data.size() == 8) {
    uint64_t n;
    std::memcpy(&n, v.data.data(), 8);
    std::snprintf(number, sizeof number, "0x%016" PRIx64, n);
    return number;
  }
  std::string out;
  for (const char c : v.data) {
    if (!out.empty()) out += ' ';
    appendHexByte(out, static_cast<unsigned char>(c));
  }
  return out;
}

bool parseType(std::string_view text, DWORD &type) {
  for (DWORD t = 0; t < kNamedTypes; ++t) {
    if (text == kTypeNames[t]) {
      type = t;
      return true;
    }
  }
  // Ten digits are enough for 4294967295, the largest DWORD, and keep the 64-bit sum from
  // overflowing before the range test.
  if (text.empty() || text.size() > 10) return false;
  uint64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > 0xFFFFFFFFu) return false;
  type = static_cast<DWORD>(n);
  return true;
}

bool parsePayload(std::string_view text, DWORD type, std::string &data) {
  data.clear();
  if (!text.empty() && text.front() == '"') {
    size_t pos = 0;
    if (!readQuoted(text, pos, data) || pos != text.size()) return false;
    data += '\0';
    return true;
  }
  if (text.size() > 2 && text[0] == '0' && text[1] == 'x') {
    // Width 0 refuses the number form for other types. Fewer digits than the full width are
    // accepted: 0x1 as REG_DWORD gives the bytes 01 00 00 00, low byte first.
    const size_t width = type == REG_QWORD ? 8 : type == REG_DWORD ? 4 : 0;
    if (width == 0 || text.size() - 2 > width * 2) return false;
    uint64_t n = 0;
    for (const char c : text.substr(2)) {
      if (hexDigit(c) < 0) return false;
      n = n * 16 + static_cast<uint64_t>(hexDigit(c));
    }
    for (size_t i = 0; i < width; ++i) data += static_cast<char>((n >> (8 * i)) & 0xFF);
    return true;
  }
  // Each byte takes three places, two digits and a space: in "01 02" the digits start at 0 and 3.
  // Empty text gives empty data, matching what formatPayload writes for it.
  for (size_t i = 0; i < text.size(); i += 3) {
    if (i + 2 > text.size() || hexDigit(text[i]) < 0 || hexDigit(text[i + 1]) < 0) return false;
    if (i + 2 < text.size() && text[i + 2] != ' ') return false;
    data += static_cast<char>(hexDigit(text[i]) * 16 + hexDigit(text[i + 1]));
  }
  return true;
}

bool parseValueLine(std::string_view line, Value &value) {
  size_t pos = 0;
  if (!readQuoted(line, pos, value.name) || pos >= line.size() || line[pos] != '=') return false;
  // The quoted name is already consumed, so it may hold "=" or ":". The first colon after the
  // equals sign ends the type, which leaves the payload free to contain colons.
  const size_t colon = line.find(':', pos + 1);
  if (colon == std::string_view::npos || !parseType(line.substr(pos + 1, colon - pos - 1), value.type)) return false;
  return parsePayload(line.substr(colon + 1), value.type, value.data);
}

void formatValues(const Key &key, const std::string &path, std::string &out) {
  out += "\n[" + path + "]\n";
  for (const Value &v : key.values()) {
    const std::string typeName = v.type < kNamedTypes ? kTypeNames[v.type] : std::to_string(v.type);
    out += quote(v.name) + "=" + typeName + ":" + formatPayload(v) + "\n";
  }
}

// Writes a key and its subtree in depth-first order, with a stack of its own so that depth costs no call stack.
void formatKey(const Key &root, std::string &out) {
  struct Frame {
    const Key *key;
    size_t next;        // the next subkey to write
    size_t pathLength;  // the length of `path` while this key's subkeys are written
  };
  std::string path = escapeKeyName(root.name());
  std::vector<Frame> stack{{&root, 0, path.size()}};
  formatValues(root, path, out);
  while (!stack.empty()) {
    // This refers into stack, so the push_back below may leave it dangling and has to stay the
    // last step. The reference sub points at the key itself and is not affected.
    Frame &top = stack.back();
    if (top.next == top.key->subkeys().size()) {
      stack.pop_back();
      continue;
    }
    const Key &sub = *top.key->subkeys()[top.next++];
    // Cuts off what the previous sibling's subtree added: after "A\B\C" a length of 1 brings the
    // path back to "A".
    path.resize(top.pathLength);
    path += "\\" + escapeKeyName(sub.name());
    formatValues(sub, path, out);
    stack.push_back(Frame{&sub, 0, path.size()});
  }
}

}  // namespace

// The first line starts with a semicolon, so parseTree passes over it as a comment. The key top is
// not written itself; each path starts at one of its children.
std::string formatTree(const Key &top) {
  std::string out = "; winport registry\n";
  for (const auto &root : top.subkeys()) formatKey(*root, out);
  return out;
}

// Rebuilds the tree from the lines formatTree writes. A line that does not parse is counted in
// skipped and reading goes on, so damage to one value costs that value alone.
std::unique_ptr<Key> parseTree(std::string_view text, size_t &skipped) {
  auto top = std::make_unique<Key>(std::string());
  skipped = 0;
  Key *current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      Path path;
      // Cleared before the header is checked, so values under a bad header are skipped instead of
      // landing in the key before it.
      current = nullptr;
      // The test for the closing bracket comes first: it rejects a lone "[", for which size() - 2
      // would wrap around.
      if (line.back() != ']' || !unescapeKeyPath(line.substr(1, line.size() - 2), path) || path.size() > kMaxKeyDepth) {
        ++skipped;
        continue;
      }
      current = top.get();
      for (const std::string &name : path) current = &current->addChild(name);
      continue;
    }
    Value value;
    if (!current || !parseValueLine(line, value)) {
      ++skipped;
      continue;
    }
    current->setValue(value.name, value.type, value.data);
  }
  return top;
}

}  // namespace wp::reg
