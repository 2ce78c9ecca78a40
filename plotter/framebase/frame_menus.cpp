/*
 * Holds the one menu record, empty at start, shared by reference.
 */
#include "framebase/frame_menus.h"

inline namespace kv_framebase {

namespace {

constinit FrameMenus g_FrameMenus{};

}  // namespace

FrameMenus &kv_FrameMenus() { return g_FrameMenus; }

}  // namespace kv_framebase
