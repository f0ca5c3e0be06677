#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// The code points of UTF-8 `text`; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
/// `codepoints` as UTF-8.
std::string Encode(std::u32string_view codepoints);
/// Whether `c` is Unicode white space (the no-break spaces included).
bool IsWhiteSpace(char32_t c);
/// `text` without its leading and trailing Unicode white space.
std::u32string Trim(std::u32string_view text);

}  // namespace engine::utf8
