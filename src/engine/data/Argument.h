#pragma once

#include <string>
#include <variant>

namespace engine {

/// The one argument a scene-wired operation may take.
using Argument = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

}  // namespace engine
