// RecordPointer<T>: a pointer field of the document record whose constness follows the record's. Read through a
// const record it gives const T, so a routine handed `const PlotDocument &` cannot write the data blocks the record
// points to; a writable record gives T. The constness is the type's: a RecordPointer is copied only from a writable
// one, so a copy of a const record's pointer (`auto y = doc.YData;`, a lambda's capture) or of the const record itself
// (`PlotDocument copy = doc;`) does not compile, and a const one takes it as `RecordPointer<const T>`. It stays a
// plain pointer in every other way (trivially copyable, zero when the record is zero-filled, compared and converted as
// one), so a writable record is still copied and cleared whole. Like a raw pointer, a default-made one holds no value
// until it is set.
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
  // Copied from a writable one only: a const one's copy would hand out its block writable.
  RecordPointer(RecordPointer &) = default;
  RecordPointer(RecordPointer &&) = default;
  RecordPointer &operator=(RecordPointer &) = default;
  RecordPointer &operator=(RecordPointer &&) = default;
  // A pointer to const blocks, from any one.
  template <typename U>
      requires std::is_same_v<const U, T> && (!std::is_same_v<U, T>)RecordPointer(const RecordPointer<U> &other)
      : pointer_(other.get()) {}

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
static_assert(!std::is_constructible_v<RecordPointer<double>, const RecordPointer<double> &> &&
              std::is_constructible_v<RecordPointer<const double>, const RecordPointer<double> &>);

}  // namespace kv_documents

#endif
