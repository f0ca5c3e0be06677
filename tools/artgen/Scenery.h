#pragma once

#include "Catalog.h"

#include <vector>

namespace art {

inline constexpr int locationCount = 6;
inline constexpr int cityCount = 5;
inline constexpr int cityGroupSize = 3;

/// Appends the battle locations ("Maps/n" cards and "BG/n" gameplay backgrounds, one pair per
/// location), the cities ("City/n") and each city's picture group ("CityGroup/n/k").
void addSceneryPictures(std::vector<Picture>& out);

}  // namespace art
