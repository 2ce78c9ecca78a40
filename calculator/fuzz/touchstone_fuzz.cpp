// Touchstone files: any bytes read to a point list of finite, rising frequencies, or to a refusal.
#include <cmath>
#include <cstdlib>

#include "scratch_file.h"
#include "touchstone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string path = scratch_file("fuzz.s2p");
  write_scratch(path, data, size);
  s2p_unit = s2p_in_db = s2p_in_ri = 0;
  const int result = leggi_s2p(path.c_str());
  if (result < 0 || result > 2) std::abort();
  int points = 0;
  double previous = -1;
  for (const S2pPoint *p = s2p_start; p != nullptr; p = p->next, ++points) {
    if (!std::isfinite(p->freq) || p->freq <= previous) std::abort();
    previous = p->freq;
  }
  if ((result == 0) != (points == 0) || (result != 0 && points != s2p_count)) std::abort();
  free_s2p();
  (void)getgainfromfile(path);
  return 0;
}
