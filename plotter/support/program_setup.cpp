/*
 * Keeps one setup object; references from kv_Setup see each later hand-down.
 */
#include "support/program_setup.h"

inline namespace kv_support {

namespace {

ProgramSetup setup;

}  // namespace

const ProgramSetup &kv_Setup() { return setup; }

void kv_HandDownSetup(const ProgramSetup &given) { setup = given; }

}  // namespace kv_support
