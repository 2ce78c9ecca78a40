// The class of the folder below, written again with another layout in that folder's namespace.
inline namespace kv_one {
struct PixelBlock {
  virtual ~PixelBlock() {}
  double left = 0, right = 0;
  int width = 3;
  int Rows() const { return width; }
};
}  // namespace kv_one

inline namespace kv_two {
int CountRows() {
  PixelBlock block;
  return block.Rows();
}
}  // namespace kv_two
