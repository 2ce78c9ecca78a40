// String handles: case-insensitive atoms of this process. Creating a name that exists (in any case) returns its
// handle and keeps the spelling of the first creation. References are counted per owner: an instance, or the layer
// itself (kLayer) for the names it resolves on receipt and the names a conversation keeps.
#pragma once

#include <string>
#include <string_view>

#include "winport/ddeml.h"

namespace wp::dde {

constexpr DWORD kLayer = 0;

// Adds a reference to the atom of `name`, creating it when new; nullptr for an empty or over-long name.
HSZ addAtom(DWORD owner, std::string_view name);
// Adds a reference to a live atom; false when hsz is not one.
bool keepAtom(DWORD owner, HSZ hsz);
// Drops one of the owner's references; the atom ends with its last reference. False when the owner holds none.
bool releaseAtom(DWORD owner, HSZ hsz);
// The atom's spelling; false when hsz is not a live atom.
bool atomName(HSZ hsz, std::string &name);
// Drops every reference of an owner.
void releaseOwner(DWORD owner);

// A layer reference held for the life of a scope (names resolved on receipt).
class HeldAtom {
 public:
  explicit HeldAtom(std::string_view name) : hsz_(name.empty() ? nullptr : addAtom(kLayer, name)) {}
  ~HeldAtom() {
    if (hsz_) releaseAtom(kLayer, hsz_);
  }
  HeldAtom(const HeldAtom &) = delete;
  HeldAtom &operator=(const HeldAtom &) = delete;
  HSZ get() const { return hsz_; }

 private:
  HSZ hsz_;
};

}  // namespace wp::dde
