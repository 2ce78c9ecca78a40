/* Lets other files call Higher(), whose result is one above Lower()'s. */
int Higher();
