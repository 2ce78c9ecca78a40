/* Returns the constant 1 and neither reads nor changes any state. */
int folder_routine(void) { return 1; }
