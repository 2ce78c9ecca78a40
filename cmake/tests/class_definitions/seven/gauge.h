// A header-only class and an inline function at global scope, of the same file name, line and layout as six's
// but with other inline bodies.
struct Gauge {
  int n = 2;
  int Marks() const { return n + 1; }
};

inline int GaugeMarks(int n) { return Gauge{n}.Marks() - 1; }
