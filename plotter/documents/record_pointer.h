// RecordPointer<T>: a pointer field of the document record whose constness follows the record's. Read through a
// const record it gives const T, so a routine handed `const PlotDocument &` cannot write the data blocks the record
// points to; a writable record gives T. It stays a plain pointer in every other way (trivially copyable, zero when
// the record is zero-filled, compared and converted as one), so the record is still copied and cleared whole.
// Like a raw pointer, a default-made one holds no value until it is set.
#ifndef KORVEX_DOCUMENTS_RECORD_POINTER_H
#define KORVEX_DOCUMENTS_RECORD_POINTER_H

#include <cstddef>
#include <type_traits>

inline namespace kv_documents {

template <typename T>
class RecordPointer {
 public:
  RecordPointer() = default;
  RecordPointer(T *pointer) : pointer_(pointer) {}
  RecordPointer(std::nullptr_t) : pointer_(nullptr) {}

  T *get() { return pointer_; }
  const T *get() const { return pointer_; }
  operator T *() { return pointer_; }
  operator const T *() const { return pointer_; }
  T *operator->() { return pointer_; }
  const T *operator->() const { return pointer_; }

 private:
  T *pointer_;
};

static_assert(std::is_trivial_v<RecordPointer<double>> && std::is_standard_layout_v<RecordPointer<double>>);

}  // namespace kv_documents

#endif
