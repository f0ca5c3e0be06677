#pragma once

#include "app/Options.h"

/// What `styleduel` prints, with exit status 2, when it cannot open a window.
inline const char* const kNoDisplayMessage =
    "styleduel: there is no display to open the game window on; run it with --headless to play without one.";

/// Runs the game in the desktop window in real time until the window closes, the game quits
/// or --quit-after passes. Returns the process exit status (2 without a display).
int RunWindowed(const Options& options);
