/*
 * Exercises the wide and ANSI registry calls against one store and pins how text is converted and
 * measured between them. Two helpers read a value through either form into a fixed buffer and turn
 * a failed call into a marker string, so a mismatch shows up as readable text. The first test
 * writes through one key handle and reads through a second one opened on the same key; the other
 * checks byte counts and error codes. TempHome supplies a fresh home folder per test, so the keys
 * begin absent.
 */
#include <cstring>
#include <string>

#include "temp_home.h"
#include "winport/base.h"
#include "winport/registry.h"

namespace {

using namespace std::string_literals;
using RegistryWide = TempHome;

const BYTE *bytes(const std::u16string &s) { return reinterpret_cast<const BYTE *>(s.data()); }
DWORD byteSize(const std::u16string &s) { return static_cast<DWORD>(s.size() * sizeof(char16_t)); }

std::string queryA(HKEY key, const char *name) {
  char buffer[64];
  DWORD cb = sizeof buffer;
  // cb goes in as the capacity and comes out as the stored byte count. The result therefore keeps
  // any terminating NUL, which is why the expected strings spell out \0 and use the s suffix.
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE *>(buffer), &cb) != ERROR_SUCCESS)
    return "(failed)";
  return std::string(buffer, cb);
}

std::u16string queryW(HKEY key, const char16_t *name, DWORD *type = nullptr) {
  char16_t buffer[64];
  DWORD cb = sizeof buffer;
  if (RegQueryValueExW(key, name, nullptr, type, reinterpret_cast<BYTE *>(buffer), &cb) != ERROR_SUCCESS)
    return u"(failed)";
  // cb counts bytes, so 8 bytes become 4 characters.
  return std::u16string(buffer, cb / sizeof(char16_t));
}

TEST_F(RegistryWide, WideAndAnsiReachOneStore) {
  HKEY wide = nullptr, ansi = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\KORVEXONDO\\shell\\open\\command", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &wide, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // Opening the path in different letter case must find the key created above.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\korvexondo\\SHELL\\open\\command", 0, KEY_ALL_ACCESS, &ansi),
            ERROR_SUCCESS);

  // Wide text is kept as Windows-1252: the A form reads those bytes, the W form gets the text back.
  const std::u16string text = u"/opt/k\u00f6rvex \u20ac\0"s;
  // The literal holds its own NUL, so 14 characters go in as 28 bytes and come back as 14 bytes in
  // the A form.
  ASSERT_EQ(RegSetValueExW(wide, nullptr, 0, REG_SZ, bytes(text), byteSize(text)), ERROR_SUCCESS);
  EXPECT_EQ(queryA(ansi, nullptr), "/opt/k\xf6rvex \x80\0"s);
  DWORD type = 0;
  EXPECT_EQ(queryW(ansi, u"", &type), text);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

  // And the other way round, with a wide value name.
  ASSERT_EQ(RegSetValueExA(ansi, "Caf\xe9", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE *>("a\0\x9c\0\0"), 5), 0);
  // The name was written with a small letter (E9) and is asked for with the capital (C9), so
  // matching ignores case outside ASCII too.
  EXPECT_EQ(queryW(wide, u"CAF\u00c9"), u"a\0\u0153\0\0"s);

  // A character 1252 lacks becomes '?'.
  const std::u16string foreign = u"\u4e2d\0"s;
  ASSERT_EQ(RegSetValueExW(wide, u"f", 0, REG_SZ, bytes(foreign), byteSize(foreign)), ERROR_SUCCESS);
  EXPECT_EQ(queryA(ansi, "f"), "?\0"s);

  // Non-text values are the same bytes in both forms.
  const DWORD number = 0xA1B2C3D4;
  ASSERT_EQ(RegSetValueExW(wide, u"n", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number), 4), ERROR_SUCCESS);
  EXPECT_EQ(queryA(ansi, "n"), std::string(reinterpret_cast<const char *>(&number), 4));
  RegCloseKey(wide);
  RegCloseKey(ansi);
}

TEST_F(RegistryWide, SizesCountWideBytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\W", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE *>("abc"), 4), ERROR_SUCCESS);
  DWORD cb = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
  // Three letters and the NUL take 4 bytes as ANSI but 8 as UTF-16, and a null buffer still yields
  // the size.
  EXPECT_EQ(cb, 8u);
  char16_t small[3];
  cb = sizeof small;
  // Six bytes of room are too few for eight; cb then reports the size needed.
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, reinterpret_cast<BYTE *>(small), &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 8u);
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  HKEY none = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Absent", 0, KEY_ALL_ACCESS, &none), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

}  // namespace
