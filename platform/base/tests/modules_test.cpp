/*
 * Loads a real plug-in library through the Windows module calls and follows it from name to
 * handle, to function, to file path and finally to unloading. Handles are reference counted, so
 * loads and frees must pair up, while the program's own module is exempt from that. Names are
 * tried in several spellings, since one library may be asked for by DLL name, bare name or full
 * path. The expected paths are worked out separately from /proc/self/exe and compared with what
 * the module calls report.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "base/modules.h"
#include "base/tests/temp_folder.h"
#include "winport/base.h"
#include "winport/module.h"
#include "winport/shell.h"

namespace {

// The test plug-in is built beside the test program.
const char kPlugin[] = "winport_test_plugin.dll";

// Follows the /proc/self/exe link to the real file, with links resolved; gives an empty string if
// that fails.
std::string programPath() {
  char path[PATH_MAX];
  return realpath("/proc/self/exe", path) ? path : "";
}

// Puts the file name in place of the program's own, so "/b/prog" gives
// "/b/libwinport_test_plugin.so".
std::string pluginPath() {
  const std::string program = programPath();
  return program.substr(0, program.find_last_of('/')) + "/libwinport_test_plugin.so";
}

TEST(Modules, LoadCallAndFreeAPlugin) {
  const HMODULE plugin = LoadLibraryA(kPlugin);
  ASSERT_NE(plugin, nullptr) << GetLastError();
  // A handle in this range survives being stored in a signed 32-bit integer.
  EXPECT_LE(reinterpret_cast<uintptr_t>(plugin), 0x7FFFFFFFu);
  // Other spellings of the same library give the same module and take another reference.
  EXPECT_EQ(LoadLibraryA("WINPORT_TEST_PLUGIN"), plugin);
  EXPECT_EQ(LoadLibraryA(pluginPath().c_str()), plugin);
  // Looking a module up takes no reference, so this call needs no matching FreeLibrary below.
  EXPECT_EQ(GetModuleHandleA(kPlugin), plugin);

  auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(plugin, "winport_test_add"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(wp::moduleForAddress(reinterpret_cast<void *>(add)), plugin);
  for (const char *missing : {"no_such_function", "malloc"}) {  // malloc is the C library's, not the plug-in's
    EXPECT_EQ(GetProcAddress(plugin, missing), nullptr) << missing;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  // A pointer value of 1 is how Windows callers ask for a function by number, so it must be
  // refused without being read as a string.
  EXPECT_EQ(GetProcAddress(plugin, reinterpret_cast<LPCSTR>(1)), nullptr);  // no ordinals
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

  char path[PATH_MAX];
  EXPECT_EQ(GetModuleFileNameA(plugin, path, sizeof path), pluginPath().size());
  EXPECT_EQ(path, pluginPath());
  EXPECT_TRUE(DisableThreadLibraryCalls(plugin));

  // Three loads, three frees: the module stays usable until the last.
  EXPECT_TRUE(FreeLibrary(plugin));
  EXPECT_TRUE(FreeLibrary(plugin));
  EXPECT_NE(GetProcAddress(plugin, "winport_test_add"), nullptr);
  EXPECT_TRUE(FreeLibrary(plugin));
  // After the last free the old handle value is unknown to each of the calls below, which fail
  // instead of touching unloaded code.
  EXPECT_EQ(GetProcAddress(plugin, "winport_test_add"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_FALSE(FreeLibrary(plugin));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(GetModuleHandleA(kPlugin), nullptr) << "the library is unloaded";
  EXPECT_EQ(wp::modulePath(plugin), "");
}

TEST(Modules, LoadFailures) {
  EXPECT_EQ(LoadLibraryA("no_such_library.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA("/no/such/folder/lib.so"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetModuleHandleA("no_such_library.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(Modules, ALoadedLibraryIsFoundByItsNameWithoutItsVersion) {
  // The C++ run-time library is loaded from a file whose name carries its version (libstdc++.so.6.0.N).
  EXPECT_NE(GetModuleHandleA("stdc++.dll"), nullptr);
  EXPECT_NE(GetModuleHandleA("libstdc++.so"), nullptr);
  // A version that is asked for has to match; it is not dropped to reach the loaded .so.6.
  EXPECT_EQ(GetModuleHandleA("libstdc++.so.7"), nullptr);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the test that needs a folder gets a
// suite of its own.
class ModuleFiles : public TempFolderTest {};

TEST_F(ModuleFiles, AFileThatIsNoLibraryIsABadFormat) {
  writeFile(at("fake.so"), "not an ELF image, only text");
  // The log is switched off only around the load that is meant to fail. Going back to descriptor 2
  // must leave the last error alone, because it is read after that.
  winport_set_log_fd(-1);
  EXPECT_EQ(LoadLibraryA(at("fake.so").c_str()), nullptr);
  winport_set_log_fd(2);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
}

TEST(Modules, TheProgram) {
  const HMODULE program = GetModuleHandleA(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program, wp::mainModule());
  // A static variable lies in the program's own image, so its address belongs to a module; a
  // variable on the stack would not.
  static int local = 0;
  EXPECT_EQ(wp::moduleForAddress(&local), program);
  EXPECT_EQ(wp::moduleForAddress(nullptr), nullptr);

  const std::string expected = programPath();
  char path[PATH_MAX];
  EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), expected.size());
  EXPECT_EQ(path, expected);
  EXPECT_EQ(wp::modulePath(program), expected);
  const std::string base = expected.substr(expected.find_last_of('/') + 1);
  EXPECT_EQ(GetModuleHandleA((base + ".exe").c_str()), program);
  EXPECT_EQ(LoadLibraryA((base + ".exe").c_str()), program);  // loaded already: the program itself
  EXPECT_TRUE(FreeLibrary(program));                          // not loaded by LoadLibraryA: nothing to drop
  EXPECT_EQ(GetModuleHandleA(nullptr), program);
}

// The size counts the NUL. A buffer of length + 1 fits exactly and returns the length; a smaller
// one returns its own size and sets an error. With size 5, the result is 5 and the buffer holds 4
// characters and the NUL.
TEST(Modules, FileNameTruncation) {
  const std::string expected = programPath();
  struct Case {
    DWORD size;
    DWORD result;
    DWORD error;
  };
  const DWORD length = static_cast<DWORD>(expected.size());
  const Case cases[] = {
      {length + 1, length, 0},
      {length, length, ERROR_INSUFFICIENT_BUFFER},
      {5, 5, ERROR_INSUFFICIENT_BUFFER},
      {1, 1, ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[PATH_MAX];
    // With no zero bytes in the buffer beforehand, the terminator found below must come from the
    // call.
    std::memset(buffer, 'x', sizeof buffer);
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, c.size), c.result);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(std::string(buffer), expected.substr(0, c.size - 1));  // cut and NUL-terminated
  }
  EXPECT_EQ(GetModuleFileNameA(nullptr, nullptr, 0), 0u);
  EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(0x7777), nullptr, 10), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
