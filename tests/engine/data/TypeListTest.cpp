#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace {

// The engine's types come from its list, not from static initialisers that a plain static link
// would leave out; the list runs once however often it is called.
TEST(TypeListTest, TheEngineListDeclaresItsTypesOnceWhateverTheCalls) {
    engine::Log::Clear();
    engine::RegisterEngineTypes();
    engine::RegisterEngineTypes();
    EXPECT_FALSE(engine::Log::Contains("registered twice"));
    for (const char* name : {"RectTransform", "Canvas", "Button", "Image", "Text", "Animator", "ParticleSystem",
                             "SpriteRenderer", "BoxCollider2D", "AudioSource", "TweenAnimation"})
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
    EXPECT_EQ(engine::TypeRegistry::Of<engine::Button>(), engine::TypeRegistry::Find("Button"));
}

}  // namespace
