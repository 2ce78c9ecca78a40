[[gnu::weak]] int Higher();  // a weak prototype: --no-undefined alone lets it link

int WeakLowerCallingUp() { return Higher(); }
