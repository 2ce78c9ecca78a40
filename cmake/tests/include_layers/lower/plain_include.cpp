/*
 * Supplies the constant 1 on which Higher() builds its result.
 */
#include "lower/own.h"

int Lower() { return 1; }
