#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace software {

/// A rendered glyph: an 8-bit coverage bitmap and where it sits relative to the pen on the
/// baseline (pixels, y down).
struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;
};

struct FontFile;
class FontCache;

/// One font at one pixel size (the em square maps to `pixelSize` pixels). A character the font
/// lacks comes from the first fallback font that has it, and is drawn as nothing (no advance)
/// when none has it. Glyphs are rendered on first use and kept.
class FontFace {
public:
    FontFace(const FontFile& file, FontCache& cache, float pixelSize);
    float ascent() const { return ascent_; }
    /// Below the baseline, as a positive distance.
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }
    const Glyph& GlyphFor(char32_t codepoint);
    /// The kerning adjustment between two code points in pixels (usually 0 or negative).
    float Kerning(char32_t left, char32_t right) const;

private:
    std::unique_ptr<Glyph> RenderFromFirstFontWith(char32_t codepoint) const;

    const FontFile& file_;
    FontCache& cache_;  // holds the fallback fonts, read on the first character the font lacks
    float pixelSize_ = 0;
    float scale_ = 1, ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    bool hasKerning_ = false;
    std::vector<std::unique_ptr<Glyph>> ascii_;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_;
    // Kerning lookups walk the font's tables; labels ask for the same pairs every frame.
    mutable std::unordered_map<uint64_t, float> kerning_;
};

/// Loaded TrueType fonts and their faces per size. A font is named by a file path, by a
/// resource path (with or without ".ttf"), or left empty for the default font; one that cannot
/// be loaded falls back to the default, with one warning.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The face of `font` at `pixelSize` (rounded to half pixels); null only when not even the
    /// default font can be read. Valid until the next call that adds a face.
    FontFace* Face(const std::string& font, float pixelSize);

    /// The font used when a command names none.
    static const char* DefaultFontFile();

private:
    friend class FontFace;
    const std::vector<const FontFile*>& Fallbacks();

    const FontFile* File(const std::string& font);
    const FontFile* Load(const std::string& file);

    std::unordered_map<std::string, std::unique_ptr<FontFile>> files_;  // null: failed to load
    std::unordered_map<std::string, const FontFile*> resolved_;
    std::map<std::pair<const FontFile*, int>, std::unique_ptr<FontFace>> faces_;
    std::vector<const FontFile*> fallbacks_;
    bool fallbacksLoaded_ = false;
};

}  // namespace software
