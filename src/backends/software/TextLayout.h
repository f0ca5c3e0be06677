#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace software {

/// The code points of UTF-8 `text`; malformed bytes become U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view text);

/// One line of laid-out text: code points [begin, end) of the decoded text and their width.
struct TextLine {
    size_t begin = 0, end = 0;
    float width = 0;
};

/// How far the pen moves for `current` after `previous` (0 at the start of a line), kerning
/// included, in pixels.
using AdvanceFunction = std::function<float(char32_t previous, char32_t current)>;

/// Breaks `text` into lines: always at '\n'; with `wrap`, also at spaces so that a line is no
/// wider than `maxWidth` (the spaces at a break belong to no line, and a word wider than a whole
/// line is split between its characters). Line widths leave out trailing spaces.
std::vector<TextLine> BreakLines(const std::u32string& text, float maxWidth, bool wrap, const AdvanceFunction& advance);

}  // namespace software
