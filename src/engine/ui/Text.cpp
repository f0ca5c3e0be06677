/*
 * Turns the label into a single text command, or into none when the string is empty, the effective
 * colour has no alpha left or the node emits no command.
 */
#include "engine/ui/Text.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/WidgetWalk.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("wrap", &Text::wrap_)
        .Method("SetText", &Text::SetText);
}

void Text::Draw(const WidgetNode& node, DrawList& list) const {
    if (text_.empty()) return;
    const Color color = EffectiveColor(node.alpha);
    if (color.a <= 0) return;
    if (DrawCommand* cmd = node.Emit(node.rect, list)) {
        cmd->kind = DrawCommand::Kind::Text;
        cmd->text = text_;
        cmd->font = font_;
        // The node converts the size from canvas units, so the text scales with its widget.
        cmd->fontSize = node.PixelSize(fontSize_);
        cmd->align = alignment_;
        cmd->wrap = wrap_;
        cmd->color = color;
    }
}
}  // namespace engine
