#pragma once

#include "app/Options.h"

/// Runs the game without a window at a fixed step until the limit, or until the game quits.
/// Returns the process exit status.
int RunHeadless(const Options& options);
