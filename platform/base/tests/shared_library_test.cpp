// The layer as programs see it: one shared library that the Windows system library names load.
#include <gtest/gtest.h>

#include <string>

#include "winport/base.h"
#include "winport/module.h"
#include "winport/shell.h"

namespace {

std::string moduleFile(HMODULE module) {
  char path[4096];
  const DWORD n = GetModuleFileNameA(module, path, sizeof path);
  return std::string(path, n);
}

TEST(SharedLayer, SystemLibraryNamesLoadTheLayer) {
  const HMODULE layer = GetModuleHandleA("USER32.DLL");
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(layer, GetModuleHandleA(nullptr));
  EXPECT_NE(moduleFile(layer).find("libwinport.so"), std::string::npos) << moduleFile(layer);
  const HMODULE shell = LoadLibraryA("shell32.dll");
  EXPECT_EQ(shell, layer);
  // The way the programs reach the special folders.
  auto getFolder =
      reinterpret_cast<BOOL(WINAPI *)(HWND, LPSTR, int, BOOL)>(GetProcAddress(shell, "SHGetSpecialFolderPathA"));
  EXPECT_EQ(reinterpret_cast<void *>(getFolder), reinterpret_cast<void *>(&SHGetSpecialFolderPathA));
  EXPECT_NE(GetProcAddress(shell, "IsWow64Process"), nullptr);  // the way the programs ask about WOW64
  EXPECT_EQ(GetProcAddress(shell, "Wow64DisableWow64FsRedirection"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(shell));
  EXPECT_EQ(GetModuleHandleA("kernel32"), layer);
}

// Only the C interface leaves the library: the layer's internal C++ functions stay hidden.
TEST(SharedLayer, InternalFunctionsAreNotExported) {
  const HMODULE layer = GetModuleHandleA("kernel32");
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(GetProcAddress(layer, "GetModuleHandleA"), nullptr);
  // wp::moduleForAddress(void const*) and wp::mainModule()
  for (const char *internal : {"_ZN2wp16moduleForAddressEPKv", "_ZN2wp10mainModuleEv"}) {
    SCOPED_TRACE(internal);
    EXPECT_EQ(GetProcAddress(layer, internal), nullptr);
  }
}

}  // namespace
