#pragma once

#include "app/Options.h"

/// Runs the game in the browser page, one step per animation frame, until the page closes.
/// With --script or --autoplay it runs like the headless front end (a fixed --dt step, several
/// steps per animation frame) and reports its exit status to the page when it ends. Returns at
/// once; the browser drives the frames.
int RunInPage(const Options& options);
/// Tells the page that a run that needs no frames (--print-prefs) ended with `status`;
/// returns it.
int ReportToPage(int status);
