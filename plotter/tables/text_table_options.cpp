#include "tables/text_table_options.h"

namespace {

constinit TextTableOptions g_TextTableOptions{};

}  // namespace

TextTableOptions &kv_TextTableOptions() { return g_TextTableOptions; }
