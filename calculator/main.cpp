#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("usage: tavrin [chain-data-file]\n");
    return 0;
  }
  std::printf("tavrin: the calculator is not built yet\n");
  return 0;
}
