/*
 * Holds the one set of table options that callers read and change through a shared reference.
 */
#include "tables/text_table_options.h"

inline namespace kv_tables {

namespace {

constinit TextTableOptions g_TextTableOptions{};

}  // namespace

TextTableOptions &kv_TextTableOptions() { return g_TextTableOptions; }

}  // namespace kv_tables
