/*
 * Turns the routine's result into an exit status: 0 for 2, otherwise 1.
 */
namespace kv_higher {
int Routine();
}  // namespace kv_higher

int main() { return kv_higher::Routine() == 2 ? 0 : 1; }
