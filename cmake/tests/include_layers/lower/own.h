/* Lets the higher folder call Lower() without seeing its body. */
int Lower();
