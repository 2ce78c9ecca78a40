// The same name as three's class, with another layout.
struct Ruler {
  double from = 0, to = 1;
  double Marks() const { return to - from; }
};

// Three's inline function with another body.
inline int Half(int n) { return n >> 1; }
