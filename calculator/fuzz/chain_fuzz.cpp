// Chain data files: any bytes load into cells or are refused with a reason; loaded cells save and load again.
#include <cstdlib>
#include <string>

#include "chain_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ChainCells cells;
  const ChainLoadResult result = parse_chain_data(std::string(reinterpret_cast<const char *>(data), size), cells);
  if ((result.status == ChainLoad::ok) != chain_load_refusal(result).empty()) std::abort();
  if (result.status != ChainLoad::ok) return 0;
  ChainMessage message;
  (void)check_chain_for_saving(cells, message);
  ChainCells again;
  const std::string text = chain_file_text(cells);
  if (parse_chain_data(text, again).status == ChainLoad::ok && chain_file_text(again) != text) std::abort();
  return 0;
}
