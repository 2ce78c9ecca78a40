// Replays saved inputs through a fuzz target's routine in a build without libFuzzer: every file of the folders (and
// the files) given, each in a child process held to the memory an input may take. Prints each input's time and peak
// memory; exits 1 when an input crashed the routine or ran out of that memory.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "address_limit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

constexpr unsigned long kInputMegabytes = 512;

[[noreturn]] void RunChild(const std::string &path) {
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  if (!LimitAddressSpace(kInputMegabytes)) std::_Exit(3);
#endif
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
  std::_Exit(0);
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto &entry : std::filesystem::recursive_directory_iterator(argv[i]))
        if (entry.is_regular_file()) inputs.push_back(entry.path().string());
    } else {
      inputs.emplace_back(argv[i]);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  int failed = 0;
  for (const std::string &path : inputs) {
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) RunChild(path);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
      std::printf("%s: not run\n", path.c_str());
      ++failed;
      continue;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::printf("%s: %.0f ms, %.0f MB%s\n", path.c_str(), ms, usage.ru_maxrss / 1024.0, ok ? "" : ", FAILED");
    failed += ok ? 0 : 1;
  }
  std::printf("%zu inputs, %d failed\n", inputs.size(), failed);
  return failed == 0 ? 0 : 1;
}
