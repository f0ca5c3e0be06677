#pragma once

namespace engine {

class Canvas;
struct DrawList;

/// Appends the draw commands of a canvas's widgets, in hierarchy order (children over their
/// parents), with group alphas and scroll clips applied.
void DrawCanvas(Canvas& canvas, DrawList& list);

}  // namespace engine
