// A header-only class at global scope: at -O2 its members are inlined and emit no symbol.
struct Ruler {
  int marks = 4;
  int Marks() const { return 2 * marks; }
};

// An inline function at global scope that four writes with another body.
inline int Half(int n) { return n / 2; }
