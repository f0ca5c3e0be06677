/*
 * Finds and loads TrueType fonts, rasterises their glyphs with stb_truetype and keeps the results.
 * Face turns a font name into a loaded file through File and Load, then returns a face for that
 * file and a size rounded to half pixels. The face renders a glyph when it is first asked for, and
 * turns to the cache's fallback fonts when its own file lacks the character. Loaded files stay for
 * the cache's lifetime, but faces may be dropped together, so a pointer from Face must not be kept
 * across later calls to it.
 */
#include "backends/software/FontCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FontCoverage.h"

namespace software {

// `info` points into `bytes`, so the bytes must stay unchanged and alive as long as the font is
// used.
struct FontFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

// Sizes come from layouts scaled to the window, so they vary freely; past this many faces the
// cache starts over rather than growing without end.
constexpr size_t kMaxFaces = 64;

std::unique_ptr<Glyph> Render(const stbtt_fontinfo& info, float scale, int index) {
    auto glyph = std::make_unique<Glyph>();
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    glyph->advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, keeps its advance but has no size and no coverage.
    if (x1 > x0 && y1 > y0) {
        glyph->width = x1 - x0;
        glyph->height = y1 - y0;
        glyph->left = x0;
        glyph->top = y0;
        glyph->coverage.assign(static_cast<size_t>(glyph->width) * glyph->height, 0);
        stbtt_MakeGlyphBitmap(&info, glyph->coverage.data(), glyph->width, glyph->height, glyph->width, scale, scale,
                              index);
    }
    return glyph;
}

}  // namespace

FontFace::FontFace(const FontFile& file, FontCache& cache, float pixelSize)
    : file_(file), cache_(cache), pixelSize_(pixelSize), ascii_(128) {
    // The pixel size is that of the em square, not of ascent plus descent.
    scale_ = stbtt_ScaleForMappingEmToPixels(&file.info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&file.info, &ascent, &descent, &gap);
    ascent_ = ascent * scale_;
    // The font gives descent as a negative number below the baseline; it is stored positive. With
    // ascent 1900, descent -500, gap 0 and scale 0.01, descent_ is 5 and lineHeight_ is 24.
    descent_ = -descent * scale_;
    lineHeight_ = (ascent - descent + gap) * scale_;
    hasKerning_ = file.info.kern != 0 || file.info.gpos != 0;
}

const Glyph& FontFace::GlyphFor(char32_t codepoint) {
    auto& slot = codepoint < 128 ? ascii_[codepoint] : others_[codepoint];
    // Blank results for characters no font has are stored too, so the search through the fonts is
    // not repeated.
    if (!slot) slot = RenderFromFirstFontWith(codepoint);
    return *slot;
}

std::unique_ptr<Glyph> FontFace::RenderFromFirstFontWith(char32_t codepoint) const {
    const int cp = static_cast<int>(codepoint);
    // Index 0 means that the font lacks the character.
    if (int index = stbtt_FindGlyphIndex(&file_.info, cp)) return Render(file_.info, scale_, index);
    for (const FontFile* fallback : cache_.Fallbacks()) {
        // Fonts differ in units per em, so the fallback gets a scale of its own for the same pixel
        // size.
        if (int index = stbtt_FindGlyphIndex(&fallback->info, cp))
            return Render(fallback->info, stbtt_ScaleForMappingEmToPixels(&fallback->info, pixelSize_), index);
    }
    // No font has it: the font's own "missing" box would only say so; draw nothing instead.
    return std::make_unique<Glyph>();
}

float FontFace::Kerning(char32_t left, char32_t right) const {
    // A left character of 0 stands for no character before this one.
    if (!hasKerning_ || left == 0) return 0;
    // The pair is packed with left in the upper half: 'A' and 'V' give 0x0000004100000056.
    uint64_t key = static_cast<uint64_t>(left) << 32 | right;
    auto found = kerning_.find(key);
    if (found != kerning_.end()) return found->second;
    float value = stbtt_GetCodepointKernAdvance(&file_.info, static_cast<int>(left), static_cast<int>(right)) * scale_;
    kerning_.emplace(key, value);
    return value;
}

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

const char* FontCache::DefaultFontFile() { return engine::FontCoverage::DefaultFontFile(); }

const std::vector<const FontFile*>& FontCache::Fallbacks() {
    if (!fallbacksLoaded_) {
        // Set before loading, so fallback files that fail are left out and not tried again.
        fallbacksLoaded_ = true;
        for (const std::string& file : engine::FontCoverage::FallbackFontFiles())
            if (const FontFile* font = Load(file)) fallbacks_.push_back(font);
    }
    return fallbacks_;
}

const FontFile* FontCache::Load(const std::string& file) {
    auto found = files_.find(file);
    if (found != files_.end()) return found->second.get();
    auto font = std::make_unique<FontFile>();
    std::ifstream in(file, std::ios::binary);
    if (in) font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty or unreadable file gets -1, which keeps stb_truetype from looking into an empty
    // buffer.
    int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) font.reset();
    // A failed load is stored as null, so later requests do not read the file again. Moving the
    // pointer leaves the FontFile, and the bytes `info` points to, where they are.
    return (files_[file] = std::move(font)).get();
}

// Tries the name as a path, then as a resource, then the default font. The outcome is remembered
// by name, so a missing font is warned about once.
const FontFile* FontCache::File(const std::string& font) {
    auto known = resolved_.find(font);
    if (known != resolved_.end()) return known->second;
    const FontFile* file = nullptr;
    if (!font.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(font, ec)) file = Load(font);
        if (!file) {
            bool hasExtension = font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0;
            if (auto path = engine::Resources::FileFor(font, hasExtension ? "" : ".ttf");
                path && std::filesystem::is_regular_file(*path, ec))
                file = Load(path->string());
        }
        if (!file) engine::Log::Warning("font " + font + " cannot be read; drawing with the default font");
    }
    if (!file) file = Load(DefaultFontFile());
    if (!file && font.empty())
        engine::Log::Error(std::string("the default font ") + DefaultFontFile() + " cannot be read; text is not drawn");
    resolved_[font] = file;
    return file;
}

FontFace* FontCache::Face(const std::string& font, float pixelSize) {
    const FontFile* file = File(font);
    if (!file) return nullptr;
    // Rounding to half pixels lets close sizes share a face: 12.3 becomes 25 halves, or 12.5
    // pixels. The smallest face is half a pixel.
    int halfPixels = std::max(1, static_cast<int>(std::lround(pixelSize * 2)));
    // Keyed by file and not by name, so names that resolve to the same file share their faces.
    auto key = std::make_pair(file, halfPixels);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    if (faces_.size() >= kMaxFaces) faces_.clear();
    auto face = std::make_unique<FontFace>(*file, *this, halfPixels * 0.5f);
    return (faces_[key] = std::move(face)).get();
}

}  // namespace software
