#pragma once

#include "app/Options.h"

/// --simulate-wheel N: builds the reward wheel from its template, runs its diagnostic pick N
/// times and prints the report. Returns the process exit status.
int RunWheelSimulation(const Options& options);

/// The panel template the simulation takes the wheel's sections from.
inline const char* const kWheelTemplate = "Wheel";
