#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Picture;

/// A rectangle in target pixels, origin top-left, y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One thing to draw. Backends draw commands in list order.
struct DrawCommand {
    enum class Kind { Picture, Rect, Text };
    Kind kind = Kind::Rect;
    /// Destination in target pixels; `rotation` (degrees, counter-clockwise on screen) turns it
    /// about `pivot` (0..1 within the rect, from its top-left).
    PixelRect dest;
    float rotation = 0;
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    /// Kind::Picture: the picture and the part of it to draw (pixels; w == 0 means whole).
    std::shared_ptr<const Picture> picture;
    PixelRect source;
    /// Mirrored pictures (negative scale).
    bool flipX = false, flipY = false;
    /// Kind::Text.
    std::string text;
    std::string font;  // resource path of a TTF font; empty = the default font
    float fontSize = 32;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    /// Drawing is limited to `clip` when set (scroll views).
    bool clipped = false;
    PixelRect clip;
};

/// A frame's worth of drawing at a target size (the reference size 1080 x 1920 for screenshots,
/// the window's size on the desktop).
struct DrawList {
    int width = 1080, height = 1920;
    Color clearColor{0.96f, 0.92f, 0.95f, 1};
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

}  // namespace engine
