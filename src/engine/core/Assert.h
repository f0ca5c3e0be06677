#pragma once

#include <string_view>

namespace engine {

/// What a broken engine invariant does: abort with the message (tests and debug builds) or log
/// an error and go on (release builds, where the caller then takes its safe way out).
class Assertions {
public:
    /// Whether a failed ENGINE_ASSERT aborts. On by default in debug builds; tests switch it on.
    static void SetFatal(bool fatal);
    static bool fatal();
    /// Reports a failed check of `condition` at `file`:`line`.
    static void Fail(std::string_view condition, std::string_view message, const char* file, int line);
};

}  // namespace engine

/// Checks an invariant the engine relies on (a live handle, a component of the scene being
/// run). Evaluates to `condition`, so a release build can still refuse the call.
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? true : (::engine::Assertions::Fail(#condition, message, __FILE__, __LINE__), false))
