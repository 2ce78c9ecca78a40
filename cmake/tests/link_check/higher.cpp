int Lower();

int Higher() { return Lower() + 1; }
