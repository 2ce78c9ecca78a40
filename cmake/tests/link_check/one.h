namespace kv_one {
[[gnu::noinline]] inline int Twice(int v) { return 2 * v; }  // the lower folder's inline code, defined where used
}  // namespace kv_one
