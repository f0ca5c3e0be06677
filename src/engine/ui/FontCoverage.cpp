#include "engine/ui/FontCoverage.h"

#include <fstream>
#include <iterator>
#include <memory>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {
namespace {

struct CharacterMap {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

std::unique_ptr<CharacterMap> Read(const std::string& file) {
    auto font = std::make_unique<CharacterMap>();
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) return nullptr;
    return font;
}

/// The readable fonts, default first; built once (a function-local static is thread-safe).
const std::vector<std::unique_ptr<CharacterMap>>& Fonts() {
    static const auto fonts = [] {
        std::vector<std::unique_ptr<CharacterMap>> out;
        if (auto font = Read(FontCoverage::DefaultFontFile())) out.push_back(std::move(font));
        for (const std::string& file : FontCoverage::FallbackFontFiles())
            if (auto font = Read(file)) out.push_back(std::move(font));
        return out;
    }();
    return fonts;
}

}  // namespace

const std::vector<std::string>& FontCoverage::FallbackFontFiles() {
    // Droid Sans Fallback: Chinese, Japanese and Korean in one small font.
    static const std::vector<std::string> files = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
    return files;
}

bool FontCoverage::CanDraw(char32_t codepoint) {
    if (codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0)) return false;
    // With no font to ask (a build without the system fonts), typing is not shut off.
    if (Fonts().empty()) return true;
    for (const auto& font : Fonts())
        if (stbtt_FindGlyphIndex(&font->info, static_cast<int>(codepoint)) != 0) return true;
    return false;
}

bool FontCoverage::IsEmoji(char32_t codepoint) {
    return (codepoint >= 0x1F000 && codepoint <= 0x1FAFF)      // pictographs, emoticons, flags, skin tones
           || codepoint == 0x200D                              // the joiner that builds emoji sequences
           || (codepoint >= 0xFE00 && codepoint <= 0xFE0F)     // variation selectors (emoji style)
           || (codepoint >= 0xE0020 && codepoint <= 0xE007F);  // tag characters of flag sequences
}

}  // namespace engine
