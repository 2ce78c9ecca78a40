// A header-only class and an inline function at global scope, of the same file name, line and layout as seven's
// but with other inline bodies.
struct Gauge {
  int n = 2;
  int Marks() const { return 2 * n; }
};

inline int GaugeMarks(int n) { return Gauge{n}.Marks() + 1; }
