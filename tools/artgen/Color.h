#pragma once

#include <cstdint>

namespace art {

/// A straight-alpha colour with channels in 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    /// A colour from 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
        return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    /// Linear blend towards `o` by t (0 = this, 1 = o), alpha included.
    constexpr Color mix(Color o, double t) const {
        return Color{r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    /// Towards white by t, alpha kept.
    constexpr Color lighter(double t) const { return mix(Color{1, 1, 1, a}, t); }
    /// Towards a deep tint of itself by t, alpha kept; keeps shadows coloured instead of grey.
    constexpr Color darker(double t) const {
        return mix(Color{r * 0.35, g * 0.28, b * 0.42, a}, t);
    }
    /// The same colour with another alpha.
    constexpr Color withAlpha(double alpha) const { return Color{r, g, b, alpha}; }
};

namespace palette {
inline constexpr Color white = Color::hex(0xFFFFFF);
inline constexpr Color black = Color::hex(0x000000);
inline constexpr Color ink = Color::hex(0x3A2340);  // the default outline: a deep plum reads softer than black
inline constexpr Color cream = Color::hex(0xFFF6E8);
inline constexpr Color pink = Color::hex(0xFF7EB6);
inline constexpr Color hotPink = Color::hex(0xF2428C);
inline constexpr Color blush = Color::hex(0xFFB3C7);
inline constexpr Color red = Color::hex(0xE8384F);
inline constexpr Color coral = Color::hex(0xFF7F66);
inline constexpr Color orange = Color::hex(0xFF9B3D);
inline constexpr Color gold = Color::hex(0xFFC93C);
inline constexpr Color yellow = Color::hex(0xFFE266);
inline constexpr Color lime = Color::hex(0xA8E05F);
inline constexpr Color mint = Color::hex(0x7FE0C0);
inline constexpr Color teal = Color::hex(0x27B5B0);
inline constexpr Color sky = Color::hex(0x7CC8FF);
inline constexpr Color blue = Color::hex(0x3D7BE8);
inline constexpr Color navy = Color::hex(0x25336B);
inline constexpr Color lavender = Color::hex(0xC3A6FF);
inline constexpr Color purple = Color::hex(0x8A4FD8);
inline constexpr Color plum = Color::hex(0x6B2D6E);
inline constexpr Color brown = Color::hex(0x8B5A3C);
inline constexpr Color tan = Color::hex(0xD9A066);
inline constexpr Color grey = Color::hex(0x9AA3B5);
inline constexpr Color silver = Color::hex(0xD5DCE6);
inline constexpr Color denim = Color::hex(0x4F77B8);
}  // namespace palette

}  // namespace art
