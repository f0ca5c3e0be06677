#pragma once

#include <string>
#include <vector>

namespace engine {

/// Which characters the game's fonts can draw. Labels draw with the default font and, for a
/// character it lacks, with the first fallback font that has it; a character that no font has
/// is drawn as nothing. Thread-safe; the fonts are read once, on first use.
class FontCoverage {
public:
    /// The font every label draws with.
    static const char* DefaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }
    /// The fonts that fill in what the default font lacks, in the order they are tried.
    static const std::vector<std::string>& FallbackFontFiles();

    /// Whether some font of the game has a glyph for `codepoint` (any printable one when no font
    /// can be read at all).
    static bool CanDraw(char32_t codepoint);
    /// Whether `codepoint` belongs to the emoji and pictograph blocks, which need colour fonts.
    static bool IsEmoji(char32_t codepoint);
};

}  // namespace engine
