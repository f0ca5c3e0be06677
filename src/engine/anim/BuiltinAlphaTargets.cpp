// The renderers and widgets that animations fade, until they implement AlphaTarget themselves
// (AlphaTarget wins over these where both apply).
#include "engine/anim/AlphaTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The constant exists for its initialiser, which registers the accessors during static
// initialisation, with no call from elsewhere. This object file therefore has to be linked into
// the program for these classes to be fadeable.
const bool registered = [] {
    AlphaAccess::RegisterClass<SpriteRenderer>([](const SpriteRenderer& r) { return r.color().a; },
                                               [](SpriteRenderer& r, float a) {
                                                   // Alpha is part of the colour, so the colour is
                                                   // read, changed and written back whole to keep red,
                                                   // green and blue.
                                                   Color c = r.color();
                                                   c.a = a;
                                                   r.color(c);
                                               });
    AlphaAccess::RegisterClass<Graphic>([](const Graphic& g) { return g.color().a; },
                                        [](Graphic& g, float a) {
                                            Color c = g.color();
                                            c.a = a;
                                            g.color(c);
                                        });
    // A CanvasGroup has an alpha of its own, so no colour is involved.
    AlphaAccess::RegisterClass<CanvasGroup>([](const CanvasGroup& g) { return g.alpha(); },
                                            [](CanvasGroup& g, float a) { g.alpha(a); });
    return true;
}();

}  // namespace
}  // namespace engine
