// A class of the documents folder's namespace, written by this folder, which is not that folder, with an inline
// virtual destructor; and a header-only class at global scope. Eleven writes both again with other layouts.
inline namespace kv_documents {
struct ProbeSharedD2 {
  virtual ~ProbeSharedD2() {}
  int width = 1;
};
}  // namespace kv_documents

struct ProbeSharedPanel {
  int rows = 2;
  int Rows() const { return rows; }
};
