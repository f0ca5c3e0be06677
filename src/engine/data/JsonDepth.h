#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// The deepest content files may nest arrays and objects; the loaders walk them recursively.
inline constexpr size_t kMaxJsonDepth = 256;

/// Whether the arrays and objects of the JSON text `text` nest no deeper than `maxDepth`
/// (brackets inside strings do not count). Malformed text is left to the parser.
bool JsonNestingWithin(std::string_view text, size_t maxDepth = kMaxJsonDepth);

}  // namespace engine
