#pragma once

#include "Catalog.h"

#include <vector>

namespace art {

/// Appends the interface pictures: icons, buttons, panels, category tabs, stars, the wheel, the
/// reward bar, the versus art, notices, the splash, particle sprites, decorations.
void addUiPictures(std::vector<Picture>& out);

}  // namespace art
