// Ten's classes of one name with other layouts.
inline namespace kv_documents {
struct ProbeSharedD2 {
  virtual ~ProbeSharedD2() {}
  double left = 0;
  int width = 3;
};
}  // namespace kv_documents

struct ProbeSharedPanel {
  double height = 1;
  int rows = 4;
  int Rows() const { return rows; }
};
