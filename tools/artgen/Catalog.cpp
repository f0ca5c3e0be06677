#include "Catalog.h"

#include "Hair.h"
#include "Outfits.h"
#include "Rig.h"

#include <string>

namespace art {

const std::vector<int>& wardrobeCounts() {
    static const std::vector<int> counts{16, 12, 10, 9, 8, 8, 14, 10, 10, 6, 7};
    return counts;
}

std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    for (int n = 0; n < rig::skinCount; ++n) {
        out.push_back({"Skin/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { rig::drawBody(c, n); }});
 out.push_back({"Skin/Hair/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { drawDefaultHair(c, n); }});
        out.push_back({"Skin/hand/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { rig::drawHands(c, n); }});
    }
    for (int n = 0; n < outfitCount; ++n) {
        out.push_back({"DressUP/0/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { drawOutfit(c, n); }});
    }
    for (int n = 0; n < hairStyleCount; ++n) {
        out.push_back({"DressUP/1/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { drawHairStyle(c, n); }});
    }
    return out;
}

void render(const Picture& picture, Canvas& canvas) {
    if (picture.draw) {
        picture.draw(canvas);
    }
}

}  // namespace art
