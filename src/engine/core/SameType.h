#pragma once

#include <typeinfo>

namespace engine {

/// Whether two type_info objects name the same type. The game is one linked program, so each
/// type has exactly one type_info object and comparing addresses is exact; the standard
/// comparison also compares the names when the addresses differ (for copies a shared library
/// may carry), which the hot loops that match component types cannot afford.
inline bool SameType(const std::type_info& a, const std::type_info& b) { return &a == &b; }

}  // namespace engine
