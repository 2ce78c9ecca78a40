/*
 * Runs the Win32 registry calls against a store kept in one text file, registry in layerFolder(),
 * and checks status codes, sizes, bytes, rights and handle lifetimes. Most tests get a key handle
 * from create or RegOpenKeyExA, set or read values through it, and close it at the end. query
 * wraps the usual two-step read, first the size and then the data. Where the file itself matters,
 * a test reads or replaces it directly or lets child processes work on the same store, with a
 * distinct nonzero result for each step that can fail.
 */
#include "winport/registry.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/handle_table.h"
#include "temp_home.h"
#include "winport/base.h"

namespace {

using namespace std::string_literals;
using Registry = TempHome;

// The pointer is borrowed from s. Passing a temporary is fine inside one call, since it lives
// until the full expression ends, but the result must not be stored.
const BYTE *bytes(const std::string &s) { return reinterpret_cast<const BYTE *>(s.data()); }
// Counts the NULs written inside an s-literal but not the hidden terminator, so "abc\0"s has size
// 4.
DWORD size(const std::string &s) { return static_cast<DWORD>(s.size()); }

// Creates the key or opens an existing one, with full access. The caller owns the handle and
// closes it. A failure is recorded without stopping the test, and the handle returned is then
// whatever the call left in key.
HKEY create(HKEY parent, const char *name, DWORD *disposition = nullptr) {
  HKEY key = nullptr;
  EXPECT_EQ(
      RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, disposition),
      ERROR_SUCCESS)
      << name;
  return key;
}

// The type and bytes of a value, read with a buffer of exactly the size the call reports.
LONG query(HKEY key, const char *name, DWORD &type, std::string &data) {
  DWORD needed = 0;
  // With a null buffer the call only reports type and size; a missing value ends here with its
  // error.
  LONG rc = RegQueryValueExA(key, name, nullptr, &type, nullptr, &needed);
  if (rc != ERROR_SUCCESS) return rc;
  data.assign(needed, '\0');
  // The call overwrites the count it is given, so it gets a copy.
  DWORD got = needed;
  rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(data.data()), &got);
  // Trimming to the reported count lets a wrong count fail the caller's comparison of data.
  data.resize(got);
  return rc;
}

std::string allBytes() {
  std::string s;
  // The counter is an int because a char could not reach 256 and the loop would not end. The first
  // byte is NUL, which a std::string can hold.
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s;
}

// data is a std::string, not a C string, because its NULs and its exact length are part of what is
// checked.
struct TypedValue {
  const char *name;
  DWORD type;
  std::string data;
};

// Type and bytes are independent: a REG_DWORD of three bytes, a REG_SZ without a NUL and the type
// 0x1234 must come back exactly as they were set. Other rows hold quotes, backslashes, line breaks
// and the full byte range, which a line-based text file can carry only in escaped form. The vector
// is built on first use and shared by the writing loop and the check.
const std::vector<TypedValue> &typedValues() {
  static const std::vector<TypedValue> values = {
      {"none", REG_NONE, ""},
      {"", REG_SZ, "default value\0"s},
      {"text", REG_SZ, "caf\xe9 \"quoted\" back\\slash\0"s},
      {"no terminator", REG_SZ, "abc"s},
      {"empty text", REG_SZ, "\0"s},
      {"expand", REG_EXPAND_SZ, "%HOME%\\x\0"s},
      {"binary", REG_BINARY, allBytes()},
      {"dword", REG_DWORD, "\x78\x56\x34\x12"s},
      {"short dword", REG_DWORD, "\x01\x02\x03"s},
      {"multi", REG_MULTI_SZ, "one\0two\0\0"s},
      {"qword", REG_QWORD, "\x01\x02\x03\x04\x05\x06\x07\x88"s},
      {"odd type", 0x1234, "\n\r\t"s},
      {"line\nbreak \"name\"", REG_SZ, "line\r\nbreak\0"s},
  };
  return values;
}

// A key name with the bytes the file must escape.
const char kOddKeyPath[] = "Software\\Test\\Types\\odd %41 [x]] \x01\xe9";

