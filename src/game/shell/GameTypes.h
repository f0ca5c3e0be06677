#pragma once

/// Declares every type content can name (the game's, the SDK stand-ins' and the engine's) to the
/// TypeRegistry. Programs call it before loading content; later calls do nothing.
void RegisterGameTypes();
