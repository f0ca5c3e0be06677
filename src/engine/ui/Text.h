#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignCodec.h"

namespace engine {

/// A text label drawn in its widget's rectangle. `font` is a font file the front end resolves;
/// empty means the default face (DejaVu Sans Bold). `fontSize` is in canvas units.
class Text final : public Graphic {
public:
    Text() { color_ = {0.196f, 0.196f, 0.196f, 1}; }

    static void Describe(TypeBuilder<Text>& type);

    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    void SetText(const std::string& value) { text_ = value; }
    const std::string& font() const { return font_; }
    void font(std::string path) { font_ = std::move(path); }
    float fontSize() const { return fontSize_; }
    void fontSize(float size) { fontSize_ = size; }
    TextAlign alignment() const { return alignment_; }
    void alignment(TextAlign align) { alignment_ = align; }
    /// Whether long lines wrap at the rectangle's width.
    bool wrap() const { return wrap_; }
    void wrap(bool on) { wrap_ = on; }

    void Draw(const WidgetNode& node, DrawList& list) const override;

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 40;
    TextAlign alignment_ = TextAlign::MiddleCenter;
    bool wrap_ = true;
};

}  // namespace engine
