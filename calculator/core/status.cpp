/*
 * Starts as "Ready", the text load_stage_list compares against to notice warnings.
 */
#include "status.h"

std::string status_text = "Ready";
