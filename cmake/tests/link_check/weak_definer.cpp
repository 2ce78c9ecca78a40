[[gnu::weak]] int Higher() { return 0; }  // a weak definition: the higher folder's definition wins at the link

int WeakDefinerCallingUp() { return Higher(); }
