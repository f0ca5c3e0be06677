#pragma once

#include <string>

#include "app/Options.h"

/// Sets the game up as the options say: roots, random seed, data directory and preference
/// store, the scene factory and build list. Returns false (message logged) when it cannot.
bool BootGame(const Options& options);
/// Loads the first scene (the splash scene, or --scene with the persistent objects first).
bool LoadFirstScene(const Options& options);
/// Frees every scene and closes the preference store.
void ShutdownGame();

/// The build list: index 0 the splash scene, 1 the main menu, 2 the gameplay scene.
inline const char* const kSplashScene = "Splash";
inline const char* const kPersistentTemplate = "Persistent";
