/*
 * Builds the full list of pictures as paths, sizes and deferred draw calls, so listing them
 * renders nothing. Skins come first, then worn items, their buttons and the avatars, after which
 * the scenery and UI code append their own entries to the same vector. The worn and button loops
 * share one table of counts, so each worn item has a matching button.
 */
#include "Catalog.h"

#include "Hair.h"
#include "Outfits.h"
#include "Accessories.h"
#include "Makeup.h"
#include "Cards.h"
#include "Scenery.h"
#include "Ui.h"
#include "Rig.h"

#include <string>

namespace art {

const std::vector<int>& wardrobeCounts() {
    // The position in this list is the category number used in the paths, so reordering it renames
    // resources. Entries 2 to 6 repeat the counts declared in Accessories.h and must change with
    // them.
    static const std::vector<int> counts{16, 12, 10, 9, 8, 8, 14, 10, 10, 6, 7};
    return counts;
}

std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    for (int n = 0; n < rig::skinCount; ++n) {
        // The index is captured by value because the callback runs after the loop variable is
        // gone.
        out.push_back({"Skin/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { rig::drawBody(c, n); }});
 out.push_back({"Skin/Hair/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { drawDefaultHair(c, n); }});
        out.push_back({"Skin/hand/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { rig::drawHands(c, n); }});
        out.push_back({"Skin/Blink/" + std::to_string(n), rig::W, rig::H, [n](Canvas& c) { rig::drawClosedEyes(c, n); }});
    }
    using Drawer = void (*)(Canvas&, int);
    // Indexed by category in parallel with wardrobeCounts(); a count without a drawer here would
    // read past the end.
    static const Drawer drawers[] = {drawOutfit, drawHairStyle, drawShoes, drawBag, drawNecklace, drawEarrings,
                                     drawHeadwear, drawLips, drawEyeShadow, drawBlush, drawLashes};
    for (int c = 0; c < static_cast<int>(wardrobeCounts().size()); ++c) {
        for (int n = 0; n < wardrobeCounts()[c]; ++n) {
            Drawer d = drawers[c];
            out.push_back({"DressUP/" + std::to_string(c) + "/" + std::to_string(n), rig::W, rig::H,
                           [d, n](Canvas& canvas) { d(canvas, n); }});
        }
    }
    for (int c = 0; c < static_cast<int>(wardrobeCounts().size()); ++c) {
        for (int n = 0; n < wardrobeCounts()[c]; ++n) {
            out.push_back({"Btn/" + std::to_string(c) + "/" + std::to_string(n), buttonSize, buttonSize,
                           [c, n](Canvas& canvas) { drawItemButton(canvas, c, n); }});
        }
    }
    for (int n = 0; n < avatarCount; ++n) {
        out.push_back({"Avatar/" + std::to_string(n), avatarSize, avatarSize, [n](Canvas& c) { drawAvatar(c, n); }});
    }
    addSceneryPictures(out);
    addUiPictures(out);
    return out;
}

void render(const Picture& picture, Canvas& canvas) {
    // Calling an empty std::function throws, so a picture without a drawer leaves the canvas
    // untouched.
    if (picture.draw) {
        picture.draw(canvas);
    }
}

}  // namespace art
