int Lower();

int Higher() { return Lower() + 1; }

// An interface with a pure virtual routine: under the sanitizers its object refers weakly to the C++ runtime's
// handler of a pure virtual call, a weak reference the check lets through.
struct Shape {
  virtual ~Shape();
  virtual int Corners() const = 0;
};
Shape::~Shape() = default;
