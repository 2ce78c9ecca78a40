int Higher();  // written by hand: no header of the higher folder is in reach

int Lower() { return 1; }

int LowerCallingUp() { return Higher(); }
