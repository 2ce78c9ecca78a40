/*
 * Keeps two tables in step: a store that owns the atoms by handle, and a map from lowercased name
 * to handle. Adding looks in the map first; an atom leaves both tables together once its last
 * owner entry is gone.
 */
#include "dde/atoms.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "base/handle_table.h"
#include "dde/wire.h"

namespace wp::dde {
namespace {

struct Atom {
  std::string name;
  std::string key;
  std::map<DWORD, int> refs;
};

HandleStore<Atom, HandleKind::DdeString> &store() {
  static HandleStore<Atom, HandleKind::DdeString> s;
  return s;
}

std::unordered_map<std::string, HSZ> &byKey() {
  static std::unordered_map<std::string, HSZ> map;
  return map;
}

std::string foldCase(std::string_view name) {
  std::string key(name);
  // Only ASCII letters fold; names that differ in any other byte are separate atoms.
  for (char &c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

void endWhenUnused(HSZ hsz, Atom *a) {
  if (!a->refs.empty()) return;
  // The key is read from the atom, so this comes before the atom leaves the store.
  byKey().erase(a->key);
  store().take(hsz);
}

}  // namespace

HSZ addAtom(DWORD owner, std::string_view name) {
  if (name.empty() || name.size() > kMaxName) return nullptr;
  std::string key = foldCase(name);
  auto &map = byKey();
  if (auto it = map.find(key); it != map.end()) {
    ++store().get(it->second)->refs[owner];
    return it->second;
  }
  auto atom = std::make_unique<Atom>(Atom{std::string(name), key, {{owner, 1}}});
  HSZ h = store().add<HSZ>(std::move(atom));
  if (h) map.emplace(std::move(key), h);
  return h;
}

bool keepAtom(DWORD owner, HSZ hsz) {
  Atom *a = store().get(hsz);
  if (!a) return false;
  ++a->refs[owner];
  return true;
}

bool releaseAtom(DWORD owner, HSZ hsz) {
  Atom *a = store().get(hsz);
  if (!a) return false;
  auto it = a->refs.find(owner);
  if (it == a->refs.end()) return false;
  // A zero count must be erased, since an empty refs map is what ends the atom. After adding "Abc"
  // and "ABC", an owner has count 2 and must release twice.
  if (--it->second == 0) a->refs.erase(it);
  endWhenUnused(hsz, a);
  return true;
}

bool atomName(HSZ hsz, std::string &name) {
  const Atom *a = store().get(hsz);
  if (!a) return false;
  name = a->name;
  return true;
}

void releaseOwner(DWORD owner) {
  // Handles are gathered first because endWhenUnused erases from the map being walked.
  std::vector<HSZ> held;
  for (const auto &[key, h] : byKey())
    if (store().get(h)->refs.count(owner)) held.push_back(h);
  for (HSZ h : held) {
    Atom *a = store().get(h);
    a->refs.erase(owner);
    endWhenUnused(h, a);
  }
}

}  // namespace wp::dde
