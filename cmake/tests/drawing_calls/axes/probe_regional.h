// Settings of a drawing folder's file and their writable accessor.
inline namespace kv_axes {

struct RegionalSettings {
  char DateSeparator[2];
};

RegionalSettings &kv_ChangeRegional();

}  // namespace kv_axes
