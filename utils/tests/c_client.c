/* A C program on utils.h: a file compressed and restored, the errors of a bad level and of data that is no zlib
   stream, and the maker's address. Argument: a path prefix for its files. Exit code 0 when everything held. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "utils.h"

static int failures = 0;

static void expect(int condition, const char *what) {
  if (!condition) {
    fprintf(stderr, "failed: %s\n", what);
    ++failures;
  }
}

static char *path(const char *prefix, const char *name) {
  char *joined = malloc(strlen(prefix) + strlen(name) + 1);
  if (joined == NULL) exit(2);
  strcpy(joined, prefix);
  strcat(joined, name);
  return joined;
}

/* Reads the whole file; its length in size. NULL when it cannot be read. */
static char *contents(const char *name, long *size) {
  FILE *file = fopen(name, "rb");
  char *bytes = NULL;
  if (file == NULL) return NULL;
  if (fseek(file, 0, SEEK_END) == 0 && (*size = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0) {
    bytes = malloc((size_t)*size + 1);
    if (bytes != NULL && fread(bytes, 1, (size_t)*size, file) != (size_t)*size) {
      free(bytes);
      bytes = NULL;
    }
  }
  fclose(file);
  return bytes;
}

int main(int argc, char **argv) {
  const char *prefix = argc > 1 ? argv[1] : "utils_c_client";
  char *source = path(prefix, ".txt"), *packed = path(prefix, ".z"), *restored = path(prefix, ".back");
  char address[256] = "";
  long source_size = 0, restored_size = 0;
  char *original, *back;
  int line;
  FILE *file = fopen(source, "wb");
  if (file == NULL) return 2;
  for (line = 0; line < 2000; ++line) fprintf(file, "%d,%g\r\n", line, line * 0.25);
  fclose(file);

  expect(def(source, packed, 9) == kUtilsOk, "def at level 9");
  expect(inf(packed, restored) == kUtilsOk, "inf of what def wrote");
  original = contents(source, &source_size);
  back = contents(restored, &restored_size);
  expect(original != NULL && back != NULL && source_size == restored_size &&
             memcmp(original, back, (size_t)source_size) == 0,
         "the restored file equals the source");
  expect(def(source, packed, 10) == kUtilsStreamError, "def at level 10");
  expect(inf(source, restored) == kUtilsDataError, "inf of a text file");
  expect(MailAddress(address) == 1 && strchr(address, '@') != NULL, "MailAddress");
  free(original);
  free(back);
  free(source);
  free(packed);
  free(restored);
  return failures == 0 ? 0 : 1;
}
