#pragma once

/// Gems that a won round pays for the draw `w` (2 to 5): 50 times w rounded to the nearest
/// whole number, a half going to the even neighbour (2.5 pays 100, 3.5 pays 200).
int WinReward(float w);
