#include "engine/ui/WidgetRenderer.h"

#include "engine/ui/WidgetWalk.h"

namespace engine {

void DrawCanvas(Canvas& canvas, DrawList& list) {
    WalkCanvas(canvas, [&list](const WidgetNode& node) {
        // Nothing below a fully transparent group or an empty clip can show.
        if (node.alpha <= 0) return false;
        if (node.clipped && (node.clip.width <= 0 || node.clip.height <= 0)) return false;
        if (node.graphic) node.graphic->Draw(node, list);
        return true;
    });
}

}  // namespace engine
