int Lower();

int Higher() { return Lower() + 1; }

namespace kv_higher {
int Routine() { return Higher(); }
}  // namespace kv_higher
