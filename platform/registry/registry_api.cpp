// The ANSI registry calls: open keys are handles of the handle table naming a key by its path, so a key deleted or
// replaced by another process is found (or missed) afresh at each use.
#include <cstring>
#include <mutex>

#include "base/handle_table.h"
#include "registry/reg_access.h"
#include "registry/reg_store.h"
#include "winport/base.h"

namespace wp::reg {
namespace {

// The rights a handle can carry here. Bits of a requested mask that are neither in this set nor
// one of the generic bits below are dropped without an error.
constexpr REGSAM kKeyRights =
    KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK;
constexpr REGSAM kGenericRead = 0x80000000u;
constexpr REGSAM kGenericWrite = 0x40000000u;
constexpr REGSAM kGenericExecute = 0x20000000u;
constexpr REGSAM kGenericAll = 0x10000000u;
constexpr REGSAM kMaximumAllowed = 0x02000000u;
constexpr size_t kMaxKeyNameLength = 255;
// The predefined handles form one unbroken range, so predefinedPath finds them with two
// comparisons before it looks at the upper half of the pointer.
constexpr uint32_t kFirstPredefined = 0x80000000u;
constexpr uint32_t kLastPredefined = 0x80000003u;

// The path starts with the root name and is stored as names, not as a pointer into the tree,
// because the tree may be replaced between two calls. The rights are fixed when the handle is
// made.
struct OpenKey {
  Path path;
  REGSAM rights;
};

HandleStore<OpenKey, HandleKind::Key> &openKeys() {
  // Built on the first call, so it does not depend on the order in which static objects of other
  // source files are initialised.
  static HandleStore<OpenKey, HandleKind::Key> store;
  return store;
}

// Where a handle points and what it may do there.
struct Target {
  Path path;
  REGSAM rights = 0;
};

// Turns a requested access mask into the rights stored with the handle. Generic bits expand to
// their registry meaning: 0x80000000 alone gives the query, enumerate and notify rights of
// KEY_READ, with its standard rights masked off. A mask with none of the known bits still yields a
// handle, but one that resolveFor turns down for whatever right is needed.
REGSAM grantedRights(REGSAM desired) {
  REGSAM rights = desired & kKeyRights;
  if (desired & kGenericRead) rights |= KEY_READ & kKeyRights;
  if (desired & kGenericWrite) rights |= KEY_WRITE & kKeyRights;
  if (desired & kGenericExecute) rights |= KEY_EXECUTE & kKeyRights;
  if (desired & (kGenericAll | kMaximumAllowed)) rights |= kKeyRights;
  return rights;
}

// The predefined keys, with their 32-bit value zero- or sign-extended to a pointer.
bool predefinedPath(HKEY key, Path &path) {
  const auto raw = reinterpret_cast<uintptr_t>(key);
  const auto low = static_cast<uint32_t>(raw);
  if (low < kFirstPredefined || low > kLastPredefined) return false;
  // On a 64-bit platform both 0x0000000080000001 and 0xFFFFFFFF80000001 mean HKEY_CURRENT_USER. A
  // value such as 0x0000000180000001 has the same lower half but matches neither form, so it is
  // looked up as an ordinary handle.
  if (raw != low && raw != static_cast<uintptr_t>(static_cast<intptr_t>(static_cast<int32_t>(low)))) return false;
  switch (low) {
    // The classes root has no tree of its own: a key made through it is the same key as one made
    // under Software\Classes of HKEY_CURRENT_USER.
    case 0x80000000u: path = {"HKEY_CURRENT_USER", "Software", "Classes"}; break;
    case 0x80000001u: path = {"HKEY_CURRENT_USER"}; break;
    case 0x80000002u: path = {"HKEY_LOCAL_MACHINE"}; break;
    default: path = {"HKEY_USERS"}; break;
  }
  return true;
}

// Gives the path and rights behind a handle without looking at the tree, so success does not mean
// that the key still exists. Callers find that out when they search for the path and get
// ERROR_KEY_DELETED.
LONG resolve(HKEY key, Target &target) {
  if (predefinedPath(key, target.path)) {
    target.rights = kKeyRights;
    return ERROR_SUCCESS;
  }
  // The entry is used only under the table's lock and copied out of it, so the work that follows
  // does not depend on the handle staying open in other threads.
  std::lock_guard<std::recursive_mutex> lock(handles::tableMutex());
  const OpenKey *open = openKeys().get(key);
  if (!open) return ERROR_INVALID_HANDLE;
  target.path = open->path;
  target.rights = open->rights;
  return ERROR_SUCCESS;
}

LONG resolveFor(HKEY key, REGSAM needed, Target &target) {
  const LONG result = resolve(key, target);
  if (result != ERROR_SUCCESS) return result;
  // Every needed bit must be there, not just one of them. A handle opened with KEY_READ and used
  // to set a value ends here with ERROR_ACCESS_DENIED.
  return (target.rights & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Splits "a\b\c" (one closing '\' allowed) into names; NULL and "" name the key itself.
LONG splitSubKey(const char *subKey, Path &names) {
  names.clear();
  if (!subKey) return ERROR_SUCCESS;
  std::string_view rest(subKey);
  // Only one closing separator is dropped: "a\b\" gives a and b, and "\" alone becomes empty and
  // names the key itself.
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  while (!rest.empty()) {
    const size_t slash = rest.find('\\');
    const std::string_view name = rest.substr(0, slash);
    // Catches a leading separator, as in "\a", and a doubled one in the middle, as in "a\\b".
    if (name.empty()) return ERROR_BAD_PATHNAME;
    if (name.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
    names.emplace_back(name);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
    // Something must follow a separator. With two at the end, as in "a\\", one was removed above,
    // and the other is the one just passed here.
    if (rest.empty()) return ERROR_BAD_PATHNAME;
  }
  return ERROR_SUCCESS;
}

Path joined(const Path &base, const Path &names) {
  Path path = base;
  path.insert(path.end(), names.begin(), names.end());
  return path;
}

LONG newHandle(Path path, REGSAM rights, PHKEY result) {
  *result = openKeys().add<HKEY>(std::make_unique<OpenKey>(OpenKey{std::move(path), rights}));
  return *result ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

// ERROR_SUCCESS when the key exists, ERROR_FILE_NOT_FOUND when it does not, ERROR_KEY_DELETED when the handle's
// own key is gone.
LONG findKey(const Target &target, const Path &names) {
  return readTree([&](const Key &top) -> LONG {
    const Key *base = find(top, target.path);
    if (!base) return ERROR_KEY_DELETED;
    return find(*base, names) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

// Opens the keys `names` below the target within an update, creating those that are missing; `created` tells
// whether any was.
LONG makeKeys(Key &top, const Target &target, const Path &names, DWORD options, Key *&key, bool &created) {
  // The walk starts again from the handle's path on the tree given to the update, because pointers
  // from an earlier read may belong to a tree that has since been replaced.
  key = find(top, target.path);
  if (!key) return ERROR_KEY_DELETED;
  for (const std::string &name : names) {
    if (Key *existing = key->child(name)) {
      key = existing;
      continue;
    }
    // The right to create is asked for only when a name is missing, so a path that exists in full
    // passes without it. This test and the next depend on nothing that changes during the walk, so
    // they can fail only at the first missing name, before anything has been added to the tree.
    if (!(target.rights & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    if (options & (REG_OPTION_VOLATILE | REG_OPTION_CREATE_LINK | REG_OPTION_BACKUP_RESTORE))
      return ERROR_NOT_SUPPORTED;
    key = &key->addChild(name);
    created = true;
  }
  return ERROR_SUCCESS;
}

// The file form keeps keys up to kMaxKeyDepth levels deep; a deeper one could not be read back.
bool tooDeep(const Target &target, const Path &names) { return target.path.size() + names.size() > kMaxKeyDepth; }

LONG copyName(const std::string &name, LPSTR buffer, LPDWORD chars) {
  // On entry *chars is the room including the closing NUL, on success the length without it:
  // "Software" needs at least 9 and reports 8. When the room is too small, neither the buffer nor
  // *chars is changed.
  if (name.size() + 1 > *chars) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *chars = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

// Shared by the ANSI and the wide query. It copies the stored bytes out while the tree is being
// read, so the caller can convert or deliver them afterwards. On failure type and data are left as
// they were.
LONG readValue(HKEY key, std::string_view name, DWORD &type, std::string &data) {
  Target target;
  const LONG result = resolveFor(key, KEY_QUERY_VALUE, target);
  if (result != ERROR_SUCCESS) return result;
  return readTree([&](const Key &top) -> LONG {
    const Key *k = find(top, target.path);
    if (!k) return ERROR_KEY_DELETED;
    const Value *v = k->value(name);
    if (!v) return ERROR_FILE_NOT_FOUND;
    type = v->type;
    data = v->data;
    return ERROR_SUCCESS;
  });
}

// Follows the two-step size protocol of the Windows calls. Without a buffer it reports the size
// and succeeds; with one that is too small it reports the size needed, copies nothing and returns
// ERROR_MORE_DATA. For 5 bytes and room for 4, *lpcbData becomes 5. The type is delivered in each
// of these cases, even when no size is asked for.
LONG deliverValue(DWORD type, std::string_view bytes, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpType) *lpType = type;
  if (!lpcbData) return ERROR_SUCCESS;
  const auto size = static_cast<DWORD>(bytes.size());
  if (lpData && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (lpData) std::memcpy(lpData, bytes.data(), size);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

}  // namespace wp::reg

using namespace wp::reg;

extern "C" {

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Target target;
  Path names;
  // Uses resolve rather than resolveFor: the parent handle needs no particular right, and the new
  // handle's rights come from samDesired alone. Each later step runs only if the one before it
  // succeeded, so the first error is the one returned.
  LONG result = resolve(hKey, target);
  if (result == ERROR_SUCCESS) result = splitSubKey(lpSubKey, names);
  if (result == ERROR_SUCCESS) result = findKey(target, names);
  if (result != ERROR_SUCCESS) return result;
  return newHandle(joined(target.path, names), grantedRights(samDesired), phkResult);
}

LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD dwOptions, REGSAM samDesired,
                               const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (!phkResult || !lpSubKey) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Target target;
  Path names;
  LONG result = resolve(hKey, target);
  if (result == ERROR_SUCCESS) result = splitSubKey(lpSubKey, names);
  // Looks without the file's lock first, so that opening a key that already exists causes no
  // update at all.
  if (result == ERROR_SUCCESS) result = findKey(target, names);
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  // The root name counts as a level: below HKEY_CURRENT_USER 511 names fit the limit of 512, and
  // one more is refused. The test applies only to missing keys, before the update begins.
  if (result == ERROR_FILE_NOT_FOUND && tooDeep(target, names)) result = ERROR_INVALID_PARAMETER;
  if (result == ERROR_FILE_NOT_FOUND) {
    result = updateTree([&](Key &top, bool &changed) -> LONG {
      Key *key = nullptr;
      const LONG made = makeKeys(top, target, names, dwOptions, key, changed);
      // Another process may have created the key since the look above. Then makeKeys finds every
      // name, changed stays false and the caller is told that an existing key was opened.
      if (changed) disposition = REG_CREATED_NEW_KEY;
      return made;
    });
  }
  if (result != ERROR_SUCCESS) return result;
  if (lpdwDisposition) *lpdwDisposition = disposition;
  return newHandle(joined(target.path, names), grantedRights(samDesired), phkResult);
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
  Path path;
  // Predefined keys have no entry in the handle table, so closing one succeeds and does nothing;
  // it can be used again afterwards.
  if (predefinedPath(hKey, path)) return ERROR_SUCCESS;
  return openKeys().take(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                                LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  DWORD type;
  std::string data;
  // A NULL name and "" both mean the key's unnamed default value.
  const LONG result = readValue(hKey, lpValueName ? lpValueName : "", type, data);
  if (result != ERROR_SUCCESS) return result;
  return deliverValue(type, data, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE *lpData, DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  Target target;
  const LONG result = resolveFor(hKey, KEY_SET_VALUE, target);
  if (result != ERROR_SUCCESS) return result;
  const std::string_view name = lpValueName ? lpValueName : "";
  // The bytes are stored as they come, so a string has its closing NUL in the store only if the
  // caller counted it in cbData.
  const std::string_view data(reinterpret_cast<const char *>(lpData), lpData ? cbData : 0);
  return updateTree([&](Key &top, bool &changed) -> LONG {
    Key *key = find(top, target.path);
    if (!key) return ERROR_KEY_DELETED;
    // Setting a value to the type and data it already has leaves changed false, and the file is
    // not rewritten.
    changed = key->setValue(name, dwType, data);
    return ERROR_SUCCESS;
  });
}

LSTATUS WINAPI RegSetKeyValueA(HKEY hKey, LPCSTR lpSubKey, LPCSTR lpValueName, DWORD dwType, LPCVOID lpData,
                               DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  Target target;
  Path names;
  // The handle needs KEY_SET_VALUE in any case; makeKeys asks for KEY_CREATE_SUB_KEY as well if a
  // key on the way is missing.
  LONG result = resolveFor(hKey, KEY_SET_VALUE, target);
  if (result == ERROR_SUCCESS) result = splitSubKey(lpSubKey, names);
  // No look at the tree comes first here, so the depth is checked for every call, whether or not
  // the keys exist.
  if (result == ERROR_SUCCESS && tooDeep(target, names)) result = ERROR_INVALID_PARAMETER;
  if (result != ERROR_SUCCESS) return result;
  const std::string_view name = lpValueName ? lpValueName : "";
  const std::string_view data(static_cast<const char *>(lpData), lpData ? cbData : 0);
  // The keys and the value are written in one rewrite.
  return updateTree([&](Key &top, bool &changed) -> LONG {
    Key *key = nullptr;
    const LONG made = makeKeys(top, target, names, REG_OPTION_NON_VOLATILE, key, changed);
    if (made != ERROR_SUCCESS) return made;
    if (key->setValue(name, dwType, data)) changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  Target target;
  const LONG result = resolveFor(hKey, KEY_SET_VALUE, target);
  if (result != ERROR_SUCCESS) return result;
  const std::string_view name = lpValueName ? lpValueName : "";
  // Decided from the path and name alone, so a protected value is refused even if it is not in the
  // tree at the moment.
  if (isProtectedValue(target.path, name)) return ERROR_ACCESS_DENIED;
  return updateTree([&](Key &top, bool &changed) -> LONG {
    Key *key = find(top, target.path);
    if (!key) return ERROR_KEY_DELETED;
    changed = key->removeValue(name);
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  Target target;
  Path names;
  LONG result = resolve(hKey, target);
  if (result == ERROR_SUCCESS) result = splitSubKey(lpSubKey, names);
  if (result != ERROR_SUCCESS) return result;
  // An empty subkey name leaves the path at the handle's own key, which is then the one deleted.
  const Path path = joined(target.path, names);
  if (isProtectedKey(path)) return ERROR_ACCESS_DENIED;
  return updateTree([&](Key &top, bool &changed) -> LONG {
    const Key *base = find(top, target.path);
    if (!base) return ERROR_KEY_DELETED;
    const Key *key = find(*base, names);
    if (!key) return ERROR_FILE_NOT_FOUND;
    // As on Windows, a key with subkeys is not deleted.
    if (!key->subkeys().empty()) return ERROR_ACCESS_DENIED;
    // The path begins with a root name, so it has a last element to cut off, and the parent must
    // exist because the search for key has just passed through it. Handles still open on the
    // deleted key get ERROR_KEY_DELETED at their next use.
    find(top, Path(path.begin(), path.end() - 1))->removeChild(path.back());
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                             LPSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
  Target target;
  LONG result = resolveFor(hKey, KEY_ENUMERATE_SUB_KEYS, target);
  if (result != ERROR_SUCCESS) return result;
  std::string name;
  result = readTree([&](const Key &top) -> LONG {
    const Key *key = find(top, target.path);
    if (!key) return ERROR_KEY_DELETED;
    // The index is a position in the sorted list at this moment. A key added or deleted between
    // two calls shifts those after it, so a loop that deletes as it goes should keep asking for
    // index 0.
    if (dwIndex >= key->subkeys().size()) return ERROR_NO_MORE_ITEMS;
    name = key->subkeys()[dwIndex]->name();
    return ERROR_SUCCESS;
  });
  if (result == ERROR_SUCCESS) result = copyName(name, lpName, lpcchName);
  if (result != ERROR_SUCCESS) return result;
  // Keys here have no class, so an empty one is reported.
  if (lpcchClass) {
    if (lpClass && *lpcchClass > 0) lpClass[0] = '\0';
    *lpcchClass = 0;
  }
  // There is one time for the whole registry file, so every key reports the same one.
  if (lpftLastWriteTime) *lpftLastWriteTime = lastWriteTime();
  return ERROR_SUCCESS;
}

LSTATUS WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                             LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  Target target;
  LONG result = resolveFor(hKey, KEY_QUERY_VALUE, target);
  if (result != ERROR_SUCCESS) return result;
  Value value;
  result = readTree([&](const Key &top) -> LONG {
    const Key *key = find(top, target.path);
    if (!key) return ERROR_KEY_DELETED;
    if (dwIndex >= key->values().size()) return ERROR_NO_MORE_ITEMS;
    value = key->values()[dwIndex];
    return ERROR_SUCCESS;
  });
  // The name is delivered before the data. If the data then does not fit, *lpcchValueName already
  // holds the name's length, and the caller must set it back to the buffer's size before trying
  // again.
  if (result == ERROR_SUCCESS) result = copyName(value.name, lpValueName, lpcchValueName);
  if (result != ERROR_SUCCESS) return result;
  return deliverValue(value.type, value.data, lpType, lpData, lpcbData);
}

}  // extern "C"
