/*
 * Numbers below 0xC000 pass unchanged; from there on a name follows, and the reader replaces the
 * sender's number with its own id for that name.
 */
#include "dde/formats.h"

#include <string>

#include "user/registered_names.h"
#include "winport/clipformats.h"

namespace wp::dde {
namespace {

constexpr UINT kFirstRegistered = 0xC000;

}  // namespace

bool putFormat(MetaWriter &out, UINT format) {
  out.u32(format);
  if (format < kFirstRegistered) return true;
  std::string name;
  // On failure the number is already in out.
  if (!user::registeredName(format, name)) return false;
  out.name(name);
  return true;
}

bool getFormat(MetaReader &in, UINT &format) {
  if (!in.u32(format)) return false;
  if (format < kFirstRegistered) return true;
  std::string name;
  if (!in.name(name) || name.empty()) return false;
  format = user::registerName(name.c_str());
  return format != 0;
}

}  // namespace wp::dde
