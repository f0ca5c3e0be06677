#pragma once

#include "sdk/haptics/Haptics.h"

/// The game's one entry for haptics: asks the haptics library for `kind` unless vibration is
/// switched off (VibratePref 1).
void PlayHaptic(HapticTypes kind);
