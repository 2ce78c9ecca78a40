// The registry in memory: a tree of keys holding typed values, names compared without regard to case and kept as
// first written. The top node holds one key per root: HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_USERS.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "winport/types.h"

namespace wp::reg {

struct Value {
  std::string name;
  DWORD type = 0;
  std::string data;
};

class Key {
 public:
  explicit Key(std::string name) : name_(std::move(name)) {}
  // Frees the subtree without recursion, so a tree of any depth is freed on a bounded stack.
  ~Key();
  Key(const Key &) = delete;
  Key &operator=(const Key &) = delete;

  const std::string &name() const { return name_; }
  // Subkeys in the order Windows lists them (by upper-cased name); values in the order they were first set.
  const std::vector<std::unique_ptr<Key>> &subkeys() const { return subkeys_; }
  const std::vector<Value> &values() const { return values_; }

  Key *child(std::string_view name) const;
  // The existing child of that name, or a new one.
  Key &addChild(std::string_view name);
  bool removeChild(std::string_view name);

  const Value *value(std::string_view name) const;
  // Sets a value, keeping the place and name of an existing one. Returns false when it held that already.
  bool setValue(std::string_view name, DWORD type, std::string_view data);
  bool removeValue(std::string_view name);

 private:
  std::string name_;
  std::vector<std::unique_ptr<Key>> subkeys_;
  std::vector<Value> values_;
};

using Path = std::vector<std::string>;

// Deepest key path the text form holds (root name included); deeper key lines are refused by parseTree.
constexpr size_t kMaxKeyDepth = 512;

// REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ: the types whose data is text.
bool isStringType(DWORD type);

// The key at the path below `from`, or nullptr.
const Key *find(const Key &from, const Path &path);
Key *find(Key &from, const Path &path);

// The text form of the tree, kept in the registry file: one "[root\key\...]" line per key, each followed by its
// values as "name"=TYPE:payload, where the payload is a quoted text (a string value and its closing NUL), a 0x
// number (REG_DWORD, REG_QWORD), or the bytes in hex. Texts escape '"', '\' and bytes outside printable ASCII.
std::string formatTree(const Key &top);
// Reads the text form into a new top node; lines it cannot read, and key lines deeper than kMaxKeyDepth, are counted
// in `skipped`.
std::unique_ptr<Key> parseTree(std::string_view text, size_t &skipped);

}  // namespace wp::reg
