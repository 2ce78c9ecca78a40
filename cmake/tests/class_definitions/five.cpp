#include "one.h"

inline namespace kv_five {
int Count() {
  kv_one::Counter counter;
  counter.Next();
  return counter.Next() + kv_one::CountRows();
}
}  // namespace kv_five
