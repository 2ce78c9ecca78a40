/*
 * Keeps the registry tree in memory, with lookups that scan siblings one by one and compare names
 * without regard to case. The find functions walk a path by asking child for one name after
 * another. Insertion goes through child first, so no two siblings differ only in case. Setters and
 * removers report whether they changed anything.
 */
#include "registry/reg_tree.h"

#include <algorithm>

#include "registry/name_case.h"
#include "winport/registry.h"

namespace wp::reg {

Key::~Key() {
  std::vector<std::unique_ptr<Key>> pending = std::move(subkeys_);
  while (!pending.empty()) {
    std::unique_ptr<Key> key = std::move(pending.back());
    pending.pop_back();
    // Once the children are lifted out, the destructor of key at the end of this pass has no
    // subkeys left to descend into.
    for (auto &sub : key->subkeys_) pending.push_back(std::move(sub));
    key->subkeys_.clear();
  }
}

Key *Key::child(std::string_view name) const {
  for (const auto &k : subkeys_)
    if (equalNoCase(k->name_, name)) return k.get();
  return nullptr;
}

Key &Key::addChild(std::string_view name) {
  if (Key *existing = child(name)) return *existing;
  // Inserts before the first sibling that sorts after the name: with A and C present, b lands
  // between them.
  auto at = std::find_if(subkeys_.begin(), subkeys_.end(),
                         [&](const std::unique_ptr<Key> &k) { return lessNoCase(name, k->name_); });
  return **subkeys_.insert(at, std::make_unique<Key>(std::string(name)));
}

bool Key::removeChild(std::string_view name) {
  auto it = std::find_if(subkeys_.begin(), subkeys_.end(),
                         [&](const std::unique_ptr<Key> &k) { return equalNoCase(k->name_, name); });
  if (it == subkeys_.end()) return false;
  subkeys_.erase(it);
  return true;
}

const Value *Key::value(std::string_view name) const {
  for (const Value &v : values_)
    if (equalNoCase(v.name, name)) return &v;
  return nullptr;
}

bool Key::setValue(std::string_view name, DWORD type, std::string_view data) {
  for (Value &v : values_) {
    if (!equalNoCase(v.name, name)) continue;
    if (v.type == type && v.data == data) return false;
    v.type = type;
    v.data = std::string(data);
    return true;
  }
  values_.push_back(Value{std::string(name), type, std::string(data)});
  return true;
}

bool Key::removeValue(std::string_view name) {
  auto it = std::find_if(values_.begin(), values_.end(), [&](const Value &v) { return equalNoCase(v.name, name); });
  if (it == values_.end()) return false;
  // Later values move down one index, and pointers that value() gave out earlier may no longer be
  // used.
  values_.erase(it);
  return true;
}

bool isStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

const Key *find(const Key &from, const Path &path) {
  const Key *key = &from;
  // An empty path yields the starting key itself, which is how a NULL subkey name comes to mean
  // the handle's own key.
  for (const std::string &name : path) {
    key = key->child(name);
    if (!key) return nullptr;
  }
  return key;
}

Key *find(Key &from, const Path &path) { return const_cast<Key *>(find(static_cast<const Key &>(from), path)); }

}  // namespace wp::reg
