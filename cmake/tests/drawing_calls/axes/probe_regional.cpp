// A drawing folder's routine that hands its file's settings out writable.
#include "axes/probe_regional.h"

inline namespace kv_axes {

RegionalSettings &kv_ChangeRegional() {
  static RegionalSettings settings = {"/"};
  return settings;
}

}  // namespace kv_axes
