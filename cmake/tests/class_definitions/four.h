// The same name as three's class, with another layout.
struct Ruler {
  double from = 0, to = 1;
  double Marks() const { return to - from; }
};
