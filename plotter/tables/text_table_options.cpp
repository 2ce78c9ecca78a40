#include "tables/text_table_options.h"

TextTableOptions &kv_TextTableOptions() {
  static TextTableOptions options;
  return options;
}
