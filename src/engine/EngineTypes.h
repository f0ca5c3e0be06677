#pragma once

namespace engine {

/// Declares the engine's component and asset types to the TypeRegistry, so that scenes, templates
/// and assets can name them. Call it before loading content; later calls do nothing.
void RegisterEngineTypes();

}  // namespace engine
