/*
 * Counts open brackets in one pass without recursion, so that depth can be checked before text
 * reaches code that recurses.
 */
#include "engine/data/JsonDepth.h"

#include <cstring>

namespace engine {

bool JsonNestingWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char c = *at++;
        if (c == '"') {
            // Strings are most of a content file: jump from quote to quote, skipping escaped ones.
            for (;;) {
                const char* quote = static_cast<const char*>(std::memchr(at, '"', static_cast<size_t>(end - at)));
                // An unterminated string leaves no further brackets to count; the parser reports
                // it.
                if (!quote) return true;
                size_t backslashes = 0;
                while (quote - backslashes > at && quote[-1 - static_cast<std::ptrdiff_t>(backslashes)] == '\\')
                    ++backslashes;
                at = quote + 1;
                // An odd run of backslashes escapes the quote, so the string goes on; an even run
                // is only escaped backslashes.
                if (backslashes % 2 == 0) break;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace engine
