// A library whose only purpose is its run-time search path.
int runpath_probe(void) { return 0; }