TEST_F(Registry, EveryValueTypeRoundTripsInProcessAndThroughTheFile) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Test\\Types");
  // Only the name of this key is under test, so the handle is closed at once; the child opens the
  // key by the same path later.
  RegCloseKey(create(HKEY_CURRENT_USER, kOddKeyPath));
  for (const TypedValue &v : typedValues())
    ASSERT_EQ(RegSetValueExA(key, v.name, 0, v.type, bytes(v.data), size(v.data)), ERROR_SUCCESS) << v.name;
  // Returns the number of mismatches as well as reporting them, because an expectation that fails
  // in a child process is not recorded in the parent. The child turns the count into its result.
  auto check = [](HKEY k) {
    int bad = 0;
    for (const TypedValue &v : typedValues()) {
      DWORD type = 0;
      std::string data;
      // Type and data are compared only after a successful read; otherwise they hold nothing
      // useful.
      const bool ok = query(k, v.name, type, data) == ERROR_SUCCESS && type == v.type && data == v.data;
      EXPECT_TRUE(ok) << v.name;
      bad += !ok;
    }
    return bad;
  };
  EXPECT_EQ(check(key), 0);
  // Another process puts a copy of the file in its place, which makes it read the file afresh.
  EXPECT_TRUE(runChildren({[&]() {
    const std::string path = layerFolder() + "/registry";
    // The content stays the same; what matters is that a new file takes the old one's place.
    if (wp::replaceFile(path, readAll(path), 0600) != 0) return 3;
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kOddKeyPath, 0, KEY_READ, &k) != ERROR_SUCCESS) return 4;
    RegCloseKey(k);
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test\\Types", 0, KEY_READ, &k) != ERROR_SUCCESS) return 1;
    return check(k) ? 2 : 0;
  }}));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, SizesAndMoreData) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Test");
  // Four bytes: the three letters and the NUL.
  ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, bytes("abc\0"s), 4), ERROR_SUCCESS);
  DWORD type = 0, cb = 0;
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, &type, nullptr, &cb), ERROR_SUCCESS);
  EXPECT_EQ(cb, 4u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  BYTE small[3];
  cb = sizeof small;
  // A buffer that is too small still learns the needed size: 3 goes in, 4 comes back with the
  // error.
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, &type, small, &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 4u);
  BYTE exact[4];
  cb = sizeof exact;
  // The value name matches in either case, and the type pointer may be null.
  EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, exact, &cb), ERROR_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(exact), 4), "abc\0"s);
  // A data buffer without a count is refused, as the call could not know how much fits.
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, exact, nullptr), ERROR_INVALID_PARAMETER);
  // An explicit byte count stores exactly those bytes.
  ASSERT_EQ(RegSetValueExA(key, "two", 0, REG_SZ, bytes(",\0junk"s), 2), ERROR_SUCCESS);
  std::string data;
  EXPECT_EQ(query(key, "two", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, ",\0"s);
  RegCloseKey(key);
}

