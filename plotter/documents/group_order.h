// The order the values of a one-dimensional group are kept in.
#ifndef KORVEX_DOCUMENTS_GROUP_ORDER_H
#define KORVEX_DOCUMENTS_GROUP_ORDER_H

#include <cstddef>

inline namespace kv_documents {

// Puts the values in ascending order in place: the finite values between the negative and the positive
// infinities, any NaN after them all.
void kv_SortGroup(double *values, size_t count);

}  // namespace kv_documents

#endif
