#pragma once

#include <filesystem>
#include <string>

#include "app/Options.h"

/// The data directory the options name (--data-dir, else the default).
std::filesystem::path DataDirectory(const Options& options);
/// Claims the data directory for this process for the rest of its life. False (message on
/// stderr) when another game holds it; a folder that cannot hold the lock file is used unclaimed.
bool ClaimDataFolder(const Options& options);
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
