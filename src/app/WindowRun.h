#pragma once

#include "app/Options.h"

/// What `styleduel` prints, with exit status 2, when it cannot open a window.
inline const char* const kNoDisplayMessage =
    "styleduel: the game window needs a desktop, and there is no display here.\n"
    "  To play in a browser instead: make serve-web, then open the address it prints.\n"
    "  To watch rounds play by themselves: build/styleduel --autoplay 3";

/// Runs the game in the desktop window in real time until the window closes, the game quits
/// or --quit-after passes. Returns the process exit status (2 without a display).
int RunWindowed(const Options& options);