TEST_F(Registry, MissingKeysAndValues) {
  // Starts as a non-null pointer so that the check below proves a failed open sets the handle to
  // null.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nowhere", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".xls", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  key = create(HKEY_CURRENT_USER, "Software\\Here");
  DWORD cb = 0;
  EXPECT_EQ(RegQueryValueExA(key, "absent", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  // A null name means the default value, which a newly created key does not have.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(key, "absent"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(key, "absent"), ERROR_FILE_NOT_FOUND);
  HKEY bad = nullptr;
  // A path is relative to its parent key, so a leading backslash is malformed rather than merely
  // not found.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\Software", 0, KEY_READ, &bad), ERROR_BAD_PATHNAME);
  RegCloseKey(key);
}

TEST_F(Registry, CreateOpensExistingKeysIgnoringCase) {
  DWORD disposition = 0;
  // One trailing backslash is accepted, and the missing keys along the path are created too. The
  // disposition describes the last key of the path.
  HKEY a = create(HKEY_CURRENT_USER, "Software\\Korvex\\International\\", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  HKEY b = create(HKEY_CURRENT_USER, "SOFTWARE\\korvex\\INTERNATIONAL", &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  // Set through one handle and read through the other, in another case, to show that both stand
  // for the same key.
  ASSERT_EQ(RegSetValueExA(a, "sDecimal", 0, REG_SZ, bytes(",\0"s), 2), ERROR_SUCCESS);
  // Exactly the two stored bytes, the comma and its NUL, so the buffer can be compared as a C
  // string.
  char text[2];
  DWORD cb = sizeof text;
  EXPECT_EQ(RegQueryValueExA(b, "SDECIMAL", nullptr, nullptr, reinterpret_cast<BYTE *>(text), &cb), ERROR_SUCCESS);
  EXPECT_STREQ(text, ",");
  // The name keeps the case it was created with.
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_READ, &software), ERROR_SUCCESS);
  char name[32];
  DWORD chars = sizeof name;
  bool found = false;
  // The call replaces chars with the length of the name it found, so the comma expression restores
  // the full buffer size before each call. Without it a longer name after a short one would end
  // the loop with an error.
  for (DWORD i = 0; (chars = sizeof name,
                    RegEnumKeyExA(software, i, name, &chars, nullptr, nullptr, nullptr, nullptr)) == ERROR_SUCCESS;
       ++i)
    found = found || std::string(name) == "Korvex";
  EXPECT_TRUE(found);
  // Volatile keys are not kept: creating one fails, opening an existing key with the option works.
  HKEY volatileKey = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Volatile", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &volatileKey, nullptr),
            ERROR_NOT_SUPPORTED);
  // The refused create must not leave the key behind.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Volatile", 0, KEY_READ, &volatileKey), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Korvex", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &volatileKey, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  for (HKEY k : {a, b, software, volatileKey}) RegCloseKey(k);
}

// RegSetKeyValueA creates the missing keys of its path and sets the value in one call; it needs the rights of both.
TEST_F(Registry, SetKeyValueCreatesThePathAndSetsTheValue) {
  // Both Made and Deep are missing at this point. The null name sets the default value, and the
  // size 5 includes the NUL of open.
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Made\\Deep", nullptr, REG_SZ, "open\0", 5), ERROR_SUCCESS);
  // The other spelling has to reach the existing key Made, which the lookup through Software\Made
  // below confirms.
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\made", "n", REG_DWORD, "\1\0\0\0", 4), ERROR_SUCCESS);
  HKEY deep = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Made\\Deep", 0, KEY_READ, &deep), ERROR_SUCCESS);
  DWORD type = 0;
  std::string data;
  EXPECT_EQ(query(deep, nullptr, type, data), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(data, "open\0"s);
  RegCloseKey(deep);
  HKEY made = nullptr;
  // Opened without KEY_CREATE_SUB_KEY on purpose, for the rights checks that follow.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Made", 0, KEY_READ | KEY_SET_VALUE, &made), ERROR_SUCCESS);
  EXPECT_EQ(query(made, "n", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, "\1\0\0\0"s);
  // A handle without KEY_CREATE_SUB_KEY sets values of existing keys only; one without KEY_SET_VALUE sets none.
  EXPECT_EQ(RegSetKeyValueA(made, "Deep", "v", REG_SZ, "x\0", 2), ERROR_SUCCESS);
  // Other does not exist and would have to be created, which this handle may not do.
  EXPECT_EQ(RegSetKeyValueA(made, "Other", "v", REG_SZ, "x\0", 2), ERROR_ACCESS_DENIED);
  RegCloseKey(made);
  // made was closed just before, so the variable can take a new handle, this time without
  // KEY_SET_VALUE.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Made", 0, KEY_READ, &made), ERROR_SUCCESS);
  EXPECT_EQ(RegSetKeyValueA(made, "Deep", "v", REG_SZ, "x\0", 2), ERROR_ACCESS_DENIED);
  RegCloseKey(made);
  // The doubled backslash leaves an empty name in the middle of the path.
  EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\\\Bad", "v", REG_SZ, "x\0", 2), ERROR_BAD_PATHNAME);
  // Null data is refused when the size says there are bytes to copy.
  EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Software", "v", REG_SZ, nullptr, 2), ERROR_INVALID_PARAMETER);
}

// What is written under HKEY_CLASSES_ROOT must appear under Software\Classes of the current user,
// as both names lead to one key.
TEST_F(Registry, ClassesRootIsTheUsersClassesKey) {
  HKEY xls = create(HKEY_CLASSES_ROOT, ".xls");
  ASSERT_EQ(RegSetValueExA(xls, nullptr, 0, REG_SZ, bytes("Sheet\0"s), 6), ERROR_SUCCESS);
  HKEY same = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes\\.xls", 0, KEY_READ, &same), ERROR_SUCCESS);
  DWORD type;
  std::string data;
  // The value was set with a null name and is read with an empty one; both mean the default value.
  EXPECT_EQ(query(same, "", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, "Sheet\0"s);
  RegCloseKey(xls);
  RegCloseKey(same);
}

TEST_F(Registry, DeleteRules) {
  HKEY parent = create(HKEY_CURRENT_USER, "Software\\Del");
  HKEY child = create(parent, "Child");
  ASSERT_EQ(RegSetValueExA(child, "v", 0, REG_DWORD, bytes("\1\0\0\0"s), 4), ERROR_SUCCESS);
  // A key with subkeys stays.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Del"), ERROR_ACCESS_DENIED);
  // Value names ignore case when deleting too: V removes v.
  EXPECT_EQ(RegDeleteValueA(child, "V"), ERROR_SUCCESS);
  DWORD cb = 0;
  EXPECT_EQ(RegQueryValueExA(child, "v", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  // An open handle does not prevent the deletion; child stays open and is used once more below.
  EXPECT_EQ(RegDeleteKeyA(parent, "CHILD"), ERROR_SUCCESS);
  // The handle of a deleted key reports it.
  EXPECT_EQ(RegSetValueExA(child, "v", 0, REG_DWORD, bytes("\1\0\0\0"s), 4), ERROR_KEY_DELETED);
  // Succeeds now because the only subkey is gone, although parent is still open.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Del"), ERROR_SUCCESS);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Del", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  // An empty path would name the predefined key itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  // Handles outlive their keys and still have to be closed.
  RegCloseKey(child);
  RegCloseKey(parent);
}

TEST_F(Registry, EnumerationOrderAndEnd) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Enum");
  // Created out of alphabetical order, so the sorted result below cannot come from the order of
  // creation.
  for (const char *name : {"beta", "Alpha", "gamma"}) RegCloseKey(create(key, name));
  for (const char *name : {"z", "a", "M"}) ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, bytes("x\0"s), 2), 0);
  // Sets an existing value again with another type, to see whether it moves in the enumeration.
  ASSERT_EQ(RegSetValueExA(key, "a", 0, REG_DWORD, bytes("\2\0\0\0"s), 4), ERROR_SUCCESS);

  std::vector<std::string> keys;
  char name[16];
  DWORD chars = sizeof name;
  FILETIME written{};
  LONG rc;
  // The number of names collected so far is the next index, so the loop ends only when a call
  // fails; the check after it makes sure the reason was the end of the list.
  while ((rc = RegEnumKeyExA(key, static_cast<DWORD>(keys.size()), name, &chars, nullptr, nullptr, nullptr,
                             &written)) == ERROR_SUCCESS) {
    // The count returned for a name leaves out the NUL, although the buffer size passed in must
    // allow for it.
    EXPECT_EQ(chars, std::strlen(name));
    keys.push_back(name);
    // chars now holds the length of the last name and must be the buffer size again before the
    // next call.
    chars = sizeof name;
  }
  EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  // A FILETIME counts 100-nanosecond steps from 1601, so a present-day time always has a nonzero
  // high half; zero would mean the field was not filled.
  EXPECT_NE(written.dwHighDateTime, 0u);
  chars = 5;  // "gamma" needs 6 with its NUL
  EXPECT_EQ(RegEnumKeyExA(key, 2, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  // Values come in the order they were first set; a value set again keeps its place.
  std::vector<std::string> values;
  std::vector<DWORD> types;
  DWORD type = 0;
  chars = sizeof name;
  while ((rc = RegEnumValueA(key, static_cast<DWORD>(values.size()), name, &chars, nullptr, &type, nullptr, nullptr)) ==
         ERROR_SUCCESS) {
    values.push_back(name);
    types.push_back(type);
    chars = sizeof name;
  }
  EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(values, (std::vector<std::string>{"z", "a", "M"}));
  // The second entry belongs to a: its type is now REG_DWORD while its place is unchanged.
  EXPECT_EQ(types, (std::vector<DWORD>{REG_SZ, REG_DWORD, REG_SZ}));
  BYTE data[1];
  DWORD cb = sizeof data;
  chars = sizeof name;
  // Index 0 is z, whose two bytes do not fit into one. The name fits, so the error concerns the
  // data, and cb reports the 2 bytes needed.
  EXPECT_EQ(RegEnumValueA(key, 0, name, &chars, nullptr, nullptr, data, &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 2u);
  RegCloseKey(key);
}

TEST_F(Registry, StaleForeignAndUnderprivilegedHandles) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Handles");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  DWORD cb = 0;
  // Closing twice is reported, not ignored: the number of a closed handle is no longer valid.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &cb), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, bytes("x\0"s), 2), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(0x1234), "", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  int object = 0;
  // Puts a handle of another kind into the handle table, to show that the registry calls check the
  // kind and not just that the number exists.
  const uint32_t foreign = wp::handles::add(wp::HandleKind::Window, &object);
  EXPECT_EQ(RegCloseKey(wp::makeHandle<HKEY>(foreign)), ERROR_INVALID_HANDLE);
  // The refused close must leave the foreign handle in the table.
  EXPECT_EQ(wp::handles::kindOf(foreign), wp::HandleKind::Window);
  // The table entry refers to a local variable, so it has to go before the test returns.
  wp::handles::remove(foreign, wp::HandleKind::Window);

  // Predefined keys work zero- or sign-extended, and closing them is harmless.
  HKEY zeroExtended = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
  EXPECT_EQ(RegOpenKeyExA(zeroExtended, "Control Panel\\International", 0, 0x19, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The predefined key must stay usable after this; the open that follows relies on it.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);

  // A handle opened for reading may not write.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "sDecimal", 0, REG_SZ, bytes(",\0"s), 2), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  // The key has no value x, yet the answer is access denied: rights are checked before the lookup.
  EXPECT_EQ(RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, &cb), ERROR_ACCESS_DENIED);
  char name[16];
  DWORD chars = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
  // Creating a subkey needs KEY_CREATE_SUB_KEY; opening an existing one through create does not.
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExA(key, "New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
  // key itself has only KEY_SET_VALUE, but International already exists, so nothing needs to be
  // created.
  EXPECT_EQ(RegCreateKeyExA(key, "International", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_SUCCESS);
  RegCloseKey(sub);
  RegCloseKey(key);
}

// One expected setting. text leaves out the NUL that the stored value ends with; the test adds it.
struct Seeded {
  const char *name;
  const char *text;
};

// The settings a fresh store must hold under Control Panel\International. They are REG_SZ
// throughout, so even numbers such as iDigits are stored as text.
const Seeded kSeeded[] = {
    {"sDecimal", "."},
    {"sThousand", ","},
    {"sDate", "/"},
    {"sTime", ":"},
    {"sShortDate", "M/d/yyyy"},
    {"sTimeFormat", "h:mm:ss tt"},
    {"s1159", "AM"},
    {"s2359", "PM"},
    {"sCurrency", "$"},
    {"iCurrency", "0"},
    {"iNegCurr", "0"},
    {"sMonDecimalSep", "."},
    {"sMonThousandSep", ","},
    {"iMeasure", "1"},
    {"iDate", "0"},
    {"iTime", "0"},
    {"sList", ","},
    {"iDigits", "2"},
    {"iLZero", "1"},
    {"sLongDate", "dddd, MMMM dd, yyyy"},
};

TEST_F(Registry, InternationalSettingsAreSeededAndKept) {
  HKEY key = nullptr;
  // No test code created this key; that it opens at all is part of the check.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, 0x19, &key), ERROR_SUCCESS);
  for (const Seeded &s : kSeeded) {
    DWORD type = 0;
    std::string data;
    EXPECT_EQ(query(key, s.name, type, data), ERROR_SUCCESS) << s.name;
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << s.name;
    EXPECT_EQ(data, std::string(s.text) + '\0') << s.name;
  }
  // A value longer than the buffer fails and reports its size.
  char two[2];
  DWORD cb = sizeof two;
  EXPECT_EQ(RegQueryValueExA(key, "sShortDate", nullptr, nullptr, reinterpret_cast<BYTE *>(two), &cb), ERROR_MORE_DATA);
  // The eight characters of M/d/yyyy and the NUL.
  EXPECT_EQ(cb, 9u);
  RegCloseKey(key);

  // Full access is requested so that the refusals below come from the protection of the seeded
  // entries and not from missing rights.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_ALL_ACCESS, &key), 0);
  EXPECT_EQ(RegDeleteValueA(key, "sDecimal"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Control Panel\\International"), ERROR_ACCESS_DENIED);
  // Protected from deletion does not mean read-only: a new text is accepted.
  ASSERT_EQ(RegSetValueExA(key, "sDecimal", 0, REG_SZ, bytes(",\0"s), 2), ERROR_SUCCESS);
  RegCloseKey(key);

  // A registry file without them gets them back; what it holds stays.
  EXPECT_TRUE(runChildren({[&]() {
    // The child replaces the whole file by one that holds a single setting, which leaves out the
    // others and the comma stored above.
    writeAll(layerFolder() + "/registry",
             "[HKEY_CURRENT_USER\\Control Panel\\International]\n\"sDecimal\"=REG_SZ:\"#\"\n");
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &k) != ERROR_SUCCESS) return 1;
    DWORD type;
    std::string data;
    // The # differs from the seeded point and from the comma set earlier, so it can only come from
    // the file just written.
    if (query(k, "sDecimal", type, data) != ERROR_SUCCESS || data != "#\0"s) return 2;
    // sTime is absent from that file, so finding it shows that the missing settings were added
    // again.
    if (query(k, "sTime", type, data) != ERROR_SUCCESS || data != ":\0"s) return 3;
    return 0;
  }}));
}

TEST_F(Registry, FileIsPrivateAndReadable) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Look");
  // The bytes are in little-endian order: 0a 00 00 00 is the number 10, which the file shows as
  // 0x0000000a.
  ASSERT_EQ(RegSetValueExA(key, "n", 0, REG_DWORD, bytes("\x0a\0\0\0"s), 4), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string text = readAll(layerFolder() + "/registry");
  // Header and value line are searched as one text, so the value must stand directly below its
  // key.
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Look]\n\"n\"=REG_DWORD:0x0000000a\n"), std::string::npos);
  EXPECT_NE(text.find("\"sDecimal\"=REG_SZ:\".\"\n"), std::string::npos);
  // Exactly read and write for the owner; a further bit for group or others fails the comparison.
  EXPECT_EQ(std::filesystem::status(layerFolder() + "/registry").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Registry, ValueWrittenByOneProcessIsReadByAnother) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command");
  DWORD cb = 0;
  // This read finds no default value. The handle stays open across the child's write, so the later
  // read must notice the change instead of repeating this answer.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  ASSERT_TRUE(runChildren({[&]() {
    HKEY k = nullptr;
    // ERROR_SUCCESS is 0, so a nonzero status means that the open failed.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\KORVEXONDO\\shell\\open\\command", 0, KEY_ALL_ACCESS, &k)) return 1;
    const std::string path = "/opt/korvexondo\0"s;
    return RegSetValueExA(k, nullptr, 0, REG_SZ, bytes(path), size(path)) == ERROR_SUCCESS ? 0 : 2;
  }}));
  DWORD type;
  std::string data;
  // Uses the handle opened before the child ran; it need not be opened again.
  EXPECT_EQ(query(key, nullptr, type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, "/opt/korvexondo\0"s);
  RegCloseKey(key);
}

TEST_F(Registry, TwoWritersLoseNoValue) {
  // The key must exist beforehand, as the children only open it, and with no right but
  // KEY_SET_VALUE.
  RegCloseKey(create(HKEY_CURRENT_USER, "Software\\Race"));
  constexpr int kValues = 60;
  auto writer = [&](int id) {
    // id is copied since it ends with the call of writer. It also prefixes the names, so 1_5 and
    // 2_5 are separate values.
    return [&, id]() {
      HKEY k = nullptr;
      if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Race", 0, KEY_SET_VALUE, &k)) return 1;
      for (int i = 0; i < kValues; ++i) {
        const std::string name = std::to_string(id) + "_" + std::to_string(i);
        const DWORD v = static_cast<DWORD>(i);
        if (RegSetValueExA(k, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE *>(&v), 4)) return 2;
      }
      return 0;
    };
  };
  ASSERT_TRUE(runChildren({writer(1), writer(2)}));
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Race", 0, KEY_READ, &key), ERROR_SUCCESS);
  for (int id = 1; id <= 2; ++id) {
    for (int i = 0; i < kValues; ++i) {
      const std::string name = std::to_string(id) + "_" + std::to_string(i);
      // Starts as a number that no writer stores, so a read that leaves v untouched fails the
      // comparison. cb is set anew for each read because the call writes to it.
      DWORD v = 0xFFFFFFFF, cb = 4;
      EXPECT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE *>(&v), &cb), 0) << name;
      EXPECT_EQ(v, static_cast<DWORD>(i)) << name;
    }
  }
  RegCloseKey(key);
}

}  // namespace
