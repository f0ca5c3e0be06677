#pragma once

namespace engine {

struct DrawList;

/// Builds the frame's draw list at the screen's size: the main camera's background, the world
/// drawables through the main camera (by sorting order, then hierarchy order), then every root
/// canvas (by sorting order) with its widgets. Lays the canvases out first.
void RenderFrame(DrawList& list);

}  // namespace engine
