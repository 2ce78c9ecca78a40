/*
 * Builds on the lower folder's routine: when Lower() returns 1, Higher() returns 2.
 */
#include "higher/higher.h"
#include "lower/own.h"

int Higher() { return Lower() + 1; }
